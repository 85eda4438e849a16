#pragma once

#include <QLocale>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The program's texts, looked up by key ("unlock.title", "error.network"): tables compiled into the
// program for English, German, French, Spanish, Italian, Dutch, Polish, Brazilian Portuguese, Swedish,
// Japanese and Simplified Chinese. The language follows the locale; whatever its table lacks is shown in
// English, and a key that no table has is never shown as it is.
namespace Translations {

// Installs the tables for `locale` on the application, replacing those installed before.
void install(const QLocale& locale = QLocale());
// Installs the tables for the user's locale unless tables are installed already (a language chosen
// before the panel was first made stays).
void installOnce();
// The text of `key` in the installed language; empty when no table has the key.
QString text(const QString& key);

} // namespace Translations

// Translations::text for QML, for keys that are not known when the QML is written (the controller's
// issue). Texts with a fixed key use qsTrId.
class Localization : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QString text(const QString& key) const { return Translations::text(key); }
};
