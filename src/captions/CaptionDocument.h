#pragma once
// What is open: the caption list with its selection and its undo history, the
// text file it came from and that file's encoding and saved rate, whether it
// has unsaved changes, and its autosave. Opening, saving, exporting, editing,
// closing and restoring go through it; the list view, the preview and every
// later view show this one document. It asks the user nothing: the window
// asks and tells it the answer. (The history's QUndoStack is Qt Gui; nothing
// here needs a widget.)
#include "captions/Autosave.h"
#include "captions/CaptionFile.h"
#include "captions/RateConversion.h"
#include "captions/SubtitleKind.h"
#include "timing/CaptionSheet.h"
#include "timing/FrameRate.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CaptionHistory;
class CaptionListModel;
class QItemSelectionModel;
class QTimer;

namespace captions {
class AutosaveWriter;
}

class CaptionDocument : public QObject, public timing::CaptionSheet {
    Q_OBJECT
public:
    explicit CaptionDocument(QObject* parent = nullptr);
    ~CaptionDocument() override;

    CaptionListModel* Captions() const { return mCaptions; }
    CaptionHistory* History() const { return mHistory; }
    // The selection every view of the list shares.
    QItemSelectionModel* Selection() const { return mSelection; }

    // ---- opening and closing ----
    struct OpenResult {
        bool read = false; // false: the file could not be read, the list is as it was
        QString error;
        bool hasCaptions = false;
        captions::SubtitleKind kind = captions::SubtitleKind::PlainText;
        // SubRip, WebVTT and SubStation: the cues read, and those left out.
        int cuesRead = 0;
        int leftOutEmpty = 0;
        int leftOutTiming = 0;
    };
    // Reads a text or subtitle file of any kind ReadCaptionBytes reads and,
    // when it could be read, shows it. The cues of a timed file become
    // frames at `rate`; `workingEncoding` is the working character set's.
    OpenResult Open(const QString& path, timing::FrameRate rate = 25, const QByteArray& workingEncoding = {});
    // Puts loaded lines into the list with a new history. True when the list
    // holds a caption; only then is `path` the text file.
    bool Show(QList<QByteArray> lines, const QString& path, bool utf8, std::optional<double> headerFps);
    // Empties the list and forgets what the files said. The new history has
    // nothing unsaved, so the autosave goes too.
    void Close();

    QString TextPath() const { return mTextPath; }
    // The open text file is UTF-8 and is shown so whatever the working
    // character set (only UTF-8 can show it).
    bool TextIsUtf8() const { return mTextIsUtf8; }
    // The rate the open subtitle file was saved for.
    std::optional<double> HeaderFps() const { return mHeaderFps; }
    // The rate the list's frames stand for, as far as its file said: a
    // MicroDVD header's, or the rate a SubRip, WebVTT or SubStation file's
    // times were turned into frames at; after ConvertRate, its new rate;
    // after a save, the rate its header was written with.
    std::optional<timing::FrameRate> FramesRate() const { return mFramesRate; }
    // The kind of the open file, as it was read.
    captions::SubtitleKind Kind() const { return mKind; }
    // Captions the last export left out, and the format of that export.
    int ExportLeftOut() const { return mExportLeftOut; }
    enum class ExportFormat { SubRip, WebVtt };
    ExportFormat LastExportFormat() const { return mExportFormat; }

    // The encoding of the working character set; a UTF-8 file keeps UTF-8.
    void SetWorkingEncoding(const QByteArray& name);

    // ---- saving and exporting ----
    bool IsModified() const;
    // The first `count` lines as a MicroDVD file at `rate`; the list counts
    // as saved when it was written.
    captions::SaveResult Save(const QString& path, int count, timing::FrameRate rate);
    // Every caption but those without timing, in their order. The list still
    // holds captions the file lacks, so it counts as unsaved, written or not.
    captions::SaveResult SaveTimed(const QString& path, timing::FrameRate rate);
    // The timed captions as a SubRip file at `rate`.
    captions::SaveResult ExportSubRip(const QString& path, timing::FrameRate rate);
    // The timed captions in `format` at `rate`, written safely.
    captions::SaveResult Export(ExportFormat format, const QString& path, timing::FrameRate rate);

