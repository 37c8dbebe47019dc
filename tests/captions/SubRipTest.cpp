// The SubRip export: which captions become cues, their times from the frames
// at the exact rate, the text as UTF-8 with the style codes as tags, and that
// ffmpeg reads the same cue times from the export as from the saved .sub.
#include "captions/CaptionFile.h"
#include "captions/SubRip.h"
#include "support/TestVideo.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace captions;
using timing::FrameRate;

namespace {

// Gives each byte the character of the same value, so no input fails to decode and the ASCII of
// the codes is unchanged. It serves both as the decoder handed to the export and to turn caption
// lines into strings for matching.
QString Latin1(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes);
}

// The comparison is case-sensitive and looks at the end of the whole path: "Movie.SRT" gets a
// second ending, and a folder called x.srt does not count. Another ending is kept, not replaced,
// so movie.sub becomes movie.sub.srt.
TEST(SubRipFileName, AppendsSrtUnlessItAlreadyEndsInIt)
{
    const std::pair<QString, QString> cases[] = {
        {"movie", "movie.srt"},         {"movie.srt", "movie.srt"},     {"movie.sub", "movie.sub.srt"},
        {"Movie.SRT", "Movie.SRT.srt"}, {"/a/x.srt/movie", "/a/x.srt/movie.srt"},
    };
    for (const auto& [chosen, written] : cases)
        EXPECT_EQ(SubRipFileName(chosen), written) << chosen.toStdString();
}

// Hours have at least two digits and grow when needed: 362439017 ms are 100 h (360000000), 40 min
// (2400000) and 39.017 s. A negative time is written as zero.
TEST(SubRipTime, HoursMinutesSecondsAndMilliseconds)
{
    const std::pair<qint64, const char*> cases[] = {
        {0, "00:00:00,000"},        {1, "00:00:00,001"},         {59999, "00:00:59,999"},
        {60000, "00:01:00,000"},    {3599971, "00:59:59,971"},   {3600000, "01:00:00,000"},
        {362439017, "100:40:39,017"}, {-5, "00:00:00,000"},
    };
    for (const auto& [ms, text] : cases)
        EXPECT_EQ(SubRipTime(ms), QLatin1String(text)) << ms;
}

// A caption needs a start and an end that are both plain numbers. In the mixed list only b and e
// have them, so 6 of 8 are left out, and the cue numbers run 1, 2 without gaps. At 24000/1001
// frame 12 lies at 500.5 ms and is written as 501, and frame 86313 at 3599971.375 ms as 59:59,971.
TEST(SubRipBytes, CuesFromTheTimedCaptionsOnly)
{
    // The expected bytes are the complete output: CR LF throughout, a blank line after the last
    // cue too, and nothing at all for an empty list. Because a blank line ends a cue, empty
    // caption lines have to go, and a {Y:} style is opened and closed again on every line it
    // covers.
    const struct {
        const char* name;
        QList<QByteArray> lines;
        FrameRate rate;
        QByteArray expected;
        int leftOut;
    } cases[] = {
        {"nothing", {}, 25, "", 0},
        {"one cue at 25", {"{25}{50}Hello"}, 25, "1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\n\r\n", 0},
        {"numbered in list order, untimed and open ones left out",
         {"{}{}a", "{10}{20}b", "{30}{}c", "{}{40}d", "{Laughs}", "{50}{60}e", "{x}{2}f", "{-5}{2}g"},
         25,
         "1\r\n00:00:00,400 --> 00:00:00,800\r\nb\r\n\r\n2\r\n00:00:02,000 --> 00:00:02,400\r\ne\r\n\r\n",
         6},
        {"23.976: the exact rate, a half millisecond rounds up",
         {"{12}{24}x", "{86313}{86314}late"},
         {24000, 1001},
         "1\r\n00:00:00,501 --> 00:00:01,001\r\nx\r\n\r\n2\r\n00:59:59,971 --> 01:00:00,013\r\nlate\r\n\r\n",
         0},
        {"line breaks", {"{0}{25}one|two|three"}, 25, "1\r\n00:00:00,000 --> 00:00:01,000\r\none\r\ntwo\r\nthree\r\n\r\n", 0},
        {"an empty line would end the cue", {"{0}{25}one||two|"}, 25,
         "1\r\n00:00:00,000 --> 00:00:01,000\r\none\r\ntwo\r\n\r\n", 0},
        {"line styles, either case, closed at the end of their line",
         {"{0}{25}{y:i}slanted|{y:B}bold|{y:u}under|plain"}, 25,
         "1\r\n00:00:00,000 --> 00:00:01,000\r\n<i>slanted</i>\r\n<b>bold</b>\r\n<u>under</u>\r\nplain\r\n\r\n", 0},
        {"several styles in one code and several codes", {"{0}{25}{y:bi}{c:$0000FF}both"}, 25,
         "1\r\n00:00:00,000 --> 00:00:01,000\r\n<i><b>both</b></i>\r\n\r\n", 0},
        {"a capital Y styles the rest of the caption", {"{0}{25}first|{Y:i}second|third"}, 25,
         "1\r\n00:00:00,000 --> 00:00:01,000\r\nfirst\r\n<i>second</i>\r\n<i>third</i>\r\n\r\n", 0},
        {"other codes at a line's start are dropped, braces later are text",
         {"{0}{25}{c:$0000FF}{f:Arial}red {y:i} here|{s:20}big"}, 25,
         "1\r\n00:00:00,000 --> 00:00:01,000\r\nred {y:i} here\r\nbig\r\n\r\n", 0},
        {"a style SubRip has no tag for is dropped", {"{0}{25}{y:s}struck"}, 25,
         "1\r\n00:00:00,000 --> 00:00:01,000\r\nstruck\r\n\r\n", 0},
        {"an unclosed brace is text", {"{0}{25}{y:i oops"}, 25,
         "1\r\n00:00:00,000 --> 00:00:01,000\r\n{y:i oops\r\n\r\n", 0},
    };
    const auto latin1 = [](const QByteArray& bytes) { return Latin1(bytes); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SubRipResult result = SubRipBytes(c.lines, c.rate, latin1);
        EXPECT_EQ(result.bytes, c.expected);
        EXPECT_EQ(result.leftOut, c.leftOut);
        // Every caption is either written or counted as left out, so none can go missing
        // unnoticed.
        EXPECT_EQ(result.written, int(c.lines.size()) - c.leftOut);
    }
}

