/*
 * Sets the application font and checks that the text scale is its pixel size over the designed
 * one, while the panel grows with the scale but never shrinks below its designed size. The font is
 * global to the program, so the fixture saves it before each case and puts it back afterwards.
 */
#include "ui/desktop_text.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

struct DesktopFont {
    const char* name;
    qreal pixelSize;
    qreal scale;
    QSize panel;
};

class DesktopTextSize : public testing::TestWithParam<DesktopFont> {
protected:
    ~DesktopTextSize() override { QGuiApplication::setFont(defaultFont_); }

    const QFont defaultFont_ = QGuiApplication::font();
};

TEST_P(DesktopTextSize, PanelTextAndPanelFollowTheDesktopFont)
{
    DesktopText text;
    // Listening starts before the font is set, or the change would be missed.
    QSignalSpy changed(&text, &DesktopText::scaleChanged);
    QFont font = defaultFont_;
    font.setPixelSize(qRound(GetParam().pixelSize));
    QGuiApplication::setFont(font);
    EXPECT_FALSE(changed.isEmpty());
    EXPECT_DOUBLE_EQ(DesktopText::scale(), GetParam().scale);
    // At 18 pixels the scale is 18 / 12 = 1.5, so 390 x 490 becomes 585 x 735.
    EXPECT_EQ(DesktopText::grown({390, 490}), GetParam().panel);
}

// A smaller desktop font makes the text smaller but never the panel.
INSTANTIATE_TEST_SUITE_P(Fonts, DesktopTextSize,
                         testing::Values(DesktopFont{"Designed", 12, 1, {390, 490}},
                                         DesktopFont{"HalfAgainAsLarge", 18, 1.5, {585, 735}},
                                         DesktopFont{"Double", 24, 2, {780, 980}},
                                         DesktopFont{"Smaller", 9, 0.75, {390, 490}}),
                         [](const testing::TestParamInfo<DesktopFont>& info) { return info.param.name; });

TEST(DesktopText, QtsDefaultFontIsTheDesignedSize)
{
    QFont ninePoints = QGuiApplication::font();
    ninePoints.setPointSize(9);
    EXPECT_EQ(QFontInfo(ninePoints).pixelSize(), DesktopText::designedPixelSize);
}

} // namespace
