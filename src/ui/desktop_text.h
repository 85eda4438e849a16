#pragma once

#include <QObject>
#include <QSize>
#include <QtQml/qqmlregistration.h>

// The size of the desktop's text, which the panel's text follows: a member who enlarged the desktop's font
// (its size, or the font resolution) gets the panel's text enlarged as much, and a larger panel to hold it.
class DesktopText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // How much larger than designed the panel's text is drawn: the desktop font's pixel size over
    // `designedPixelSize`.
    Q_PROPERTY(qreal scale READ scale NOTIFY scaleChanged)

public:
    // The panel's sizes are drawn for a desktop font of 12 pixels: 9 points at 96 dots per inch, Qt's own
    // default where the desktop names none.
    static constexpr qreal designedPixelSize = 12;

    explicit DesktopText(QObject* parent = nullptr);

    static qreal scale();
    // `designed`, grown as much as the text when the text is larger than designed.
    static QSize grown(QSize designed);

signals:
    void scaleChanged();
};
