#include "captions/AutosaveWriter.h"

#include <memory>

namespace captions {

AutosaveWriter::AutosaveWriter(std::unique_ptr<AutosaveFile> file, WriteBytes write)
    : mFile(std::move(file)), mWrite(std::move(write))
{
    if (!mWrite)
        mWrite = [](AutosaveFile& target, const QByteArray& bytes) { return target.Write(bytes); };
    // One thread: the writes land in the order they were asked for.
    mThread.setMaxThreadCount(1);
    mThread.setExpiryTimeout(-1);
}

AutosaveWriter::~AutosaveWriter()
{
    Flush();
}

void AutosaveWriter::Write(const AutosaveFiles& files, const QList<QByteArray>& lines)
{
    // `lines` is shared with the list; the list copies itself only if it
    // changes before the bytes are made, and the share ends right after.
    auto shared = std::make_shared<QList<QByteArray>>(lines);
    mThread.start([this, files, shared] {
        const QByteArray bytes = SerialiseAutosave(files, *shared);
        shared->clear();
        const bool written = mWrite(*mFile, bytes);
        if (mOutcome)
            mOutcome(written, written ? QString() : mFile->Error());
    });
}

void AutosaveWriter::Remove()
{
    Flush();
    mFile->Remove();
}

void AutosaveWriter::Flush()
{
    mThread.waitForDone();
}

} // namespace captions
