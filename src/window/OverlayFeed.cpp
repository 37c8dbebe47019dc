/*
 * Passes the caption list on to the player as overlay captions. Changes of the list start a
 * zero-length single-shot timer, so a burst of signals ends in one Give, which reads the list as
 * it then stands.
 */
#include "window/OverlayFeed.h"

#include "captions/CaptionListModel.h"
#include "captions/OverlayList.h"
#include "player/MediaPlayer.h"

OverlayFeed::OverlayFeed(MediaPlayer* player, CaptionListModel* list, QObject* parent)
    : QObject(parent), mPlayer(player), mList(list)
{
    mDue.setSingleShot(true);
    mDue.setInterval(0);
    connect(&mDue, &QTimer::timeout, this, &OverlayFeed::Give);
    connect(list, &QAbstractItemModel::modelReset, this, &OverlayFeed::Refresh);
    connect(list, &QAbstractItemModel::layoutChanged, this, &OverlayFeed::Refresh);
    connect(list, &QAbstractItemModel::dataChanged, this, &OverlayFeed::Refresh);
    connect(list, &QAbstractItemModel::rowsInserted, this, &OverlayFeed::Refresh);
    connect(list, &QAbstractItemModel::rowsRemoved, this, &OverlayFeed::Refresh);
    connect(list, &QAbstractItemModel::rowsMoved, this, &OverlayFeed::Refresh);
}

void OverlayFeed::SetShown(bool shown)
{
    mShown = shown;
    if (shown)
        Give(); // the list as it is now, before the first picture with captions
    mPlayer->SetOverlayVisible(shown);
}

void OverlayFeed::Refresh()
{
    // Changes made while hidden can be skipped, since SetShown gives the whole list again.
    if (mShown)
        mDue.start();
}

void OverlayFeed::Give()
{
    // A direct call from SetShown already delivers the current list, so a pending timer would only
    // repeat it.
    mDue.stop();
    mPlayer->SetOverlayCaptions(captions::OverlayCaptionsOf(*mList));
}
