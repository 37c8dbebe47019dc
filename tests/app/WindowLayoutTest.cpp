// Layout arithmetic of the main window, in twips.
#include "app/WindowLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowLayout, WorkedExampleSplitsTheWidthAtTheMiddle)
{
    const layout::WindowLayout l = layout::LayOutWindow(10230, 7680);
    EXPECT_EQ(l.splitterLeft, 5115);
    const layout::PaneLayout p = layout::ApplyResize(l.splitterLeft, 10230);
    EXPECT_EQ(p.listWidth, 4995);
    EXPECT_EQ(p.previewLeft, 5235);
    EXPECT_EQ(p.playerLeft, 5235);
    EXPECT_EQ(p.previewWidth, 4755);
    EXPECT_EQ(p.playerWidth, 4755);
}

TEST(WindowLayout, HeightsHangFromTheBottomPanel)
{
    const layout::WindowLayout l = layout::LayOutWindow(13335, 8535);
    EXPECT_EQ(l.bottomPanelTop, 8535 - 855 - 1560);
    EXPECT_EQ(l.splitterHeight, l.bottomPanelTop - 1200);
    EXPECT_EQ(l.listHeight, l.bottomPanelTop - 1120);
    EXPECT_EQ(l.statusFrameWidth, 13335 - 360);
    EXPECT_EQ(l.iconLeft, 13335 - 360 - 620);
    // The player takes what the list really got, not what it was asked for.
    EXPECT_EQ(layout::PlayerHeight(4935), 3960);
    EXPECT_EQ(layout::PlayerHeight(l.listHeight - 15), l.listHeight - 15 - 975);
}

TEST(WindowLayout, SplitterLeftIsTheWholePartOfHalfTheWidth)
{
    const struct {
        float width;
        float splitterLeft;
    } cases[] = {{10231, 5115}, {10229, 5114}, {13336, 6668}, {1, 0}, {10230.5f, 5115}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(layout::LayOutWindow(c.width, 8000).splitterLeft, c.splitterLeft);
    }
}

TEST(WindowLayout, LogoShowsOnlyWhenTheWindowIsWiderThanItsRightEdgePlusMargin)
{
    const struct {
        float width;
        bool visible;
    } cases[] = {
        {10230, false}, // design width
        {13335, false}, // exactly 10080 + 3015 + 2 * 120
        {13335.5f, true},
        {13336, true},
        {19200, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(layout::LayOutWindow(c.width, 8000).logoVisible, c.visible);
    }
}

// The two status lines run from their left edge to just before the status
// icon, keeping the design's gap to it, and are never narrower than designed.
TEST(WindowLayout, StatusLinesTakeTheWidthUpToTheIcon)
{
    const struct {
        float width;
        float textWidth;
    } cases[] = {
        {10140, 8880}, // the smallest window: the design width stays
        {10215, 8880}, // the design: frame 9855 wide
        {10216, 8881},
        {13335, 12000},
        {19200, 17865},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const layout::WindowLayout l = layout::LayOutWindow(c.width, 8000);
        EXPECT_EQ(l.statusTextWidth, c.textWidth);
    }
}

TEST(WindowLayout, LayoutFollowsTheConstantsItIsGiven)
{
    layout::Constants c;
    c.splitterWidth = 60;
    c.logoWidth = 1000;
    const layout::WindowLayout l = layout::LayOutWindow(11300, 8000, c);
    EXPECT_EQ(l.statusFrameWidth, 11300 - 180);
    EXPECT_TRUE(l.logoVisible); // 10080 + 1000 + 120 < 11300
    const layout::PaneLayout p = layout::ApplyResize(l.splitterLeft, 11300, c);
    EXPECT_EQ(p.listWidth, 5650 - 60);
    EXPECT_EQ(p.previewWidth, 11300 - 5590 - 240);
}

TEST(SplitterDrag, OnlyExactlyTheLeftButtonMovesIt)
{
    EXPECT_EQ(layout::DragSplitter(false, 300, 5115, 4995, 4755, 10230), std::nullopt);
    // Narrow panes do not matter without the left button either.
    EXPECT_EQ(layout::DragSplitter(false, 300, 5115, 100, 100, 10230), std::nullopt);
}

TEST(SplitterDrag, MovesTheLeftEdgeToThePointer)
{
    const struct {
        float x;
        float expected;
    } cases[] = {{300, 5415}, {-1000, 4115}, {60, 5175}, {0, 5115}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(layout::DragSplitter(true, c.x, 5115, 4995, 4755, 10230), c.expected);
    }
}

TEST(SplitterDrag, SnapsBackToTheMiddleWhenAPaneWasNarrowerThanTheMinimum)
{
    const struct {
        float splitterLeft, listWidth, playerWidth;
        float expected;
    } cases[] = {
        {500, 380, 9250, 5115},   // list too narrow
        {9700, 9580, 50, 5115},   // player too narrow
        {600, 499.5f, 9130, 5115},
        {620, 500, 9110, 670},    // exactly the minimum still moves
        {9230, 9110, 500, 9280},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.splitterLeft);
        EXPECT_EQ(layout::DragSplitter(true, 50, c.splitterLeft, c.listWidth, c.playerWidth, 10230), c.expected);
    }
}

TEST(SplitterDrag, TheMinimumIsTestedBeforeTheMoveSoOneMoveMayOvershoot)
{
    // From a list of 620 a move of -500 leaves a list of 120; only the next move snaps.
    float left = 740;
    layout::PaneLayout p = layout::ApplyResize(left, 10230);
    ASSERT_EQ(p.listWidth, 620);
    left = *layout::DragSplitter(true, -500, left, p.listWidth, p.playerWidth, 10230);
    p = layout::ApplyResize(left, 10230);
    EXPECT_EQ(p.listWidth, 120);
    left = *layout::DragSplitter(true, -10, left, p.listWidth, p.playerWidth, 10230);
    EXPECT_EQ(left, 5115);
}

} // namespace
