#include "font_preload.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QThreadPool>

void preloadPanelFonts()
{
    // The font database and fonts are safe to use from any thread; the first use reads the font
    // configuration and the font files, which would otherwise hold up the launch view on the main thread.
    const QString family = QGuiApplication::font().family();
    QThreadPool::globalInstance()->start([family] {
        QFontDatabase::systemFont(QFontDatabase::FixedFont);
        for (const int pixelSize : {15, 16}) {
            QFont font(family);
            font.setPixelSize(pixelSize);
            font.setWeight(QFont::DemiBold);
            QFontMetricsF(font).horizontalAdvance(QStringLiteral("NORV Vault"));
        }
    });
}
