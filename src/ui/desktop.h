#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// What the panel asks of the desktop around it: the monospaced font, the configured web vault page,
// opening a web page in the default browser and ending the program with the desktop's quit key.
class Desktop : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString fixedFontFamily READ fixedFontFamily CONSTANT)
    // The organization's web vault page from the settings file, read once; empty when not configured.
    Q_PROPERTY(QUrl webVaultUrl READ webVaultUrl CONSTANT)
    // The key that quits the program, Ctrl+Q as on every Linux desktop.
    Q_PROPERTY(QString quitShortcut READ quitShortcut CONSTANT)

public:
    using QObject::QObject;

    static QString fixedFontFamily();
    static QUrl webVaultUrl();
    static QString quitShortcut();
    // A key sequence in its portable form ("Ctrl+F", "Alt+Left") as the keyboard labels it in the
    // program's language ("Strg+F", "Alt+←").
    static QString shortcutText(const QString& sequence);

    // `text` followed by the key sequence that does the same, for a tooltip; `text` alone when the
    // sequence is empty.
    Q_INVOKABLE QString withShortcut(const QString& text, const QString& sequence) const;

    // Opens an https page in the default browser; other addresses are not opened.
    Q_INVOKABLE void openUrl(const QUrl& url) const;
    // Ends the program once the event loop is back, as the desktop's quit command does.
    Q_INVOKABLE void quit() const;
};
