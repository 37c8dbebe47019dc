/*
 * Turns the caption list into table cells on request: data() reads a row's timing from its bytes,
 * converts frames to times at mRate and asks CheckCaption about the rules. The list's signals are
 * passed on in begin/end pairs, and the same handlers keep mProblems, the record of rows that
 * break a rule, in step. Edits run the other way: setData builds a new line, hands it to mReplace,
 * and the table repaints once the list reports the change. Another rate, other rules or another
 * decoding drops the whole record.
 */
#include "captions/CaptionTableModel.h"

#include "captions/CaptionLine.h"
#include "captions/CaptionListModel.h"
#include "captions/RuleCheck.h"
#include "captions/RuleTexts.h"
#include "i18n/OwnTexts.h"
#include "timing/TimeText.h"

using captions::CaptionCheck;
using i18n::OwnKey;
using i18n::OwnText;

namespace {

// The rules each column shows; the number stands for the whole caption.
int ShownRules(int column)
{
    // Start has no rule of its own, so it yields 0 and data() skips the check. MinGap sits on End
    // because the gap runs from there to the next caption.
    switch (column) {
    case CaptionTableModel::Number: return captions::AllRules;
    case CaptionTableModel::End: return captions::MinGap;
    case CaptionTableModel::Duration: return captions::MinDuration | captions::MaxDuration;
    case CaptionTableModel::Cps: return captions::MaxCps;
    case CaptionTableModel::Text: return captions::MaxLineLength;
    default: return 0;
    }
}

} // namespace

// The functions handed to mProblems read the list, rate and rules when they are called, not when
// they are made, so a new rate needs no new record object, only Drop(). The list is not owned and
// has to outlive its use here.
CaptionTableModel::CaptionTableModel(CaptionListModel* captions, QObject* parent)
    : QAbstractTableModel(parent),
      mCaptions(captions),
      mProblems([this] { return mCaptions->count(); },
                [this](int row) {
                    const auto decode = [this](const QByteArray& bytes) { return Decode(bytes); };
                    const int active = captions::ActiveRules(mRules);
                    return captions::CheckCaption(mCaptions->lines(), row, mRate, mRules, decode, active).broken;
                })
{
    // The list model only resets, inserts, removes and changes rows; it never moves them.
    connect(mCaptions, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(mCaptions, &QAbstractItemModel::modelReset, this, [this] {
        endResetModel();
        // Dropped before the signal goes out, so a listener that asks for ProblemCount() at once
        // gets a count of the new list.
        mProblems.Drop();
        emit ProblemsChanged();
    });
    connect(mCaptions, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex&, int first, int last) { beginInsertRows({}, first, last); });
    connect(mCaptions, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        endInsertRows();
        mProblems.Inserted(first, last);
        // With one row inserted at 3, the rows from 4 on have new numbers, and row 2 is shown
        // again because its gap now runs to the new row. Inserting at 0 gives RowsChanged(-1, -1),
        // which repaints nothing but still emits ProblemsChanged.
        NumbersChanged(last + 1);
        RowsChanged(first - 1, first - 1);
    });
    connect(mCaptions, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) { beginRemoveRows({}, first, last); });
    connect(mCaptions, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int last) {
        endRemoveRows();
        mProblems.Removed(first, last);
        // After a removal `first` is the row that moved up, hence no + 1 here. If the tail was
        // removed, `first` equals the count and no number changes.
        NumbersChanged(first);
        RowsChanged(first - 1, first - 1);
    });
    connect(mCaptions, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                mProblems.Changed(topLeft.row(), bottomRight.row());
                RowsChanged(topLeft.row() - 1, bottomRight.row());
            });
}

int CaptionTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : mCaptions->count();
}

int CaptionTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString CaptionTableModel::Decode(const QByteArray& bytes) const
{
    // The checks get the whole text through this; shown() would cut a huge line after
    // kShownCharacters and falsify its length and reading speed.
    return mCaptions->decode(bytes);
}

