/*
 * Keeps the open caption list, its undo history, its frame rate and its autosave in step with each
 * other. An edit is applied to the list through a CaptionChange, which is then pushed to the
 * history; the undo stack's signals in turn start or remove the autosave and make the rate follow
 * undo and redo. The autosave runs from a timer through WriteAutosave to the writer's thread, and
 * its outcome comes back as a queued call. Show and Close reset the state tied to one list, so
 * what Open knows beyond that is set after Show.
 */
#include "captions/CaptionDocument.h"

#include "captions/AutosaveWriter.h"
#include "captions/CaptionChange.h"
#include "captions/CaptionHistory.h"
#include "captions/CaptionLine.h"
#include "captions/CaptionListModel.h"
#include "captions/ReadCaptions.h"
#include "captions/SubRip.h"
#include "captions/WebVtt.h"

#include <QFileInfo>
#include <QItemSelectionModel>
#include <QTimer>

CaptionDocument::CaptionDocument(QObject* parent)
    : QObject(parent),
      mCaptions(new CaptionListModel(this)),
      mHistory(new CaptionHistory(mCaptions, this)),
      mSelection(new QItemSelectionModel(mCaptions, this)),
      mAutosave(std::make_unique<captions::AutosaveWriter>(std::make_unique<captions::AutosaveFile>())),
      tmrAutosave(new QTimer(this)),
      mAutosaveContext([] { return AutosaveContext{}; })
{
    // Single shot: one run of the timer gives one autosave, and the next change starts it again.
    tmrAutosave->setSingleShot(true);
    tmrAutosave->setInterval(3000);
    connect(tmrAutosave, &QTimer::timeout, this, &CaptionDocument::WriteAutosave);
    connect(mHistory->Stack(), &QUndoStack::indexChanged, this, &CaptionDocument::AutosaveChanged);
    connect(mHistory->Stack(), &QUndoStack::cleanChanged, this, &CaptionDocument::AutosaveChanged);
    connect(mHistory->Stack(), &QUndoStack::indexChanged, this, &CaptionDocument::FollowHistoryRate);
    // The outcome is told on the writer's thread. The queued call moves it to this object's
    // thread, where mAutosaveFailing is read and changed and the signals are emitted without a
    // lock.
    mAutosave->SetOutcome([this](bool written, const QString& reason) {
        QMetaObject::invokeMethod(this, [this, written, reason] { AutosaveWritten(written, reason); },
                                  Qt::QueuedConnection);
    });
}

CaptionDocument::~CaptionDocument()
{
    // The history goes after the autosave writer: its last signals are not for this document.
    disconnect(mHistory->Stack(), nullptr, this, nullptr);
    // Outcomes still on their way die with this object.
    mAutosave->Flush();
}

// ---- opening and closing ----

CaptionDocument::OpenResult CaptionDocument::Open(const QString& path, timing::FrameRate rate,
                                                  const QByteArray& workingEncoding)
{
    // Read first: a file that cannot be read leaves the list as it was.
    captions::CaptionsRead loaded = captions::LoadCaptions(path, rate, workingEncoding);
    if (!loaded.ok)
        return {false, loaded.error, false, loaded.kind};
    // Show puts the kind back to plain text and takes the rates from the header alone, so the
    // kind, the encoding and a timed file's rate must be set after it.
    const bool hasCaptions = Show(std::move(loaded.lines), path, loaded.utf8, loaded.headerFps);
    mKind = loaded.kind;
    mOpenEncoding = workingEncoding;
    const bool timedFormat = loaded.kind == captions::SubtitleKind::SubRip || loaded.kind == captions::SubtitleKind::WebVtt
                             || loaded.kind == captions::SubtitleKind::SubStation;
    // The frames of these formats were made from times at `rate`, so that is what they stand for,
    // and ReadAgainAt later compares against it.
    if (timedFormat)
        mFramesRate = mOpenFramesRate = rate;
    return {true, QString(), hasCaptions, loaded.kind, loaded.read, loaded.leftOutEmpty, loaded.leftOutTiming};
}

