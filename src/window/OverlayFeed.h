#pragma once
// Keeps the captions over the picture in step with the list: while they are
// shown, each change of the list (or of its character set) gives the player
// the captions anew, once per turn of the event loop however many rows a
// command changed.
#include <QObject>
#include <QTimer>

class CaptionListModel;
class MediaPlayer;

class OverlayFeed : public QObject {
    Q_OBJECT
public:
    OverlayFeed(MediaPlayer* player, CaptionListModel* list, QObject* parent = nullptr);

    void SetShown(bool shown);
    bool Shown() const { return mShown; }
    // The list's texts read differently now (another character set).
    void Refresh();

private:
    void Give();

    MediaPlayer* mPlayer;
    CaptionListModel* mList;
    bool mShown = false;
    QTimer mDue;
};
