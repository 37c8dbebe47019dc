// The main window's wiring for reviewing what was timed: Preview only, the
// preview and (in Preview only) the list following the frame on screen, the
// review menu items, the captions over the picture and the review keys' help.
#include "window/frmMain.h"

#include "app/ReviewSettings.h"
#include "captions/CaptionDocument.h"
#include "captions/CaptionLine.h"
#include "captions/CaptionListModel.h"
#include "captions/CaptionsOnScreen.h"
#include "dialogs/modDialog.h"
#include "i18n/OwnTexts.h"
#include "i18n/StringTable.h"
#include "player/MediaPlayer.h"
#include "timing/CaptioningSession.h"
#include "window/OverlayFeed.h"
#include "window/ReviewController.h"

#include <QAction>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

using captions::Edge;

// Creates the helpers for reviewing and connects them to the session, the player and the menu. It
// must run once, after the session and the document exist, since it passes both on; the window is
// parent to what it creates.
void frmMain::ConnectReview()
{
    connect(ui->optPreview, &QRadioButton::clicked, mSession, &timing::CaptioningSession::PreviewClicked);
    connect(mSession, &timing::CaptioningSession::PreviewChosen, this, [this] {
        ui->lblMode->setText(modMain::gInterfaceText[38]);
        ui->cmdApply->setText(modMain::gInterfaceText[40]);
        // Forced, so that the caption at the current frame is shown and selected at once, even if
        // playback stands still.
        FollowPlayback(true);
    });
    mOnScreen = new captions::CaptionsOnScreen(Captions(), this);
    connect(mOnScreen, &captions::CaptionsOnScreen::Changed, this, [this] { FollowPlayback(true); });
    // What the session shows or clears stands until the frame or the list next changes.
    connect(mSession, &timing::CaptioningSession::PreviewShown, this, [this] { mOnScreenShown = kNothingFollowed; });
    connect(mSession, &timing::CaptioningSession::PreviewCleared, this, [this] { mOnScreenShown = kNothingFollowed; });

    // The controller gets a function instead of a number, so it reads the session's current frame
    // at the moment it needs it.
    mReview = new ReviewController(ui->Player1, mDocument, [this] { return mSession->mCurrentFrame; }, this);
    connect(mReview, &ReviewController::Refused, this, &frmMain::ShowStatusNote);
    // A caption being held is the session's until its release.
    const auto edit = [this](auto step) {
        // The test runs when the item is chosen, not when it is connected. Only the items that
        // change a caption's edges are wrapped; stepping, speed and replay work while a caption is
        // held.
        return [this, step] {
            if (!mSession->mCaptionOpen)
                step();
        };
    };
    const std::pair<QAction*, std::function<void()>> items[] = {
        {ui->mnuPreviousFrame, [this] { mReview->StepBackward(); }},
        {ui->mnuNextFrame, [this] { mReview->StepForward(); }},
        {ui->mnuStartEarlier, edit([this] { mReview->Nudge(Edge::Start, -1); })},
        {ui->mnuStartLater, edit([this] { mReview->Nudge(Edge::Start, +1); })},
        {ui->mnuEndEarlier, edit([this] { mReview->Nudge(Edge::End, -1); })},
        {ui->mnuEndLater, edit([this] { mReview->Nudge(Edge::End, +1); })},
        {ui->mnuSetStartHere, edit([this] { mReview->SetEdgeHere(Edge::Start); })},
        {ui->mnuSetEndHere, edit([this] { mReview->SetEdgeHere(Edge::End); })},
        {ui->mnuFaster, [this] { mReview->Faster(); }},
        {ui->mnuSlower, [this] { mReview->Slower(); }},
        {ui->mnuNormalSpeed, [this] { mReview->NormalSpeed(); }},
        {ui->mnuReplayStart, [this] { mReview->ReplayAround(Edge::Start); }},
        {ui->mnuReplayEnd, [this] { mReview->ReplayAround(Edge::End); }},
        {ui->mnuPlayCaption, [this] { mReview->PlayCaption(); }},
    };
    // connect keeps its own copy of step, so the table may end with this method.
    for (const auto& [item, step] : items)
        connect(item, &QAction::triggered, this, step);

    mReview->SetReplaySeconds(settings::ReadReplaySeconds());
    for (QAction* length : ui->mnuReplayLength->actions()) {
        // The ticks come from the controller's value, so it is set first. A length that matches no
        // item exactly leaves them all unticked.
        length->setChecked(length->data().toDouble() == mReview->ReplaySeconds());
        connect(length, &QAction::triggered, this, [this, length] {
            mReview->SetReplaySeconds(length->data().toDouble());
            settings::SaveReplaySeconds(mReview->ReplaySeconds());
        });
    }

    mOverlay = new OverlayFeed(ui->Player1, Captions(), this);
    ui->mnuOverlay->setChecked(settings::ReadOverlayCaptions());
    // Called directly because the toggled signal is connected further down, so restoring the tick
    // does not reach the overlay by itself.
    mOverlay->SetShown(ui->mnuOverlay->isChecked());
    connect(ui->mnuOverlay, &QAction::toggled, mOverlay, &OverlayFeed::SetShown);
    // Saved on triggered, which setChecked does not emit, so a choice made through the menu is
    // stored and a tick set by code is not.
    connect(ui->mnuOverlay, &QAction::triggered, this, [](bool shown) { settings::SaveOverlayCaptions(shown); });

    connect(ui->mnuReviewKeys, &QAction::triggered, this, &frmMain::ShowReviewKeys);
}

// Brings the preview in line with the current frame, doing work only when the caption row changes:
// if frames 100 and 101 both fall in row 4, the second call stops at the comparison. With again
// set, the row is shown anew even if it is the same.
void frmMain::FollowPlayback(bool again)
{
    // Forgotten before the early return, so a forced call made while a caption is held still takes
    // effect at the next call after its release. The marker must differ from RowAt's answer for no
    // caption too, or a forced call between captions would not clear the preview.
    if (again)
        mOnScreenShown = kNothingFollowed;
    // While a caption is held the preview shows it; with nothing to play, what it shows stays.
    if (!mOnScreen || mSession->mCaptionOpen || !VideoLoaded() || Captions()->count() == 0)
        return;
    const int row = mOnScreen->RowAt(mSession->mCurrentFrame);
    if (row == mOnScreenShown)
        return;
    mOnScreenShown = row;
    if (row < 0) {
        ui->lblSub->clear();
        return;
    }
    ShowPreview(captions::PreviewText(captions::CaptionText(Captions()->line(row))));
    // Outside Preview only the selection stays put, as it is the row the user is working on.
    // Scrolling happens on a change of row, so the list can be moved freely while one caption
    // lasts.
    if (mSession->PreviewMode() && mDocument->SelectedRow() != row) {
        mDocument->SelectRow(row);
        ui->List1->scrollTo(Captions()->index(row));
    }
}

void frmMain::ShowReviewKeys()
{
    // Built from the actions' own shortcuts and names, so a changed key or translation shows up
    // here without further work.
    QString text = i18n::OwnText(i18n::OwnKey::ReviewKeysIntro) + QLatin1Char('\n');
    for (const QAction* item : ui->ReviewActions())
        text += QLatin1Char('\n') + item->shortcut().toString(QKeySequence::NativeText) + QStringLiteral(":  ")
                + item->text();
    modDialog::MsgBox(this, QMessageBox::Information, text);
}
