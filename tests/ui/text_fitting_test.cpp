/*
 * Checks how a title is cut to a pixel width and a character limit, with an ellipsis in place of
 * what was dropped. Expected widths are measured with the metrics handed to the function, so they
 * hold for whichever font is present.
 */
#include "ui/text_fitting.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

const QChar ellipsis(0x2026);

QFontMetricsF metrics()
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(13);
    return QFontMetricsF(font);
}

TEST(FittedTitle, ShortTitleStaysWhole)
{
    EXPECT_EQ(fittedTitle("All", metrics(), 82, 32), "All");
}

TEST(FittedTitle, LongTitleIsShortenedOneCharacterAtATimeUntilItFits)
{
    const QString wide(40, QChar(0xFF37)); // FULLWIDTH LATIN CAPITAL LETTER W
    const QString fitted = fittedTitle(wide, metrics(), 82, 32);
    EXPECT_TRUE(fitted.endsWith(ellipsis));
    EXPECT_LE(metrics().horizontalAdvance(fitted), 82);
    // The ellipsis counts in size(), so this keeps one character more: with 5 kept, size() is 6
    // and left(6) takes 6.
    const QString oneMore = wide.left(fitted.size()) + ellipsis;
    EXPECT_GT(metrics().horizontalAdvance(oneMore), 82);
}

TEST(FittedTitle, AtMost32CharactersAreKept)
{
    const QString narrow(80, u'i');
    const qreal roomFor40 = metrics().horizontalAdvance(QString(40, u'i'));
    EXPECT_EQ(fittedTitle(narrow, metrics(), roomFor40, 32), QString(32, u'i') + ellipsis);
}

TEST(FittedTitle, UserPerceivedCharactersAreNeverSplit)
{
    const QString family = QString::fromUcs4(U"\U0001F468\u200D\U0001F469\u200D\U0001F467");
    const QString fitted = fittedTitle(family.repeated(20), metrics(), 82, 32);
    // The family is 8 UTF-16 units (three surrogate pairs, two joiners), so the kept length must
    // be a multiple of 8.
    const QString kept = fitted.chopped(1);
    EXPECT_EQ(kept.size() % family.size(), 0);
}

TEST(FittedTitle, NothingFitsLeavesTheEllipsis)
{
    EXPECT_EQ(fittedTitle("Engineering", metrics(), 1, 32), QString(ellipsis));
}

} // namespace
