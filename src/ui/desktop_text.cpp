/*
 * Measures the desktop's font in pixels against the designed size, and turns the application's
 * font changes into scaleChanged so that QML bindings read the scale again.
 */
#include "desktop_text.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <algorithm>

DesktopText::DesktopText(QObject* parent)
    : QObject(parent)
{
    connect(qGuiApp, &QGuiApplication::fontChanged, this, &DesktopText::scaleChanged);
}

qreal DesktopText::scale()
{
    return QFontInfo(QGuiApplication::font()).pixelSize() / designedPixelSize;
}

QSize DesktopText::grown(QSize designed)
{
    // With an 18-pixel font the factor is 1.5, so 400 by 300 becomes 600 by 450; a 9-pixel font
    // gives 0.75, which is raised to 1.
    const qreal factor = std::max(scale(), 1.0);
    return {qRound(designed.width() * factor), qRound(designed.height() * factor)};
}
