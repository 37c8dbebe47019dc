// The SubStation reader: any bytes, decoded as a file is, give well-formed
// caption lines and counts, in a single-byte set and stepping over
// double-byte characters alike; and a file's kind is told without fault.
#include "CueChecks.h"

#include "captions/ReadCaptions.h"
#include "captions/SubStationReader.h"
#include "captions/SubtitleKind.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const quint64 choice = in.Number(1);
    const QByteArray bytes = in.Rest();
    const captions::ReadOptions options = FuzzOptions(choice);
    const captions::DecodedText text = captions::DecodeText(bytes);

    const captions::CueReadResult result = captions::ReadSubStation(text.bytes, options);
    CheckCounts(result);

    // Content that names a kind is read as that kind whatever the name.
    const captions::SubtitleKind content = captions::KindOfContent(text.bytes);
    FUZZ_CHECK(captions::KindOfFile(QStringLiteral("f.ass"), text.bytes) == content
               || content == captions::SubtitleKind::PlainText);
    const captions::CaptionsRead read = captions::ReadCaptionBytes(bytes, QStringLiteral("f.ass"), options.rate, "Big5");
    FUZZ_CHECK(read.ok != !read.error.isEmpty());
    if (read.ok && read.kind == captions::SubtitleKind::SubStation)
        CheckCounts({read.lines, read.read, read.leftOutEmpty, read.leftOutTiming});
    return 0;
}
