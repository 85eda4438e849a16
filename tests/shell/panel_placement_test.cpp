/*
 * Checks the panel's position arithmetic on plain rectangles, with no window or screen involved.
 * The table feeds panelPlacement() an icon and the available area of its screen, and a separate
 * test covers centredPlacement(), which needs no icon.
 */
#include "shell/panel_placement.h"

#include <gtest/gtest.h>

namespace {

const QSize panel{390, 490};

struct Case {
    const char* what;
    QRect icon;
    QRect available;
    QPoint expected;
};

class PanelPlacementTest : public testing::TestWithParam<Case> {};

TEST_P(PanelPlacementTest, HangsFromTheIconInsideTheScreen)
{
    const Case& item = GetParam();
    EXPECT_EQ(panelPlacement(item.icon, item.available, panel), item.expected) << item.what;
}

// Across, the panel's middle meets the icon's: 620 + 12 - 195 = 437. The result is then kept
// inside the area: at the right edge 1067 becomes 1280 - 390 = 890, and at the left edge -179
// becomes 0. Down, a gap of 4 follows the lower of icon bottom and area top: 28 + 4 = 32. For a
// bottom bar the panel ends 4 above the higher of icon top and area bottom: 772 - 4 - 490 = 278,
// or 776 - 4 - 490 = 282.
INSTANTIATE_TEST_SUITE_P(
    Cases, PanelPlacementTest,
    testing::Values(Case{"centred under an icon in the middle of a top bar",
                         {620, 0, 24, 24},
                         {0, 28, 1280, 772},
                         {437, 32}},
                    Case{"the top bar is lower than the icon's bottom edge",
                         {620, 0, 24, 24},
                         {0, 40, 1280, 760},
                         {437, 44}},
                    Case{"an icon at the right edge: the panel ends at the screen's edge",
                         {1250, 2, 24, 24},
                         {0, 28, 1280, 772},
                         {890, 32}},
                    Case{"an icon at the left edge: the panel starts at the screen's edge",
                         {4, 2, 24, 24},
                         {0, 28, 1280, 772},
                         {0, 32}},
                    Case{
                        "a second screen to the right", {2500, 0, 22, 22}, {1280, 0, 1920, 1080}, {2316, 26}},
                    Case{"a screen narrower than the panel: its right edge wins",
                         {100, 0, 20, 20},
                         {0, 24, 300, 600},
                         {-90, 28}},
                    Case{"an icon in a bottom bar: the panel stands above it",
                         {620, 776, 24, 24},
                         {0, 0, 1280, 772},
                         {437, 278}},
                    Case{"an icon in a bottom bar that the available area covers",
                         {620, 776, 24, 24},
                         {0, 0, 1280, 800},
                         {437, 282}}),
    [](const testing::TestParamInfo<Case>& info) { return std::to_string(info.index); });

TEST(CentredPlacement, PutsThePanelInTheMiddleOfTheAvailableArea)
{
    // Half of what the panel leaves free goes before it: (1280 - 390) / 2 = 445 across and 28 +
    // (772 - 490) / 2 = 169 down.
    EXPECT_EQ(centredPlacement({0, 28, 1280, 772}, panel), QPoint(445, 169));
    EXPECT_EQ(centredPlacement({1280, 0, 1920, 1080}, panel), QPoint(2045, 295));
}

} // namespace
