/*
 * Carries the results of the layout rules over to the window's controls, converting pixels to
 * twips on the way in and back, rounded, on the way out. LayOut settles the heights and the
 * splitter's starting place, then ApplyResize sets the widths either side of it; dragging the
 * splitter runs only the second part. The two share mSplitterLeft, which is kept in twips so that
 * rounding to pixels does not build up.
 */
#include "window/MainWindowLayout.h"

#include "app/WindowLayout.h"
#include "player/MediaPlayer.h"
#include "table/CaptionTableView.h"
#include "window/SplitterStrip.h"
#include "window/WaveformPane.h"

#include <QFrame>
#include <QLabel>
#include <QListView>
#include <QMainWindow>

namespace {
constexpr float kTwips = layout::kTwipsPerPixel;
} // namespace

// The controls are held by reference, so `ui` must outlive this object.
MainWindowLayout::MainWindowLayout(QMainWindow* window, const Ui::frmMain& ui) : mWindow(window), mUi(ui)
{
}

void MainWindowLayout::LayOut()
{
    // The rules take the outer size. Title bars and menu bars differ between
    // desktops, so the height is the client area's plus the 855 twips of
    // title, menu and border that the rules allow for: the bottom panel then
    // sits at the bottom on every desktop.
    const float width = mWindow->frameGeometry().width() * kTwips;
    const float height = mWindow->centralWidget()->height() * kTwips + layout::Constants{}.statusFrameHeight;
    const auto l = layout::LayOutWindow(width, height);
    mUi.picBottom->move(mUi.picBottom->x(), qRound(l.bottomPanelTop / kTwips));
    mSplitterLeft = l.splitterLeft;
    mUi.fraStatus->resize(qRound(l.statusFrameWidth / kTwips), mUi.fraStatus->height());
    // 0 without a waveform pane, which also guards the Place call below. The same height comes off
    // the splitter and the list, so both make room for the strip.
    const int strip = mWaveform ? mWaveform->ReservedHeight(qRound(l.listHeight / kTwips)) : 0;
    mUi.imgSize->resize(mUi.imgSize->width(), qRound(l.splitterHeight / kTwips) - strip);
    mUi.List1->resize(mUi.List1->width(), qRound(l.listHeight / kTwips) - strip);
    if (strip > 0)
        mWaveform->Place(QRect(mUi.List1->x(), mUi.List1->y() + mUi.List1->height(),
                               mUi.fraStatus->geometry().right() + 1 - mUi.List1->x(), strip));
    // Worked out from the list's height as just reduced, so this has to follow the list's resize.
    mUi.Player1->resize(mUi.Player1->width(), qRound(layout::PlayerHeight(mUi.List1->height() * kTwips) / kTwips));
    mUi.imgIco->move(mUi.fraStatus->x() + qRound(l.iconLeft / kTwips), mUi.imgIco->y());
    for (QLabel* line : {mUi.lblTextFile, mUi.lblVideoFile})
        line->resize(qRound(l.statusTextWidth / kTwips), line->height());
    // Comes after the heights are set, because ApplyResize keeps them and copies the list's
    // finished geometry to the table.
    ApplyResize();
    mUi.fraLogo->setVisible(l.logoVisible);
    mUi.picLogo->setVisible(l.logoVisible);
}

void MainWindowLayout::ApplyResize()
{
    mUi.imgSize->move(qRound(mSplitterLeft / kTwips), mUi.imgSize->y());
    const auto p = layout::ApplyResize(mSplitterLeft, mWindow->frameGeometry().width() * kTwips);
    mUi.List1->resize(qRound(p.listWidth / kTwips), mUi.List1->height());
    mUi.lblSub->setGeometry(qRound(p.previewLeft / kTwips), mUi.lblSub->y(), qRound(p.previewWidth / kTwips), mUi.lblSub->height());
    mUi.Player1->setGeometry(qRound(p.playerLeft / kTwips), mUi.Player1->y(), qRound(p.playerWidth / kTwips), mUi.Player1->height());
    // The table stands where the list stands; the held caption's figures along the preview's foot.
    mUi.tblCaptions->setGeometry(mUi.List1->geometry());
    const int heldHeight = mUi.lblHeld->fontMetrics().height() + 2;
    // QRect::bottom() is the last row inside, hence the + 1: a preview at y 300 with height 100
    // has bottom 399, and an 18 pixel label starts at 382 and ends on 399.
    mUi.lblHeld->setGeometry(mUi.lblSub->x(), mUi.lblSub->geometry().bottom() + 1 - heldHeight, mUi.lblSub->width(), heldHeight);
}

void MainWindowLayout::DragSplitter(Qt::MouseButtons buttons, int xPixels)
{
    // The left button must be the only one down. An empty result leaves the splitter where it is.
    const auto left = layout::DragSplitter(buttons == Qt::LeftButton, xPixels * kTwips, mSplitterLeft,
                                           mUi.List1->width() * kTwips, mUi.Player1->width() * kTwips,
                                           mWindow->frameGeometry().width() * kTwips);
    if (!left)
        return;
    mSplitterLeft = *left;
    ApplyResize();
}
