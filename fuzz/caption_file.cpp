// The text file loader: any bytes load into lines of the documented form, the
// loader reads a text file as ParseCaptionText reads its bytes, and what is saved
// loads back as the same lines; bytes with a NUL in them are refused.
#include "FuzzSupport.h"

#include "captions/CaptionFile.h"
#include "captions/CaptionLine.h"
#include "captions/TextEncoding.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>

namespace {

QString FilePath()
{
    static QTemporaryDir dir(ScratchFolderTemplate());
    return dir.filePath(QStringLiteral("captions.txt"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<QByteArray> lines = captions::ParseCaptionText(bytes);
    for (const QByteArray& line : lines) {
        FUZZ_CHECK(!line.isEmpty());
        FUZZ_CHECK(line.startsWith('{'));
        FUZZ_CHECK(!captions::IsHeaderLine(line));
        FUZZ_CHECK(!line.contains('\r') && !line.contains('\n'));
        FUZZ_CHECK(!line.endsWith(' '));
    }
    const bool utf8 = captions::IsUtf8Text(bytes);

    const QString path = FilePath();
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(bytes) == bytes.size());
    }
    const captions::LoadResult loaded = captions::LoadCaptionFile(path);
    // A NUL byte marks a file that is no text: refused, with a reason.
    if (bytes.contains('\0')) {
        FUZZ_CHECK(!loaded.ok);
        FUZZ_CHECK(!loaded.error.isEmpty());
        FUZZ_CHECK(loaded.lines.isEmpty());
    } else {
        FUZZ_CHECK(loaded.ok);
        FUZZ_CHECK(loaded.lines == lines);
        FUZZ_CHECK(loaded.utf8 == utf8);
    }
    if (loaded.headerFps)
        FUZZ_CHECK(*loaded.headerFps > 0);

    // Saved and opened again, the lines come back unchanged.
    for (const timing::FrameRate rate : {timing::FrameRate(25), timing::FrameRate(24000, 1001)}) {
        const QByteArray saved = captions::SubtitleFileBytes(lines, int(lines.size()), rate);
        FUZZ_CHECK(captions::ParseCaptionText(saved) == lines);
        FUZZ_CHECK(captions::FirstUntimedLine(lines) < int(lines.size()));
    }
    for (const QByteArray& raw : bytes.split('\n')) {
        if (const auto fps = captions::HeaderFps(raw))
            FUZZ_CHECK(*fps > 0 && std::isfinite(*fps));
    }
    return 0;
}