bool CaptionDocument::Show(QList<QByteArray> lines, const QString& path, bool utf8, std::optional<double> headerFps)
{
    mCaptions->setLines(std::move(lines));
    // The old steps name rows and bytes of the list just replaced; undoing one of them here would
    // damage the new lines.
    mHistory->Clear();
    mHistoryIndex = 0;
    mTextIsUtf8 = utf8;
    mHeaderFps = headerFps;
    mFramesRate.reset();
    if (headerFps)
        mFramesRate = timing::FrameRate::FromFps(*headerFps);
    // Kept apart from mFramesRate, which conversions and saves move on, so that ReadAgainAt can
    // tell whether the list still stands at the rate it was opened with.
    mOpenFramesRate = mFramesRate;
    mKind = captions::SubtitleKind::PlainText;
    mExportLeftOut = 0;
    mAutosaveFailing = false;
    if (mCaptions->count() == 0)
        return false;
    mTextPath = path;
    return true;
}

void CaptionDocument::Close()
{
    mCaptions->clear();
    mHistory->Clear();
    mHistoryIndex = 0;
    mHeaderFps.reset();
    mFramesRate.reset();
    mOpenFramesRate.reset();
    mKind = captions::SubtitleKind::PlainText;
    mExportLeftOut = 0;
    mTextPath.clear();
    mAutosaveFailing = false;
}

void CaptionDocument::SetWorkingEncoding(const QByteArray& name)
{
    mCaptions->setEncoding(mTextIsUtf8 ? QByteArray("UTF-8") : name);
}

// ---- saving and exporting ----

bool CaptionDocument::IsModified() const
{
    return mHistory->IsModified();
}

captions::SaveResult CaptionDocument::Save(const QString& path, int count, timing::FrameRate rate)
{
    const captions::SaveResult saved = captions::WriteSubtitleFile(path, mCaptions->lines(), count, rate);
    // A failed write leaves the history and the rates as they were, so the list still counts as
    // changed.
    if (saved.ok) {
        mHistory->MarkSaved();
        FollowSavedRate(rate);
    }
    return saved;
}

captions::SaveResult CaptionDocument::SaveTimed(const QString& path, timing::FrameRate rate)
{
    const QList<QByteArray> timed = captions::WithoutUntimedLines(mCaptions->lines());
    const captions::SaveResult saved = captions::WriteSubtitleFile(path, timed, int(timed.size()), rate);
    if (saved.ok) {
        mHistory->MarkUnsaved(); // also when it had no changes: the captions left out are nowhere else now
        FollowSavedRate(rate);
    }
    return saved;
}

void CaptionDocument::FollowSavedRate(timing::FrameRate rate)
{
    // As the header just written reads back: the file is what the next video is compared with.
    const std::optional<double> header = captions::HeaderFps("{1}{1}" + timing::RateText(rate).toLatin1());
    // Without a header that reads back as a rate, the rates known so far stay.
    if (!header)
        return;
    mHeaderFps = header;
    mFramesRate = timing::FrameRate::FromFps(*header);
    // The history keeps the rate for this position, so that an undo or redo passing it ends at the
    // rate of the saved file.
    mHistory->MarkRateHere(*mFramesRate);
}

captions::SaveResult CaptionDocument::ExportSubRip(const QString& path, timing::FrameRate rate)
{
    return Export(ExportFormat::SubRip, path, rate);
}

