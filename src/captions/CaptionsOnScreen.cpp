/*
 * Answers which caption row covers a frame, from an index sorted by start frame. Signals from the
 * list only mark the index stale and emit Changed; RowAt rebuilds it when next asked, so a burst
 * of edits costs one rebuild. mEndsUpTo runs parallel to mSpans and lets the search stop early.
 */
#include "captions/CaptionsOnScreen.h"

#include "captions/CaptionLine.h"
#include "captions/CaptionListModel.h"

#include <algorithm>
#include <limits>

namespace captions {

CaptionsOnScreen::CaptionsOnScreen(CaptionListModel* list, QObject* parent) : QObject(parent), mList(list)
{
    const auto stale = [this] {
        // Set before Changed goes out, so a listener that calls RowAt right away gets the new
        // list.
        mStale = true;
        emit Changed();
    };
    connect(list, &QAbstractItemModel::dataChanged, this, stale);
    connect(list, &QAbstractItemModel::rowsInserted, this, stale);
    connect(list, &QAbstractItemModel::rowsRemoved, this, stale);
    connect(list, &QAbstractItemModel::rowsMoved, this, stale);
    connect(list, &QAbstractItemModel::modelReset, this, stale);
    connect(list, &QAbstractItemModel::layoutChanged, this, stale);
}

void CaptionsOnScreen::Rebuild()
{
    mStale = false;
    mSpans.clear();
    const int count = mList->count();
    for (int row = 0; row < count; ++row) {
        const std::optional<CaptionFrames> frames = ReadFrames(mList->line(row));
        // Open, or ending before it starts: such a caption is never on screen.
        if (frames && frames->end && *frames->end > frames->start)
            mSpans.push_back({frames->start, *frames->end, row});
    }
    std::stable_sort(mSpans.begin(), mSpans.end(), [](const Span& a, const Span& b) { return a.start < b.start; });
    mEndsUpTo.resize(mSpans.size());
    qint32 latest = std::numeric_limits<qint32>::min();
    for (size_t i = 0; i < mSpans.size(); ++i)
        mEndsUpTo[i] = latest = std::max(latest, mSpans[i].end);
}

int CaptionsOnScreen::RowAt(qint32 frame)
{
    if (mStale)
        Rebuild();
    // The captions starting at or before the frame, walked back from the
    // latest start while any of them still reaches past it.
    auto after = std::upper_bound(mSpans.begin(), mSpans.end(), frame,
                                  [](qint32 f, const Span& s) { return f < s.start; });
    int row = -1;
    // With spans 10-100, 20-30 and 40-50 the latest ends are 100, 100, 100: frame 60 walks back to
    // the first span, while frame 120 stops at once. Overlapping captions yield the lowest row, so
    // the walk goes on after a hit.
    for (auto i = after - mSpans.begin() - 1; i >= 0 && mEndsUpTo[size_t(i)] > frame; --i) {
        const Span& span = mSpans[size_t(i)];
        if (span.end > frame && (row < 0 || span.row < row))
            row = span.row;
    }
    return row;
}

} // namespace captions