TEST(SubRipBytes, TextIsDecodedFromItsCharacterSetAndWrittenAsUtf8)
{
    // In windows-1253 the bytes E1 E2 E3 are αβγ and C1 is capital Α, which in UTF-8 are CE B1, CE
    // B2, CE B3 and CE 91. The bar between them has to become a line break and not reach the
    // output.
    const QList<QByteArray> greek = {"{0}{25}\xE1\xE2\xE3|\xC1"}; // windows-1253
    // Which legacy code pages Qt can decode depends on how it was built, so the test stops here if
    // this one is unavailable.
    QStringDecoder decoder("windows-1253");
    ASSERT_TRUE(decoder.isValid());
    const SubRipResult result =
        SubRipBytes(greek, 25, [&](const QByteArray& bytes) { return decoder.decode(bytes); });
    EXPECT_EQ(result.bytes, QByteArray("1\r\n00:00:00,000 --> 00:00:01,000\r\n\xCE\xB1\xCE\xB2\xCE\xB3\r\n\xCE\x91\r\n\r\n"));
    EXPECT_FALSE(result.bytes.startsWith("\xEF\xBB\xBF"));
}

// Each list is written twice, as .sub and as .srt, and ffmpeg reads both. The cues are paired by
// position, so the lists keep their captions in order of start time; a new row has to do the same.
TEST(SubRipBytes, FfmpegReadsTheSameCueTimesFromTheExportAsFromTheSavedFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Each row holds exactly one untimed caption, which the check on leftOut relies on. At 59.94
    // frame 30 falls on 500.5 ms and frame 90 on 1501.5 ms; at 25 every frame is a whole 40 ms and
    // nothing is rounded.
    const struct {
        const char* name;
        FrameRate rate;
        QList<QByteArray> lines;
    } cases[] = {
        // Frames whose times fall on half milliseconds, and just either side of one.
        {"23.976", {24000, 1001}, {"{1}{13}b", "{12}{24}a", "{100}{200}{y:i}c|d", "{}{}x", "{479}{503}e", "{901}{960}f"}},
        {"25", 25, {"{0}{1}a", "{7}{33}b", "{250}{375}c", "{}{}x", "{999}{1000}d"}},
        {"59.94", {60000, 1001}, {"{1}{59}b", "{30}{31}a", "{90}{150}c", "{}{}x", "{630}{990}d"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString sub = dir.filePath(QStringLiteral("%1.sub").arg(QLatin1String(c.name)));
        const QString srt = dir.filePath(QStringLiteral("%1.srt").arg(QLatin1String(c.name)));
        ASSERT_TRUE(WriteSubtitleFile(sub, c.lines, int(c.lines.size()), c.rate).ok);
        const SubRipResult exported = SubRipBytes(c.lines, c.rate, Latin1);
        ASSERT_TRUE(WriteFileSafely(srt, exported.bytes).ok);
        EXPECT_EQ(exported.leftOut, 1);

        QString error;
        // The header line names the rate; ffmpeg reads it from there.
        const auto fromSub = TestVideo::FfmpegCues({"-i", sub}, &error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        const auto fromSrt = TestVideo::FfmpegCues({"-i", srt}, &error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        // The sizes are asserted, not just expected, because the loop below indexes both lists
        // with one counter.
        ASSERT_EQ(fromSrt.size(), size_t(exported.written));
        ASSERT_EQ(fromSub.size(), fromSrt.size());
        for (size_t i = 0; i < fromSub.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "cue " << i + 1);
            // Starts must match to the millisecond; only ends get the tolerance. Take {12}{24} at
            // 23.976: the start of 500.5 rounds to 501, the length of 500.5 also to 501, and their
            // sum is 1002, while frame 24 itself is at 1001.
            EXPECT_EQ(fromSub[i].first, fromSrt[i].first);
            // ffmpeg ends a MicroDVD cue at its rounded start plus its rounded
            // length, which can lie a millisecond from the rounded end frame.
            EXPECT_LE(std::abs(fromSub[i].second - fromSrt[i].second), 1);
        }

        // And both are each caption's frames divided by the exact rate.
        size_t cue = 0;
        // The agreement above would also hold if both files were wrong in the same way, so the
        // times are checked against the frames as well. The cue counter moves only for captions
        // with two numbers, which skips {}{}x just as the export does.
        for (const QByteArray& line : c.lines) {
            const QRegularExpressionMatch m = QRegularExpression("^\\{(\\d+)\\}\\{(\\d+)\\}").match(Latin1(line));
            if (!m.hasMatch())
                continue;
            // Keeps the two lookups below inside the list if fewer cues came back than the
            // captions ask for.
            ASSERT_LT(cue, fromSrt.size());
            EXPECT_EQ(fromSrt[cue].first, timing::FrameToMilliseconds(m.captured(1).toLongLong(), c.rate)) << line.constData();
            EXPECT_EQ(fromSrt[cue].second, timing::FrameToMilliseconds(m.captured(2).toLongLong(), c.rate)) << line.constData();
            ++cue;
        }
    }
}

// Three decimals in the header are 23.976, a millionth off 24000/1001: 3.6 ms
// after an hour. Told the exact rate, ffmpeg agrees with the export there too.
TEST(SubRipBytes, AnHourInTheExportKeepsToTheExactRate)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Frame 86313 is just under an hour at 23.976, and 215784 just under an hour at 59.94 and
    // about two and a half hours at 23.976, far enough for a small error in the rate to show as
    // whole milliseconds.
    const QList<QByteArray> lines = {"{86313}{86340}late", "{215784}{215800}later"};
    for (const FrameRate rate : {FrameRate(24000, 1001), FrameRate(30000, 1001), FrameRate(60000, 1001)}) {
        SCOPED_TRACE(testing::Message() << rate.num << "/" << rate.den);
        // The file without its header, so that ffmpeg takes the rate it is told.
        const QString sub = dir.filePath("bare.sub");
        // The 14 bytes cut off are the header line: {1}{1} takes 6, a rate such as 23.976 takes 6
        // and the line end 2. This fits rates with two digits before the point; one of 100 or more
        // would make the header longer and leave part of it in the file.
        ASSERT_TRUE(WriteFileSafely(sub, SubtitleFileBytes(lines, int(lines.size()), rate).mid(14)).ok);
        const QString srt = dir.filePath("late.srt");
        ASSERT_TRUE(WriteFileSafely(srt, SubRipBytes(lines, rate, Latin1).bytes).ok);
        QString error;
        // In ffmpeg, options apply to the input that follows them, so the format and the rate have
        // to stand before -i. The rate goes in as a fraction, since a decimal would bring back the
        // error this test avoids.
        const auto fromSub = TestVideo::FfmpegCues(
            {"-f", "microdvd", "-subfps", QStringLiteral("%1/%2").arg(rate.num).arg(rate.den), "-i", sub}, &error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        const auto fromSrt = TestVideo::FfmpegCues({"-i", srt}, &error);
        // Both sizes are fixed at two before the loop indexes the lists.
        ASSERT_EQ(fromSrt.size(), 2u);
        ASSERT_EQ(fromSub.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(fromSub[i].first, fromSrt[i].first);
            EXPECT_LE(std::abs(fromSub[i].second - fromSrt[i].second), 1); // see above
        }
    }
}

} // namespace
