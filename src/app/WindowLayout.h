#pragma once
// The main window's layout arithmetic: where the bottom panel, splitter,
// caption list, preview and player go for a window size and a splitter
// position. Lengths are twips in single precision; pixels only at the edge.
#include <optional>

namespace layout {

struct Constants {
    float splitterWidth = 120;
    float statusFrameHeight = 855;
    float bottomPanelHeight = 1560;
    float previewHeight = 975;
    float logoLeft = 10080;
    float logoWidth = 3015;
    float listAllowance = 1120;     // list height = bottom panel top - this
    float splitterAllowance = 1200; // splitter height = bottom panel top - this
    float iconOffset = 620;         // status icon left = status frame width - this
    float statusTextWidth = 8880;   // the status lines' design width, never less
    float statusTextAllowance = 975; // status line width = status frame width - this
    float minPaneWidth = 500;       // a drag below it snaps the splitter to the middle
};

struct WindowLayout {
    float bottomPanelTop;
    float splitterLeft;
    float statusFrameWidth;
    float splitterHeight;
    float listHeight;
    float iconLeft;
    float statusTextWidth; // both status lines, from their left edge to just before the icon
    bool logoVisible;
};

// The layout of a (not minimised) window of the given outer size. The splitter
// goes back to the middle. The player height depends on the height the list
// actually takes, so the caller gets it from PlayerHeight.
WindowLayout LayOutWindow(float windowWidth, float windowHeight, const Constants& c = {});

// The player's height from the list height the list reports.
float PlayerHeight(float reportedListHeight, const Constants& c = {});

struct PaneLayout {
    float listWidth;
    float previewLeft;
    float previewWidth;
    float playerWidth;
    float playerLeft;
};

// The list, preview and player from the splitter position and the window width.
PaneLayout ApplyResize(float splitterLeft, float windowWidth, const Constants& c = {});

// A pointer move over the splitter, `x` measured from its left edge. Returns
// the new splitter left, or nullopt when the move does nothing (any button
// state but exactly the left button). The pane widths are those before the move.
std::optional<float> DragSplitter(bool leftButtonOnly, float x, float splitterLeft, float currentListWidth,
                                  float currentPlayerWidth, float windowWidth, const Constants& c = {});

constexpr float kTwipsPerPixel = 15.0f;

} // namespace layout