captions::SaveResult CaptionDocument::Export(ExportFormat format, const QString& path, timing::FrameRate rate)
{
    // The list holds bytes in its own encoding; the export formats get their text through the
    // model's decoder, so SetWorkingEncoding affects what is exported.
    const auto decode = [this](const QByteArray& bytes) { return mCaptions->decode(bytes); };
    QByteArray bytes;
    int written = 0;
    int leftOut = 0;
    if (format == ExportFormat::WebVtt) {
        const captions::WebVttResult vtt = captions::WebVttBytes(mCaptions->lines(), rate, decode);
        bytes = vtt.bytes;
        written = vtt.written;
        // WebVTT counts two kinds of left out captions apart; the caller gets one number, so 2 and
        // 1 are reported as 3.
        leftOut = vtt.leftOut + vtt.leftOutLength;
    } else {
        const captions::SubRipResult srt = captions::SubRipBytes(mCaptions->lines(), rate, decode);
        bytes = srt.bytes;
        written = srt.written;
        leftOut = srt.leftOut;
    }
    captions::SaveResult saved = captions::WriteFileSafely(path, bytes);
    // The history is not touched: an exported list has as many unsaved changes as before. After a
    // failed write, the count and format of the last good export stay.
    if (saved.ok) {
        mExportLeftOut = leftOut;
        mExportFormat = format;
        saved.written = written;
    }
    return saved;
}

// ---- editing ----

void CaptionDocument::InsertCaption(int row, const QByteArray& line)
{
    captions::CaptionChange change;
    change.Insert(*mCaptions, row, line);
    mHistory->Push(std::move(change));
}

void CaptionDocument::ReplaceCaption(int row, const QByteArray& line)
{
    captions::CaptionChange change;
    change.Replace(*mCaptions, row, line);
    mHistory->Push(std::move(change));
}

void CaptionDocument::RemoveCaption(int row)
{
    // Nothing removed, nothing to make up for: an empty list stays empty.
    if (row < 0 || row >= mCaptions->count())
        return;
    captions::CaptionChange change;
    change.Remove(*mCaptions, row);
    // In the same change as the removal, so that one undo takes the untimed caption out and puts
    // the removed one back.
    if (mCaptions->count() == 0)
        change.Insert(*mCaptions, 0, QByteArrayLiteral("{}{}"));
    mHistory->Push(std::move(change));
}

void CaptionDocument::RemoveAllTiming()
{
    captions::CaptionChange change;
    change.ResetAllTiming(*mCaptions);
    mHistory->Push(std::move(change));
}

captions::RateConversion CaptionDocument::ConvertRate(timing::FrameRate from, timing::FrameRate to)
{
    // Worked out from the list without changing it. For an invalid rate this result is returned as
    // it is, before any state moves.
    captions::RateConversion conversion = captions::ConvertFrameRate(mCaptions->lines(), from, to);
    if (!from.IsValid() || !to.IsValid())
        return conversion;
    // Asked before SetFramesRate, because ReadAgainAt needs mFramesRate to be still equal to
    // `from`.
    if (std::optional<captions::RateConversion> again = ReadAgainAt(from, to))
        conversion = std::move(*again);
    const bool sameRate = from == to;
    // Set before the step is pushed: when the push moves the history index, FollowHistoryRate
    // finds this rate already in place and emits no FramesRateChanged.
    SetFramesRate(to);
    if (sameRate)
        return conversion;
    captions::CaptionChange change;
    for (const captions::LineEdit& edit : conversion.edits)
        change.Replace(*mCaptions, edit.row, edit.line);
    // A step also when no line changed (untimed captions only): the rate
    // changed, and undo and redo take it along.
    mHistory->PushConversion(std::move(change), from, to);
    return conversion;
}

void CaptionDocument::SetFramesRate(timing::FrameRate rate)
{
    mFramesRate = rate;
    // A header rate moves along, but a list that came without one does not gain one here.
    if (mHeaderFps)
        mHeaderFps = rate.Value();
}