QVariant CaptionTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= mCaptions->count() || index.column() >= ColumnCount)
        return {};
    const int row = index.row();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return DisplayText(row, column);
    case Qt::EditRole: {
        const captions::CaptionTiming timing = captions::ReadTiming(mCaptions->line(row));
        const std::optional<qint32> frame = column == Start ? timing.start : column == End ? timing.end : std::nullopt;
        return frame ? timing::ClockText(timing::FrameToMilliseconds(*frame, mRate)) : QVariant();
    }
    case Qt::TextAlignmentRole:
        return column == Text ? QVariant() : QVariant(int(Qt::AlignRight | Qt::AlignVCenter));
    case Qt::ToolTipRole:
    case BrokenRulesRole:
    case WarningColourRole: {
        // A cell with no active rule answers with an empty value, even for BrokenRulesRole, while
        // a checked cell that breaks nothing answers 0 for that role.
        const int shown = ShownRules(column) & captions::ActiveRules(mRules);
        if (shown == 0)
            return {};
        const auto decode = [this](const QByteArray& bytes) { return Decode(bytes); };
        const CaptionCheck check = captions::CheckCaption(mCaptions->lines(), row, mRate, mRules, decode, shown);
        if (role == BrokenRulesRole)
            return check.broken;
        if (check.broken == 0)
            return {};
        // The Number cell names every broken rule in its tooltip but is not painted; the colour
        // stays on the cells whose own value breaks the rule.
        if (role == WarningColourRole)
            return column == Number ? QVariant() : QVariant(QString::fromLatin1(kWarningColour));
        return captions::BrokenRulesText(shown, check, mRules);
    }
    default:
        return {};
    }
}

QString CaptionTableModel::DisplayText(int row, int column) const
{
    if (column == Number)
        return QString::number(row + 1);
    const QByteArray line = mCaptions->line(row);
    const captions::CaptionTiming timing = captions::ReadTiming(line);
    switch (column) {
    case Start:
        return timing.start ? timing::FrameCellText(*timing.start, mRate) : QString();
    case End:
        return timing.end ? timing::FrameCellText(*timing.end, mRate) : QString();
    case Duration:
    case Cps: {
        if (!timing.start || !timing.end)
            return {};
        const auto decode = [this](const QByteArray& bytes) { return Decode(bytes); };
        // Duration needs only the measured time and asks for no rule; Cps asks for MaxCps even
        // when that rule is not active. Both times are known to be there by now, which reading
        // durationMs without a test relies on.
        const int which = column == Cps ? int(captions::MaxCps) : 0;
        const CaptionCheck check = captions::CheckCaption(mCaptions->lines(), row, mRate, mRules, decode, which);
        if (column == Duration)
            return timing::SecondsText(*check.durationMs);
        return check.cps ? QString::number(*check.cps, 'f', 1) : QString();
    }
    case Text:
        // The mark is put in after decoding because the byte 0x7C can also be the second half of a
        // character, as in Shift JIS; replacing it in the raw bytes would break such text.
        return mCaptions->shown(line.mid(timing.textStart)).replace(u'|', QChar(kLineBreakMark));
    default:
        return {};
    }
}

QVariant CaptionTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The text column runs past the view's edge on a narrow window: its title
    // stands at its left, where it is seen, not in the middle of the column.
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole && section == Text)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Number: return OwnText(OwnKey::TableNumberColumn);
    case Start: return OwnText(OwnKey::TableStartColumn);
    case End: return OwnText(OwnKey::TableEndColumn);
    case Duration: return OwnText(OwnKey::TableDurationColumn);
    case Cps: return OwnText(OwnKey::TableCpsColumn);
    case Text: return OwnText(OwnKey::TableTextColumn);
    default: return {};
    }
}

