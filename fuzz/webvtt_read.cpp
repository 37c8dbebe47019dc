// The WebVTT reader: any bytes, decoded as a file is, give well-formed
// caption lines and counts; and the WebVTT export of UTF-8 cues, but for those
// that last no time, which it leaves out, reads back as captions that further
// round trips settle on, and as the same lines when the codes in them are the reader's own.
#include "CueChecks.h"

#include "captions/ReadCaptions.h"
#include "captions/WebVtt.h"
#include "captions/WebVttReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const quint64 choice = in.Number(1);
    const QByteArray bytes = in.Rest();
    const captions::ReadOptions options = FuzzOptions(choice);

    const captions::CueReadResult result = captions::ReadWebVtt(captions::DecodeText(bytes).bytes, options);
    CheckCounts(result);

    const captions::CaptionsRead read = captions::ReadCaptionBytes(bytes, QStringLiteral("f.vtt"), options.rate, "GBK");
    FUZZ_CHECK(read.ok != !read.error.isEmpty());
    if (read.ok && read.kind == captions::SubtitleKind::WebVtt)
        CheckCounts({read.lines, read.read, read.leftOutEmpty, read.leftOutTiming});

    if (options.utf8 && ShowsTheSameAfterARoundTrip(result.lines, true)) {
        const captions::WebVttResult exported = captions::WebVttBytes(result.lines, options.rate, DecodeUtf8);
        QList<QByteArray> lasting;
        for (const QByteArray& line : result.lines) {
            const auto timing = captions::ReadFrames(line);
            if (timing::FrameToMilliseconds(*timing->end, options.rate) > timing::FrameToMilliseconds(timing->start, options.rate))
                lasting << line;
        }
        FUZZ_CHECK(exported.leftOut == 0);
        FUZZ_CHECK(exported.written == lasting.size());
        FUZZ_CHECK(exported.written + exported.leftOutLength == result.lines.size());
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = utf8.decode(exported.bytes); // decode() converts only when taken as a QString
        FUZZ_CHECK(!utf8.hasError());
        const captions::CueReadResult again = captions::ReadWebVtt(exported.bytes, options);
        // Each further round trip gives the same captions, or drops a code that
        // a space kept from the start of its line: it settles.
        QList<QByteArray> round = again.lines;
        for (qsizetype codes = round.join().count('{');; --codes) {
            const QList<QByteArray> next = captions::ReadWebVtt(captions::WebVttBytes(round, options.rate, DecodeUtf8).bytes, options).lines;
            if (next == round)
                break;
            FUZZ_CHECK(codes > 0 && next.join().count('{') < round.join().count('{'));
            round = next;
        }
        if (!bytes.contains('{'))
            FUZZ_CHECK(again.lines == lasting);
        FUZZ_CHECK(again.leftOutEmpty == 0 && again.leftOutTiming == 0);
    }
    return 0;
}
