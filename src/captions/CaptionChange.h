// One undoable change of the caption list, recorded as it is made: the few
// lines it touched with their bytes before and after, never a copy of the
// whole list, so that recording a stamp costs next to nothing.
#pragma once

#include <QByteArray>
#include <QList>
#include <vector>

class CaptionListModel;

namespace captions {

class CaptionChange {
public:
    // Each of these applies its edit to `model` and records it.
    void Replace(CaptionListModel& model, int row, const QByteArray& line);
    void Insert(CaptionListModel& model, int row, const QByteArray& line);
    void Remove(CaptionListModel& model, int row);
    // Remove all timing: only the timing parts it strips are kept.
    void ResetAllTiming(CaptionListModel& model);

    void Undo(CaptionListModel& model) const;
    void Redo(CaptionListModel& model) const;

    // Nothing recorded, or only lines that ended as they began.
    bool IsEmpty() const;
    // The caption the change is about: the first row it touched, -1 for none.
    int Row() const;

private:
    enum class Kind { Replace, Insert, Remove, ResetTiming };
    struct Edit {
        Kind kind;
        int row;
        QByteArray before; // Replace, Remove
        QByteArray after;  // Replace, Insert
    };
    std::vector<Edit> mEdits;
    QList<QByteArray> mTimings; // ResetTiming: each line's stripped timing part
};

} // namespace captions