void CaptionDocument::FollowHistoryRate(int index)
{
    // The position is stored before any return below, so that the next signal is measured from
    // here even when this one changes nothing.
    const int last = std::exchange(mHistoryIndex, index);
    // A new history (Show, Close) has nothing to follow.
    if (mHistory->Stack()->count() == 0)
        return;
    // Steps undone end at the rate before the earliest of them; steps redone
    // at the rate after the latest. A save in between marked its own rate.
    std::optional<timing::FrameRate> rate;
    // At most one of the two loops runs. Going from index 5 to 2 visits steps 4, 3 and 2, and the
    // last rate found wins, which is the one before the earliest conversion. Going from 2 to 5
    // visits 2, 3 and 4 and ends with the rate after the latest.
    for (int i = last - 1; i >= index; --i)
        if (const auto before = mHistory->RatesOf(i).before)
            rate = before;
    for (int i = last; i < index; ++i)
        if (const auto after = mHistory->RatesOf(i).after)
            rate = after;
    // No conversion on the way, or the rate is already right: listeners are told only of a real
    // change.
    if (!rate || (mFramesRate && *mFramesRate == *rate))
        return;
    SetFramesRate(*rate);
    emit FramesRateChanged(*rate);
}

std::optional<captions::RateConversion> CaptionDocument::ReadAgainAt(timing::FrameRate from, timing::FrameRate to) const
{
    // The gain is in the rounding: a cue at 1.02 s is frame 51 at 50 fps, but taken through a
    // whole frame at 25 fps it can only become 50 or 52.
    const bool timedFormat = mKind == captions::SubtitleKind::SubRip || mKind == captions::SubtitleKind::WebVtt
                             || mKind == captions::SubtitleKind::SubStation;
    // Both rates must equal `from`: after opening at 25 and saving at 30, no `from` can match
    // both. The history must also stand unmodified at its start, or the file's lines would
    // overwrite edits.
    if (!timedFormat || mTextPath.isEmpty() || !mFramesRate || !(*mFramesRate == from)
        || !mOpenFramesRate || !(*mOpenFramesRate == from) || mHistory->Stack()->index() != 0
        || mHistory->IsModified())
        return std::nullopt;
    // Read in the encoding used at opening, so that unchanged text gives the same bytes in the
    // comparison below.
    const captions::CaptionsRead read = captions::LoadCaptions(mTextPath, to, mOpenEncoding);
    const QList<QByteArray>& lines = mCaptions->lines();
    if (!read.ok || read.kind != mKind || read.lines.size() != lines.size())
        return std::nullopt;
    captions::RateConversion conversion;
    for (int row = 0; row < int(lines.size()); ++row) {
        // The file changed since it opened: its captions are not these.
        if (captions::CaptionText(read.lines[row]) != captions::CaptionText(lines[row]))
            return std::nullopt;
        // Each row counts as converted, but only those whose bytes differ become edits: a cue at
        // frame 0 is the same at either rate.
        ++conversion.converted;
        if (read.lines[row] != lines[row])
            conversion.edits.push_back({row, read.lines[row]});
    }
    return conversion;
}

void CaptionDocument::Undo()
{
    mHistory->Undo();
}

void CaptionDocument::Redo()
{
    mHistory->Redo();
}

// ---- autosave ----

void CaptionDocument::SetAutosaveContext(std::function<AutosaveContext()> context)
{
    mAutosaveContext = std::move(context);
}

void CaptionDocument::SetAutosaveDelay(int milliseconds)
{
    // Stopped before the interval changes, since a running timer set to 0 would fire at once.
    // AutosaveChanged does not start the timer while the interval is 0 or less.
    if (milliseconds <= 0)
        tmrAutosave->stop();
    tmrAutosave->setInterval(milliseconds);
}

QString CaptionDocument::AutosavePath() const
{
    return mAutosave->Path();
}

// Called for every step, a stamp's release among them: it only starts the
// timer. Not restarted while running, so that a long run of stamps is still
// written every few seconds.
void CaptionDocument::AutosaveChanged()
{
    // Undoing back to the saved state ends here as well: nothing is left to recover, so a pending
    // write is cancelled and the file goes.
    if (!mHistory->IsModified()) {
        RemoveAutosave();
        return;
    }
    if (tmrAutosave->interval() > 0 && !tmrAutosave->isActive())
        tmrAutosave->start();
}

