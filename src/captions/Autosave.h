// The autosave of unsaved captions: what it holds, its bytes, and the file of
// this running program, locked so that no other instance takes it for one
// left behind. Qt Core only.
#pragma once

#include "timing/FrameRate.h"

#include <QByteArray>
#include <QDateTime>
#include <QIODevice>
#include <QList>
#include <QLockFile>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace captions {

// What goes with the lines: where they came from and how they were timed.
struct AutosaveFiles {
    QString textPath;
    QString videoPath;
    timing::FrameRate fps;
    bool utf8 = false; // the text file was UTF-8
};

struct AutosaveContent : AutosaveFiles {
    QList<QByteArray> lines;
};

// The bytes of an autosave. Reads the list in place: nothing is copied but
// into the result.
QByteArray SerialiseAutosave(const AutosaveFiles& files, const QList<QByteArray>& lines);
// A whole autosave around `payload`, whatever it holds: the header a reader
// checks before it looks at the fields.
QByteArray AutosaveWithHeader(const QByteArray& payload);
// Nothing for bytes that are not a whole autosave: truncated, changed or another file.
std::optional<AutosaveContent> ParseAutosave(const QByteArray& bytes);
// An autosave read from `file`, from its start, as ParseAutosave reads its
// bytes; but only its header is read when that already shows it is no
// autosave (another file, another size than the header says, or more than
// any list of captions comes to), so that a file of any size costs no more.
std::optional<AutosaveContent> ReadAutosave(QIODevice& file);

// The program's own folder for autosaves, under its XDG data location.
QString AutosaveFolder();

// This instance's autosave. Its lock is taken when it is made and held for
// the program's life; the data file exists only while there is something
// unsaved.
class AutosaveFile {
public:
    explicit AutosaveFile(const QString& folder = AutosaveFolder());
    ~AutosaveFile();

    // Written to a temporary file and renamed over the last one. The folder
    // and the lock are made again first if they went since the start.
    bool Write(const QByteArray& bytes);
    // Why the last Write failed, in the system's words.
    QString Error() const { return mError; }
    void Remove();
    QString Path() const { return mPath; }
    bool IsLocked() const;

private:
    // Holds the lock, taken again when its file has gone.
    bool HoldLock();

    QString mFolder;
    QString mPath;
    std::unique_ptr<QLockFile> mLock;
    QString mError;
};

// An autosave whose program did not end: its lock is held by this one
// until it is restored or discarded.
struct LeftAutosave {
    QString path;
    QDateTime lastChanged;
    AutosaveContent content;
    std::unique_ptr<QLockFile> lock;

    // Deletes the file and lets go of its lock.
    void Remove();
};

// A left autosave that could not be read, and the name it was kept under.
struct DamagedAutosave {
    QString path;
    QString keptAs;
};

// How long a left autosave that could not be read is kept, from the start
// that found it: long enough to look at it, short enough not to pile up.
constexpr int kDamagedAutosaveDays = 7;

// The readable autosaves in `folder` whose lock is stale or gone (the
// program that wrote them is no longer running), oldest first. Each one's
// lock is held until it is removed or dropped; a dropped one is offered
// again on the next start. With `damaged`, a left one that cannot be read
// is renamed out of the way (its bytes kept, its time now) and listed
// there, so that it is told once, and those renamed more than
// kDamagedAutosaveDays ago are removed; without, it is left as it is.
std::vector<LeftAutosave> ClaimLeftAutosaves(const QString& folder = AutosaveFolder(),
                                             std::vector<DamagedAutosave>* damaged = nullptr);

} // namespace captions
