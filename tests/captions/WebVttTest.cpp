// WebVTT: reading cues with their identifiers, settings, NOTE and STYLE
// blocks, tags and references; writing the timed captions with the same
// tag mapping as the SubRip export and text made safe; and that ffmpeg and
// the reader take back what was written.
#include "captions/CaptionLine.h"
#include "captions/WebVtt.h"
#include "captions/WebVttReader.h"
#include "support/TestVideo.h"

#include <QTemporaryDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace captions;
using timing::FrameRate;

namespace {

// Maps each byte to the code point of the same number, so E9 becomes "é" and A0 a no-break space.
// WebVttBytes gets it as the decoder for caption bytes.
QString Latin1(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes);
}

// The decoder for the round trip, where the reader returns UTF-8 lines that must equal the ones
// written.
QString Utf8(const QByteArray& bytes)
{
    return QString::fromUtf8(bytes);
}

struct ReadCase {
    const char* name;
    QByteArray file;
    QList<QByteArray> lines;
    int leftOutEmpty = 0;
    int leftOutTiming = 0;
    // It stands last because few cases change it. One that does has to give both counts first.
    FrameRate rate = 25;
};

TEST(ReadWebVtt, CuesIdentifiersSettingsAndBlocks)
{
    // Times are rounded to the nearest frame: 2.5 s at 25 fps is 62.5 and gives 63. At 24000/1001
    // one hour is frame 86313.69, so 86314, and the 1.001 s after it are exactly 24 frames, which
    // gives 86338.
    const ReadCase cases[] = {
        {"two cues", "WEBVTT\n\n00:01.000 --> 00:02.500\nHello\n\n00:00:03.000 --> 00:00:04.000\nWorld\n",
         {"{25}{63}Hello", "{75}{100}World"}},
        {"a header text, header lines and CR LF",
         "WEBVTT - a film\r\nKind: captions\r\nLanguage: en\r\n\r\n00:01.000 --> 00:02.000\r\nA\r\n", {"{25}{50}A"}},
        {"identifiers", "WEBVTT\n\nintro\n00:01.000 --> 00:02.000\nA\n\n2\n00:03.000 --> 00:04.000\nB",
         {"{25}{50}A", "{75}{100}B"}},
        {"cue settings", "WEBVTT\n\n00:01.000 --> 00:02.000 align:start position:10% line:0 size:50%\nA",
         {"{25}{50}A"}},
        {"an arrow without spaces", "WEBVTT\n\n00:01.000-->00:02.000\nA", {"{25}{50}A"}},
        {"NOTE, STYLE and REGION blocks",
         "WEBVTT\n\nNOTE a comment\nover two lines\n\nSTYLE\n::cue { color: yellow }\n\nREGION\nid:r1 width:40%\n\n"
         "00:01.000 --> 00:02.000 region:r1\nA\n\nNOTE\nlater\n\n00:03.000 --> 00:04.000\nB",
         {"{25}{50}A", "{75}{100}B"}},
        {"several text lines", "WEBVTT\n\n00:01.000 --> 00:02.000\nOne\nTwo\n", {"{25}{50}One|Two"}},
        {"the next arrow ends the text", "WEBVTT\n\n00:01.000 --> 00:02.000\nA\n00:03.000 --> 00:04.000\nB",
         {"{25}{50}A", "{75}{100}B"}},
        {"hours past 99", "WEBVTT\n\n100:00:00.000 --> 100:00:01.000\nLate", {"{9000000}{9000025}Late"}},
        {"at 23.976", "WEBVTT\n\n01:00:00.000 --> 01:00:01.001\nA", {"{86314}{86338}A"}, 0, 0, {24000, 1001}},
        {"no signature line: read all the same", "00:01.000 --> 00:02.000\nA", {"{25}{50}A"}},
        {"a byte-order mark left in", "\xEF\xBB\xBFWEBVTT\n\n00:01.000 --> 00:02.000\nA", {"{25}{50}A"}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The last value says that the bytes are UTF-8, which decides how far numbered references
        // are resolved.
        const CueReadResult result = ReadWebVtt(c.file, {c.rate, {}, true});
        EXPECT_EQ(result.lines, c.lines);
        EXPECT_EQ(result.read, c.lines.size());
        // Both counts stay 0 in these cases, so header lines and NOTE, STYLE and REGION blocks are
        // skipped without being reported as lost cues.
        EXPECT_EQ(result.leftOutEmpty, c.leftOutEmpty);
        EXPECT_EQ(result.leftOutTiming, c.leftOutTiming);
    }
}

// A tag around a whole line becomes {y:...} on that line, and one around the whole caption becomes
// {Y:...}. MicroDVD styles reach no further down than a line, so a tag around part of one is
// dropped and its text kept.
TEST(ReadWebVtt, TagsAndReferences)
{
    const struct {
        const char* name;
        QByteArray text;
        QByteArray caption;
        // When false, only references to ASCII characters are resolved: &#65; becomes A, but
        // &#233; stays as written, because the caption's character set may have no such character.
        bool utf8 = true;
    } cases[] = {
        {"italic", "<i>Hello</i>", "{y:i}Hello"},
        {"classes on a tag", "<b.loud>Hey</b>", "{y:b}Hey"},
        {"italic over both lines", "<i>One\nTwo</i>", "{Y:i}One|Two"},
        {"part of a line", "Say <u>this</u>", "Say this"},
        {"voice, class and language spans are dropped", "<v Roger Bingham>We are <c.yellow>in</c> <lang en>New York",
         "We are in New York"},
        {"timestamps in the text", "Never <00:00:01.500>drink", "Never drink"},
        {"ruby text is dropped with its tags", "<ruby>\xE6\xBC\xA2<rt>kan</rt></ruby>\xE5\xAD\x97", "\xE6\xBC\xA2\xE5\xAD\x97"},
        {"references", "Tom &amp; Jerry &lt;3 &gt; a&nbsp;b", "Tom & Jerry <3 > a b"},
        {"direction marks are dropped", "&lrm;abc&rlm;", "abc"},
        {"characters by number", "caf&#233; &#x3B1; &#65;", "caf\xC3\xA9 \xCE\xB1 A"},
        {"beyond ASCII only in UTF-8", "caf&#233; &#65;", "caf&#233; A", false},
        {"unknown and broken references stay", "&copy; & x &#xD800; &#0;", "&copy; & x &#xD800; &#0;"},
        {"an unclosed tag is text", "a <b", "a <b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's text becomes the body of one fixed cue from 1 s to 2 s, hence the {25}{50}
        // expected in front of each caption.
        const CueReadResult result = ReadWebVtt("WEBVTT\n\n00:01.000 --> 00:02.000\n" + c.text, {25, {}, c.utf8});
        EXPECT_EQ(result.lines, QList<QByteArray>{"{25}{50}" + c.caption});
    }
}

// A cue with good times but no text left counts as empty, even if it held tags. A malformed time,
// an end before the start or a block without a time line counts as timing. A file with only a
// header adds to neither.
TEST(ReadWebVtt, WhatIsLeftOutAndWhy)
{
    const ReadCase cases[] = {
        {"no text", "WEBVTT\n\n00:01.000 --> 00:02.000\n\n00:03.000 --> 00:04.000\nB", {"{75}{100}B"}, 1, 0},
        {"only tags", "WEBVTT\n\n00:01.000 --> 00:02.000\n<i></i> <v Bob>\n", {}, 1, 0},
        {"a comma before the fraction", "WEBVTT\n\n00:01,000 --> 00:02,000\nA", {}, 0, 1},
        {"one-digit minutes", "WEBVTT\n\n0:01.000 --> 0:02.000\nA", {}, 0, 1},
        {"two fraction digits", "WEBVTT\n\n00:01.00 --> 00:02.00\nA", {}, 0, 1},
        {"sixty minutes", "WEBVTT\n\n00:60:00.000 --> 01:00:01.000\nA", {}, 0, 1},
        {"the end before the start", "WEBVTT\n\n00:02.000 --> 00:01.000\nA", {}, 0, 1},
        {"settings without a space", "WEBVTT\n\n00:01.000 --> 00:02.000align:start\nA", {}, 0, 1},
        {"a block that is no cue", "WEBVTT\n\nJust\ntext\n\n00:03.000 --> 00:04.000\nB", {"{75}{100}B"}, 0, 1},
        {"only a header", "WEBVTT\n\n", {}, 0, 0},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CueReadResult result = ReadWebVtt(c.file, {c.rate, {}, true});
        EXPECT_EQ(result.lines, c.lines);
        EXPECT_EQ(result.leftOutEmpty, c.leftOutEmpty);
        EXPECT_EQ(result.leftOutTiming, c.leftOutTiming);
    }
}

TEST(WebVttFileName, AppendsVttUnlessItAlreadyEndsInIt)
{
    // The comparison is case-sensitive, so "Movie.VTT" gets a second ending. Another extension is
    // kept and not replaced: "movie.srt" becomes "movie.srt.vtt".
    const std::pair<QString, QString> cases[] = {
        {"movie", "movie.vtt"}, {"movie.vtt", "movie.vtt"}, {"movie.srt", "movie.srt.vtt"}, {"Movie.VTT", "Movie.VTT.vtt"}};
    for (const auto& [chosen, written] : cases)
        EXPECT_EQ(WebVttFileName(chosen), written) << chosen.toStdString();
}

TEST(WebVttTime, HoursMinutesSecondsAndMilliseconds)
{
    // Hours are written even when 0 and may grow past two digits: 362439017 ms is 100 h, 40 min
    // and 39.017 s. A negative time is written as zero.
    const std::pair<qint64, const char*> cases[] = {
        {0, "00:00:00.000"}, {1, "00:00:00.001"}, {59999, "00:00:59.999"}, {3600000, "01:00:00.000"},
        {362439017, "100:40:39.017"}, {-5, "00:00:00.000"},
    };
    for (const auto& [ms, text] : cases)
        EXPECT_EQ(WebVttTime(ms), QLatin1String(text)) << ms;
}

// Frames become times by the exact rate: at 25 fps frame 10 is 400 ms, and at 24000/1001 frame
// 86313 is 3599971.4 ms, written as 00:59:59.971. Blank text lines are left out because a blank
// line ends a cue, and ">" is escaped because an arrow in the text would be taken for the next
// cue's times.
TEST(WebVttBytes, CuesFromTheTimedCaptionsWithTheirTextMadeSafe)
{
    const struct {
        const char* name;
        QList<QByteArray> lines;
        FrameRate rate;
        QByteArray cues; // after the "WEBVTT" line and its blank line
        // Lines without both a start and an end.
        int leftOut = 0;
        // Lines that have both, but whose end is not after the start.
        int leftOutLength = 0;
    } cases[] = {
        {"nothing", {}, 25, ""},
        {"one cue", {"{25}{50}Hello"}, 25, "1\n00:00:01.000 --> 00:00:02.000\nHello\n\n"},
        {"numbered in list order, untimed and open ones left out",
         {"{}{}a", "{10}{20}b", "{30}{}c", "{Laughs}", "{50}{60}e"}, 25,
         "1\n00:00:00.400 --> 00:00:00.800\nb\n\n2\n00:00:02.000 --> 00:00:02.400\ne\n\n", 3},
        {"no cue may end at or before its start", {"{10}{10}a", "{20}{10}b", "{10}{11}c"}, 25,
         "1\n00:00:00.400 --> 00:00:00.440\nc\n\n", 0, 2},
        {"23.976: the exact rate", {"{86313}{86314}late"}, {24000, 1001},
         "1\n00:59:59.971 --> 01:00:00.013\nlate\n\n"},
        {"line breaks, empty and blank lines left out", {"{0}{25}one||  |two"}, 25,
         "1\n00:00:00.000 --> 00:00:01.000\none\ntwo\n\n"},
        {"a line of no-break spaces is no blank line", {"{0}{25}a|\xA0"}, 25,
         "1\n00:00:00.000 --> 00:00:01.000\na\n\xC2\xA0\n\n"},
        {"styles as tags", {"{0}{25}{y:i}slanted|{y:bu}both|{Y:i}rest|plain"}, 25,
         "1\n00:00:00.000 --> 00:00:01.000\n<i>slanted</i>\n<b><u>both</u></b>\n<i>rest</i>\n<i>plain</i>\n\n"},
        {"an arrow, tags and references in the text are text",
         {"{0}{25}a --> b|<i>not</i> &amp; x > y"}, 25,
         "1\n00:00:00.000 --> 00:00:01.000\na --&gt; b\n&lt;i&gt;not&lt;/i&gt; &amp;amp; x &gt; y\n\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const WebVttResult result = WebVttBytes(c.lines, c.rate, Latin1);
        EXPECT_EQ(result.bytes, "WEBVTT\n\n" + c.cues);
        EXPECT_EQ(result.leftOut, c.leftOut);
        EXPECT_EQ(result.leftOutLength, c.leftOutLength);
        // Each line is either written or in exactly one of the two counts. With five lines and
        // three left out, two cues remain, numbered 1 and 2 without gaps.
        EXPECT_EQ(result.written, int(c.lines.size()) - c.leftOut - c.leftOutLength);
    }
}

TEST(WebVttBytes, TextIsDecodedFromItsCharacterSetAndWrittenAsUtf8)
{
    // The single byte E9 is decoded to U+00E9 first and then written as C3 A9. Copying it
    // unchanged would put malformed UTF-8 into the file.
    const WebVttResult result = WebVttBytes({"{0}{25}caf\xE9"}, 25, Latin1);
    EXPECT_EQ(result.bytes, QByteArray("WEBVTT\n\n1\n00:00:00.000 --> 00:00:01.000\ncaf\xC3\xA9\n\n"));
}

// What is written reads back as the same captions, here and in ffmpeg.
TEST(WebVttBytes, TheReaderAndFfmpegTakeBackWhatWasWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Whole milliseconds are fine enough to find the frame again: at 23.976 fps frames lie about
    // 41.7 ms apart, so frame 1 is written as 42 ms and reads back as 1.007, which rounds to 1.
    // The cues are compared by position, so the lines stand in order of their start.
    const struct {
        const char* name;
        FrameRate rate;
        QList<QByteArray> lines;
    } cases[] = {
        {"23.976", {24000, 1001}, {"{1}{13}b", "{12}{24}a", "{100}{200}{y:i}c|d", "{479}{503}{Y:b}e|{y:i}f", "{86313}{86340}late"}},
        {"25", 25, {"{0}{1}a", "{7}{33}x --> y", "{250}{375}Tom & Jerry <3", "{999}{1000}\xCE\xB1"}},
        {"29.97", {30000, 1001}, {"{1}{59}{y:u}under", "{30}{31}a|b|c", "{107892}{107900}hour"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const WebVttResult written = WebVttBytes(c.lines, c.rate, Utf8);
        // If a line were left out here, the later comparisons would pair the wrong cues.
        ASSERT_EQ(written.written, c.lines.size());
        // Reading has to use the rate of writing, or the times would turn into other frames.
        const CueReadResult read = ReadWebVtt(written.bytes, {c.rate, {}, true});
        EXPECT_EQ(read.lines, c.lines);

        const QString path = dir.filePath(QStringLiteral("%1.vtt").arg(QLatin1String(c.name)));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(written.bytes), written.bytes.size());
        // The bytes have to be out of the buffer before ffmpeg opens the path.
        file.close();
        QString error;
        const auto cues = TestVideo::FfmpegCues({"-i", path}, &error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        // Equal sizes make the index below valid in both lists.
        ASSERT_EQ(cues.size(), size_t(c.lines.size()));
        for (size_t i = 0; i < cues.size(); ++i) {
            const auto fields = ReadFrames(c.lines[qsizetype(i)]);
            // Both the fields and their end are optional and are dereferenced below.
            ASSERT_TRUE(fields && fields->end);
            // Only the times are compared with ffmpeg's. The text is covered by the reader's check
            // above.
            EXPECT_EQ(cues[i].first, timing::FrameToMilliseconds(fields->start, c.rate)) << i;
            EXPECT_EQ(cues[i].second, timing::FrameToMilliseconds(*fields->end, c.rate)) << i;
        }
    }
}

} // namespace