void CaptionDocument::WriteAutosave()
{
    // Looked at again because the list may have been saved between the start of the timer and now.
    if (!mHistory->IsModified())
        return;
    // The context is asked for here, on the document's thread; the writer's thread gets finished
    // values.
    const AutosaveContext context = mAutosaveContext();
    mAutosave->Write({mTextPath, context.videoPath, context.fps, mTextIsUtf8}, mCaptions->lines());
}

void CaptionDocument::AutosaveWritten(bool written, const QString& reason)
{
    // Returns when nothing changed: a success while not failing (true == true) or one more failure
    // while failing (false == false). Only a switch between the two is told.
    if (written == !mAutosaveFailing)
        return;
    mAutosaveFailing = !written;
    if (written)
        emit AutosaveWrittenAgain();
    else
        emit AutosaveFailed(reason);
}

void CaptionDocument::RemoveAutosave()
{
    // The timer first, so that no new write comes due; the writer then finishes those already
    // asked for before it deletes the file.
    tmrAutosave->stop();
    mAutosave->Remove();
}

std::vector<captions::LeftAutosave> CaptionDocument::ClaimLeftAutosaves(std::vector<captions::DamagedAutosave>* damaged)
{
    // Looks in the folder of this document's own autosave. The namespace is needed, as the bare
    // name would find this member function.
    return captions::ClaimLeftAutosaves(QFileInfo(mAutosave->Path()).absolutePath(), damaged);
}

void CaptionDocument::MarkRestored()
{
    // WriteAutosave does nothing for an unmodified history, so the mark comes first. The flush
    // means the write has been tried on return, while its outcome still arrives later through the
    // event loop.
    mHistory->MarkUnsaved();
    WriteAutosave();
    mAutosave->Flush();
}

// ---- timing::CaptionSheet ----

int CaptionDocument::Count() const
{
    return mCaptions->count();
}

QByteArray CaptionDocument::Line(int row) const
{
    return mCaptions->line(row);
}

int CaptionDocument::SelectedRow() const
{
    // The current index can outlive its selection, so a row counts only when it is both current
    // and selected.
    const QModelIndex current = mSelection->currentIndex();
    return current.isValid() && mSelection->isSelected(current) ? current.row() : -1;
}

void CaptionDocument::SelectRow(int row)
{
    if (row < 0 || row >= mCaptions->count()) {
        // Clearing the selection leaves the current index in place, so that is reset too, with
        // NoUpdate to select nothing.
        mSelection->clearSelection();
        mSelection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    mSelection->setCurrentIndex(mCaptions->index(row), QItemSelectionModel::ClearAndSelect);
}

void CaptionDocument::StampLine(int row, const QByteArray& line)
{
    // The history makes this edit itself and EndStamp ends it, so a press and its release need not
    // be pushed as separate changes.
    mHistory->StampLine(row, line);
}

void CaptionDocument::EndStamp()
{
    // The session has moved the selection on: a redo of this stamp does the same.
    mHistory->EndStamp(SelectedRow());
}

QByteArray CaptionDocument::CaptionText(const QByteArray& line) const
{
    // This and the functions below hand the line format to the captions namespace. The qualifier
    // matters: without it the call would find the member of the same name.
    return captions::CaptionText(line);
}

QByteArray CaptionDocument::OpenCaptionLine(qint32 start, const QByteArray& captionText) const
{
    return captions::OpenCaptionLine(start, captionText);
}

QByteArray CaptionDocument::CloseCaptionLine(const QByteArray& line, qint32 end) const
{
    return captions::CloseCaptionLine(line, end);
}

bool CaptionDocument::LastsNoFrame(const QByteArray& closedLine, qint32 end) const
{
    return captions::LastsNoFrame(closedLine, end);
}

QByteArray CaptionDocument::ResetCaptionLine(const QByteArray& captionText) const
{
    return captions::ResetCaptionLine(captionText);
}
