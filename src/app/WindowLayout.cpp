/*
 * Works out the main window's geometry in twips with functions that store nothing and touch no
 * widget. LayOutWindow gives the heights and a centred splitter for a window size; that position
 * goes into ApplyResize, which shares the width between the panes. DragSplitter yields a new
 * position for the same ApplyResize.
 */
#include "app/WindowLayout.h"

#include <algorithm>
#include <cmath>

namespace layout {
namespace {

float middleOf(float windowWidth)
{
    return std::floor(windowWidth / 2.0f);
}

} // namespace

WindowLayout LayOutWindow(float windowWidth, float windowHeight, const Constants& c)
{
    WindowLayout l{};
    l.bottomPanelTop = windowHeight - c.statusFrameHeight - c.bottomPanelHeight;
    l.splitterLeft = middleOf(windowWidth);
    l.statusFrameWidth = windowWidth - 3 * c.splitterWidth;
    l.splitterHeight = l.bottomPanelTop - c.splitterAllowance;
    l.listHeight = l.bottomPanelTop - c.listAllowance;
    l.iconLeft = l.statusFrameWidth - c.iconOffset;
    l.statusTextWidth = std::max(c.statusTextWidth, l.statusFrameWidth - c.statusTextAllowance);
    // The sum is taken to single precision before the comparison.
    const float logoRight = static_cast<float>(double(c.logoLeft) + double(c.logoWidth) + 2.0 * double(c.splitterWidth));
    // With the default constants the sum is 13335, and a window exactly that wide still hides the
    // logo.
    l.logoVisible = logoRight < windowWidth;
    return l;
}

float PlayerHeight(float reportedListHeight, const Constants& c)
{
    return reportedListHeight - c.previewHeight;
}

PaneLayout ApplyResize(float splitterLeft, float windowWidth, const Constants& c)
{
    PaneLayout p{};
    p.listWidth = splitterLeft - c.splitterWidth;
    p.previewLeft = splitterLeft + c.splitterWidth;
    // With the default splitter width the right edge stays at windowWidth - 240 wherever the
    // splitter is.
    p.previewWidth = windowWidth - p.listWidth - 4 * c.splitterWidth;
    p.playerWidth = p.previewWidth;
    p.playerLeft = p.previewLeft;
    return p;
}

std::optional<float> DragSplitter(bool leftButtonOnly, float x, float splitterLeft, float currentListWidth,
                                  float currentPlayerWidth, float windowWidth, const Constants& c)
{
    if (!leftButtonOnly)
        return std::nullopt;
    // The snap ignores `x`.
    if (currentListWidth < c.minPaneWidth || currentPlayerWidth < c.minPaneWidth)
        return middleOf(windowWidth);
    return splitterLeft + x;
}

} // namespace layout
