#pragma once
// Which caption the audience sees on a frame: the first caption in list order
// whose frames cover it, a caption on screen from its start frame until its
// end frame appears, as a MicroDVD file plays. The preview asks it on every
// frame tick, so it answers from an index of the timed captions by start,
// made again on the first question after the list changed.
#include <QObject>
#include <QtGlobal>

#include <vector>

class CaptionListModel;

namespace captions {

class CaptionsOnScreen : public QObject {
    Q_OBJECT
public:
    explicit CaptionsOnScreen(CaptionListModel* list, QObject* parent = nullptr);

    // The row of the caption on screen at `frame`, -1 for none (a gap).
    int RowAt(qint32 frame);

signals:
    // The list changed: what shows on a frame may have too.
    void Changed();

private:
    struct Span {
        qint32 start;
        qint32 end;
        int row;
    };
    void Rebuild();

    CaptionListModel* mList;
    bool mStale = true;
    std::vector<Span> mSpans;     // the timed captions by start
    std::vector<qint32> mEndsUpTo; // the latest end among mSpans[0..i]
};

} // namespace captions
