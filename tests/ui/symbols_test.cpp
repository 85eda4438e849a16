// The symbol table: every symbol the panel's QML names is in it, and each has a drawing of its own.
#include "ui/symbols.h"

#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Each name is looked up before it is inserted, so a repeated name fails at its second occurrence.
TEST(Symbols, EachHasItsOwnDrawingAndAThemeName)
{
    QSet<QString> names;
    for (const Symbols::Symbol& symbol : Symbols::all()) {
        EXPECT_FALSE(names.contains(symbol.name.toString())) << symbol.name.toString().toStdString();
        names.insert(symbol.name.toString());
        EXPECT_FALSE(symbol.themeName.isEmpty());
        // An icon can be built from a path that leads to no drawing; that shows only as a null
        // pixmap once one is asked for.
        const QIcon drawing(Symbols::fallbackPath(symbol));
        EXPECT_FALSE(drawing.pixmap(16, 16).isNull()) << symbol.name.toString().toStdString();
    }
}

TEST(Symbols, EverySymbolNamedInTheQmlIsInTheTable)
{
    // Takes the whole rest of the line, since the value can be an expression: in symbol: open ?
    // "minus" : "plus" the second pattern then finds both names.
    const QRegularExpression line(QStringLiteral(R"((?:symbol|name):\s*(.*))"));
    const QRegularExpression quoted(QStringLiteral(R"re("([a-z0-9.]+)")re"));
    int checked = 0;
    QDirIterator files(QStringLiteral(UI_SOURCE_DIR), {"*.qml"});
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        for (const QString& text : QString::fromUtf8(file.readAll()).split(u'\n')) {
            const QRegularExpressionMatch match = line.match(text.trimmed());
            // The match must open the trimmed line, so a declaration such as property string name:
            // "x" is passed over.
            if (!match.hasMatch() || match.capturedStart() != 0) {
                continue;
            }
            for (const QRegularExpressionMatch& name : quoted.globalMatch(match.captured(1))) {
                EXPECT_NE(Symbols::find(name.captured(1)), nullptr) << name.captured(1).toStdString();
                ++checked;
            }
        }
    }
    // Without this bound the test would also pass if no file were found or no line matched.
    EXPECT_GT(checked, 20);
}

TEST(Symbols, ImagesAreTintedAtTheRequestedSize)
{
    SymbolImageProvider provider;
    QSize size;
    const QImage tinted = provider.requestImage("plus/ff0000", &size, QSize(32, 32));
    EXPECT_EQ(size, QSize(32, 32));
    bool red = false;
    for (int y = 0; y < tinted.height(); ++y) {
        for (int x = 0; x < tinted.width(); ++x) {
            const QColor pixel = tinted.pixelColor(x, y);
            // Fully transparent pixels have no colour to compare; red records that something was
            // drawn, as a blank image would skip both checks.
            if (pixel.alpha() > 0) {
                EXPECT_EQ(pixel.red(), 255);
                EXPECT_EQ(pixel.green(), 0);
                red = true;
            }
        }
    }
    EXPECT_TRUE(red);
    const QImage unknown = provider.requestImage("no.such.symbol/ff0000", &size, QSize(16, 16));
    EXPECT_EQ(unknown.pixelColor(8, 8).alpha(), 0);
}

} // namespace