    // ---- editing, each one undo step ----
    void InsertCaption(int row, const QByteArray& line);
    void ReplaceCaption(int row, const QByteArray& line);
    // An emptied list keeps one untimed caption.
    void RemoveCaption(int row);
    void RemoveAllTiming();
    // Every timed caption's frames at `to` for the same times at `from` (see
    // captions::ConvertFrameRate), as one step; the list's frames then
    // stand for `to`. Nothing changes, and no step is made, for an invalid
    // rate; the same rate only says the frames stand for it. A conversion
    // that changes no line is still a step, of the rate alone. A SubRip,
    // WebVTT or SubStation file not changed since it opened at `from`, still
    // on disk as it was read, is read again at `to` instead: its times are
    // rounded to a frame once, not twice.
    captions::RateConversion ConvertRate(timing::FrameRate from, timing::FrameRate to);
    void Undo();
    void Redo();

    // ---- autosave ----
    // What an autosave records beside the lines, asked for when it is written.
    struct AutosaveContext {
        QString videoPath;
        timing::FrameRate fps;
    };
    void SetAutosaveContext(std::function<AutosaveContext()> context);
    // The delay from a change to its autosave; 0 turns autosave off.
    void SetAutosaveDelay(int milliseconds);
    QString AutosavePath() const;
    // The autosaves of programs that did not end, claimed for this one.
    std::vector<captions::LeftAutosave> ClaimLeftAutosaves(std::vector<captions::DamagedAutosave>* damaged);
    // The restored list is saved nowhere yet: it has changes, and its
    // autosave is this program's now, written at once.
    void MarkRestored();
    void RemoveAutosave();

    // ---- timing::CaptionSheet ----
    int Count() const override;
    QByteArray Line(int row) const override;
    int SelectedRow() const override;
    void SelectRow(int row) override;
    void StampLine(int row, const QByteArray& line) override;
    void EndStamp() override;
    QByteArray CaptionText(const QByteArray& line) const override;
    QByteArray OpenCaptionLine(qint32 start, const QByteArray& captionText) const override;
    QByteArray CloseCaptionLine(const QByteArray& line, qint32 end) const override;
    bool LastsNoFrame(const QByteArray& closedLine, qint32 end) const override;
    QByteArray ResetCaptionLine(const QByteArray& captionText) const override;

signals:
    // The autosave could not be written, for `reason`: told on the first
    // failure only, again after a new list (Show, Close).
    void AutosaveFailed(const QString& reason);
    // The first write that works after a failure.
    void AutosaveWrittenAgain();
    // An undo or redo of a rate conversion: the list's frames stand for
    // `rate` now.
    void FramesRateChanged(timing::FrameRate rate);

private:
    // The history moved to `index`: the list's frames stand for the rate
    // the steps undone or redone on the way say.
    void FollowHistoryRate(int index);
    void SetFramesRate(timing::FrameRate rate);
    // A save wrote the list for `rate`: its frames stand for that now.
    void FollowSavedRate(timing::FrameRate rate);
    // ConvertRate's reading again of an unchanged timed file, when it can.
    std::optional<captions::RateConversion> ReadAgainAt(timing::FrameRate from, timing::FrameRate to) const;
    // The history changed: an autosave is due, or none is needed any more.
    void AutosaveChanged();
    void WriteAutosave();
    // On this thread, the outcome of a write on the writer's.
    void AutosaveWritten(bool written, const QString& reason);

    CaptionListModel* mCaptions;
    CaptionHistory* mHistory;
    QItemSelectionModel* mSelection;
    std::unique_ptr<captions::AutosaveWriter> mAutosave;
    QTimer* tmrAutosave;
    std::function<AutosaveContext()> mAutosaveContext;
    bool mAutosaveFailing = false;
    QString mTextPath;
    bool mTextIsUtf8 = false;
    std::optional<double> mHeaderFps;
    std::optional<timing::FrameRate> mFramesRate;
    std::optional<timing::FrameRate> mOpenFramesRate; // as the file said, before any conversion
    int mHistoryIndex = 0;                            // where FollowHistoryRate last saw the history
    captions::SubtitleKind mKind = captions::SubtitleKind::PlainText;
    QByteArray mOpenEncoding; // the working character set the file was read in
    int mExportLeftOut = 0;
    ExportFormat mExportFormat = ExportFormat::SubRip;
};
