// The SubRip reader: any bytes, decoded as a file is, give well-formed
// caption lines and counts; converted to another rate they stay well formed;
// and the SubRip export of UTF-8 cues reads back as captions that further
// round trips settle on, and as the same lines when the codes in them are the reader's own.
#include "CueChecks.h"

#include "captions/ReadCaptions.h"
#include "captions/SubRip.h"
#include "captions/SubRipReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const quint64 choice = in.Number(1);
    const QByteArray bytes = in.Rest();
    const captions::ReadOptions options = FuzzOptions(choice);

    const captions::CueReadResult result = captions::ReadSubRip(captions::DecodeText(bytes).bytes, options);
    CheckCounts(result);
    CheckRateChange(result.lines, options.rate, FuzzRate(choice >> 6));

    // The whole way a file takes, named as SubRip.
    const captions::CaptionsRead read = captions::ReadCaptionBytes(bytes, QStringLiteral("f.srt"), options.rate, "Shift_JIS");
    FUZZ_CHECK(read.ok != !read.error.isEmpty());
    if (read.ok && read.kind == captions::SubtitleKind::SubRip)
        CheckCounts({read.lines, read.read, read.leftOutEmpty, read.leftOutTiming});

    if (options.utf8 && ShowsTheSameAfterARoundTrip(result.lines, false)) {
        const captions::SubRipResult exported = captions::SubRipBytes(result.lines, options.rate, DecodeUtf8);
        FUZZ_CHECK(exported.written == result.lines.size() && exported.leftOut == 0);
        const captions::CueReadResult again = captions::ReadSubRip(exported.bytes, options);
        // Each further round trip gives the same captions, or drops a code that
        // a space kept from the start of its line: it settles.
        QList<QByteArray> round = again.lines;
        for (qsizetype codes = round.join().count('{');; --codes) {
            const QList<QByteArray> next = captions::ReadSubRip(captions::SubRipBytes(round, options.rate, DecodeUtf8).bytes, options).lines;
            if (next == round)
                break;
            FUZZ_CHECK(codes > 0 && next.join().count('{') < round.join().count('{'));
            round = next;
        }
        if (!bytes.contains('{'))
            FUZZ_CHECK(again.lines == result.lines);
    }
    return 0;
}
