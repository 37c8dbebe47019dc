#pragma once
// The caption list as a table a subtitler can read: number, start and end as
// times with their frames, duration, reading speed and text, with the cells
// that break a timing rule marked. A view of the caption list model, never a
// copy: every cell is worked out from the list's line when it is asked for,
// and the list's signals are passed on row for row. Rows stay in list order.
#include "captions/ProblemRows.h"
#include "timing/FrameRate.h"
#include "timing/TimingRules.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QString>

#include <functional>

class CaptionListModel;

class CaptionTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Number, Start, End, Duration, Cps, Text, ColumnCount };
    enum Role {
        // The Rule bits a cell shows broken (int); the Number cell carries
        // every rule its caption breaks.
        BrokenRulesRole = Qt::UserRole + 1,
        // The colour ("#rrggbb") to paint a cell that shows a broken rule in;
        // none for the others. Qt::BackgroundRole needs Qt Gui's QBrush, so
        // the view turns this into its brush.
        WarningColourRole,
    };
    // The background of a cell that shows a broken rule.
    static constexpr const char* kWarningColour = "#ffc8b4";
    // Shown in the text column where the caption breaks its line ("|").
    static constexpr char16_t kLineBreakMark = u'\u21b5';

    // Writes an edited line; the document makes it one undo step.
    using ReplaceHook = std::function<void(int row, const QByteArray& line)>;

    explicit CaptionTableModel(CaptionListModel* captions, QObject* parent = nullptr);

    CaptionListModel* Captions() const { return mCaptions; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // DisplayRole: the cell's text; EditRole for Start and End: the time
    // alone ("0:01:02.480"); ToolTipRole: the broken rules named with their
    // values; BrokenRulesRole, WarningColourRole; TextAlignmentRole.
    QVariant data(const QModelIndex& index, int role) const override;
    // DisplayRole: the column titles; TextAlignmentRole: the text column's at its left.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Start and End are editable once there is a replace hook.
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A typed time or "#frame" for Start or End (timing::ReadFrameInput at
    // the rate in use), written through the replace hook. Refused, with
    // EditRefused and its reason, when it cannot be read, when the start
    // would not come before the end, or for an end without a start.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    void SetReplaceHook(ReplaceHook hook);

    // The rate the times are worked out at; the time columns change at once.
    void SetFrameRate(timing::FrameRate rate);
    timing::FrameRate FrameRate() const { return mRate; }
    void SetRules(const timing::TimingRules& rules);
    // The captions decode otherwise now (another character set): their
    // texts, reading speeds and line lengths are shown and checked again.
    void TextsDecodedAnew();
    const timing::TimingRules& Rules() const { return mRules; }

    // The captions that break a rule. Kept up to date row by row as the
    // list changes; the whole list is checked when this is asked for after a
    // new list, another rate or other rules.
    int ProblemCount() const;
    // The next caption after `row` that breaks a rule, going round to the
    // top; -1 when none does.
    int NextProblem(int row) const;
    // The Rule bits caption `row` breaks, from the same record as the count
    // (ProblemsChanged tells when it may differ).
    int BrokenRules(int row) const;

signals:
    void EditRefused(int row, int column, const QString& reason);
    // The captions, the rate or the rules changed: ProblemCount may differ.
    void ProblemsChanged();

private:
    // The rows from `first` to `last` are shown again (clamped to the list).
    // Whoever changes a row changes the row before it too: that row's gap
    // to the next caption is decided by it.
    void RowsChanged(int first, int last);
    // The rows from `first` to the end have new numbers (rows came or went before them).
    void NumbersChanged(int first);
    QString DisplayText(int row, int column) const;
    QString Decode(const QByteArray& bytes) const;

    CaptionListModel* mCaptions;
    ReplaceHook mReplace;
    timing::FrameRate mRate;
    timing::TimingRules mRules = timing::PresetRules(timing::RulePreset::ProgramDefaults);
    // Asking for the count may work it out; that changes nothing one can see.
    mutable captions::ProblemRows mProblems;
};
