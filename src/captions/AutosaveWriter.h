// Writes this program's autosave on a thread of its own, so that a press or a
// release never waits for the file: the window hands over the list (shared,
// not copied) and goes on. Qt Core only.
#pragma once

#include "captions/Autosave.h"

#include <QThreadPool>

#include <functional>
#include <memory>

namespace captions {

class AutosaveWriter {
public:
    // What puts the bytes on disk; the file's own safe write unless a test
    // needs to watch or hold it.
    using WriteBytes = std::function<bool(AutosaveFile&, const QByteArray&)>;

    // Told on the writer's thread after each write: whether it was written, and if not why.
    using Outcome = std::function<void(bool written, const QString& reason)>;

    explicit AutosaveWriter(std::unique_ptr<AutosaveFile> file, WriteBytes write = {});
    // Set before the first write.
    void SetOutcome(Outcome outcome) { mOutcome = std::move(outcome); }
    // Waits for a write still running.
    ~AutosaveWriter();

    // Serialised and written in the background, in the order asked.
    void Write(const AutosaveFiles& files, const QList<QByteArray>& lines);
    // Once the writes asked for before are done, so that none brings the file back.
    void Remove();
    // Returns when every write asked for is on disk.
    void Flush();

    QString Path() const { return mFile->Path(); }

private:
    std::unique_ptr<AutosaveFile> mFile;
    WriteBytes mWrite;
    Outcome mOutcome;
    QThreadPool mThread;
};

} // namespace captions
