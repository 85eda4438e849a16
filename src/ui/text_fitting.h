#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QFontMetricsF;

// A title shortened to a width: whole when it fits; otherwise its first `maxCharacters` user-perceived
// characters, then one character fewer at a time, with "…" appended, until the result fits. "…" alone
// when nothing fits.
QString fittedTitle(const QString& title, const QFontMetricsF& metrics, qreal maxWidth, int maxCharacters);

// The same for QML.
class TextFitting : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QString fitted(const QString& title, const QFont& font, qreal maxWidth,
                               int maxCharacters) const;
};