Qt::ItemFlags CaptionTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && mReplace && (index.column() == Start || index.column() == End))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool CaptionTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // These cases fail silently; EditRefused is kept for input that was typed into an editable
    // cell and turned down.
    if (role != Qt::EditRole || !mReplace || !index.isValid() || index.row() >= mCaptions->count()
        || (index.column() != Start && index.column() != End))
        return false;
    const int row = index.row();
    const int column = index.column();
    const auto refuse = [&](const QString& reason) {
        emit EditRefused(row, column, reason);
        return false;
    };
    const QString typed = value.toString();
    const std::optional<qint32> frame = timing::ReadFrameInput(typed, mRate);
    if (!frame)
        return refuse(OwnText(OwnKey::EditTimeUnreadable).arg(typed.trimmed()));

    const QByteArray line = mCaptions->line(row);
    const captions::CaptionTiming timing = captions::ReadTiming(line);
    std::optional<qint32> start = timing.start;
    std::optional<qint32> end = timing.end;
    if (column == Start) {
        start = frame;
    } else {
        // Only an end without a start is refused. A start without an end passes, and the order
        // test below is then skipped.
        if (!start)
            return refuse(OwnText(OwnKey::EditEndWithoutStart));
        end = frame;
    }
    // A caption that lasts no frame is no caption: a release on its start
    // frame takes the timing away, so an edit may not leave one either.
    if (start && end && *start >= *end)
        return refuse(OwnText(OwnKey::EditStartAfterEnd)
                          .arg(timing::FrameCellText(*start, mRate), timing::FrameCellText(*end, mRate)));
    const QByteArray edited = captions::RetimedLine(line, start, end);
    // Typing the same time again calls no hook, so it makes no undo step, yet it counts as
    // success. No dataChanged is emitted here: it arrives through the list when the row is
    // replaced.
    if (edited != line)
        mReplace(row, edited);
    return true;
}

void CaptionTableModel::SetReplaceHook(ReplaceHook hook)
{
    mReplace = std::move(hook);
}

void CaptionTableModel::SetFrameRate(timing::FrameRate rate)
{
    if (rate == mRate)
        return;
    // Stored before the signals, since a view may read cells back while dataChanged is delivered.
    // The Text column is left out of the range because the rate decides neither the text nor its
    // line length.
    mRate = rate;
    // Every time, and what the durations decide (the rules of the whole caption).
    if (mCaptions->count() > 0)
        emit dataChanged(index(0, Number), index(mCaptions->count() - 1, Cps));
    mProblems.Drop();
    emit ProblemsChanged();
}

void CaptionTableModel::SetRules(const timing::TimingRules& rules)
{
    if (rules == mRules)
        return;
    mRules = rules;
    // Rules change no cell's text, so only the three roles that depend on them are announced.
    if (mCaptions->count() > 0)
        emit dataChanged(index(0, 0), index(mCaptions->count() - 1, ColumnCount - 1),
                         {Qt::ToolTipRole, BrokenRulesRole, WarningColourRole});
    mProblems.Drop();
    emit ProblemsChanged();
}

void CaptionTableModel::TextsDecodedAnew()
{
    if (mCaptions->count() > 0)
        emit dataChanged(index(0, 0), index(mCaptions->count() - 1, ColumnCount - 1));
    mProblems.Drop();
    emit ProblemsChanged();
}

int CaptionTableModel::ProblemCount() const
{
    return mProblems.Count();
}

int CaptionTableModel::NextProblem(int row) const
{
    return mProblems.Next(row);
}

int CaptionTableModel::BrokenRules(int row) const
{
    return mProblems.Broken(row);
}

void CaptionTableModel::RowsChanged(int first, int last)
{
    // Callers pass `row - 1` and the like unchecked, so the range may stick out at either end. A
    // change of row 0 arrives as -1..0 and becomes 0..0; an empty range emits no dataChanged, but
    // the problems may still differ.
    first = std::max(0, first);
    last = std::min(last, mCaptions->count() - 1);
    if (first <= last)
        emit dataChanged(index(first, 0), index(last, ColumnCount - 1));
    emit ProblemsChanged();
}

void CaptionTableModel::NumbersChanged(int first)
{
    if (first < mCaptions->count())
        emit dataChanged(index(first, Number), index(mCaptions->count() - 1, Number), {Qt::DisplayRole});
}
