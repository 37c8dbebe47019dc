// Subtitle files as subtitlers are handed them, read at 23.976 and 25 fps,
// saved as MicroDVD and played back by ffmpeg: every cue starts and ends
// within half a frame of the original, with its text, line breaks and
// styles as caption codes.
#include "captions/CaptionFile.h"
#include "captions/CaptionLine.h"
#include "captions/ReadCaptions.h"
#include "support/TestVideo.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace captions;
using timing::FrameRate;

namespace {

// `text` as UTF-16 LE with its byte-order mark.
QByteArray Utf16LE(const QByteArray& utf8)
{
    QByteArray bytes("\xFF\xFE");
    // Goes by UTF-16 code unit, low byte first, so U+00BF becomes BF 00. The zero high bytes are
    // appended as single chars, since as a C string they would add nothing.
    for (const QChar c : QString::fromUtf8(utf8))
        bytes.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    return bytes;
}

// The literal is split after \xBF because a hex escape takes in all hex digits that follow, and
// the D of the next word is one. The cues mix HTML-like tags with an {\an8} override, as SubRip
// files in use do.
const QByteArray kSubRip = "1\r\n"
                           "00:00:01,234 --> 00:00:03,456\r\n"
                           "<i>\xC2\xBF" "D\xC3\xB3nde est\xC3\xA1s?</i>\r\n"
                           "\r\n"
                           "2\r\n"
                           "00:00:04,000 --> 00:00:06,500\r\n"
                           "- Aqu\xC3\xAD, en el caf\xC3\xA9.\r\n"
                           "- <font color=\"#ffff00\">\xC2\xA1Ya voy!</font>\r\n"
                           "\r\n"
                           "3\r\n"
                           "00:10:00,020 --> 00:10:02,980\r\n"
                           "{\\an8}<b>EL NI\xC3\x91O</b>\r\n"
                           "\r\n"
                           "4\r\n"
                           "01:02:03,450 --> 01:02:05,010\r\n"
                           "Fin.\r\n"
                           "\r\n";
// Italic and bold over a whole line become {y:i} and {y:b}; the font colour and the {\an8}
// position leave nothing behind, and a line break becomes "|".
const QList<QByteArray> kSubRipTexts = {"{y:i}\xC2\xBF" "D\xC3\xB3nde est\xC3\xA1s?",
                                        "- Aqu\xC3\xAD, en el caf\xC3\xA9.|- \xC2\xA1Ya voy!", "{y:b}EL NI\xC3\x91O",
                                        "Fin."};
// Start and end in milliseconds: 01:02:03,450 is 3600000 + 120000 + 3450 = 3723450.
const std::vector<std::pair<qint64, qint64>> kSubRipTimes = {
    {1234, 3456}, {4000, 6500}, {600020, 602980}, {3723450, 3725010}};

// The same in windows-1252.
QByteArray Windows1252(const QByteArray& utf8)
{
    // Holds only while kSubRip keeps to characters that Latin-1 has. A curly quote or a euro sign
    // is in windows-1252 but not in Latin-1, and toLatin1 would lose it.
    return QString::fromUtf8(utf8).toLatin1(); // these letters are the same in Latin-1
}

// Four cues among blocks that are not cues: the header lines, a STYLE block and two NOTEs. Times
// come with and without hours, and two cues have an identifier line that must not end up in the
// text.
const QByteArray kWebVtt = "WEBVTT - Episode 4\n"
                           "Kind: captions\n"
                           "Language: en\n"
                           "\n"
                           "STYLE\n"
                           "::cue(.loud) { font-weight: bold }\n"
                           "\n"
                           "NOTE The speakers are tagged as voices.\n"
                           "\n"
                           "intro-1\n"
                           "00:01.500 --> 00:04.250 align:start position:10%\n"
                           "<v Anna>Did you hear that?\n"
                           "\n"
                           "intro-2\n"
                           "00:05.000 --> 00:07.125 line:0 size:80%\n"
                           "<v.loud Ben><i>Quiet!</i>\n"
                           "<i>Someone's there.</i>\n"
                           "\n"
                           "00:01:10.010 --> 00:01:12.990\n"
                           "Tom &amp; Jerry &lt;3\n"
                           "\n"
                           "NOTE\n"
                           "the end\n"
                           "\n"
                           "01:00:00.000 --> 01:00:02.000 align:end\n"
                           "<c.yellow>The</c> <b>end</b>\n";
// Both lines of the second cue are italic, so one {Y:i} with a capital Y stands for the whole
// caption. Bold on just the word "end" gives no code, nor does the bold that the STYLE block gives
// the class "loud"; entities are decoded.
const QList<QByteArray> kWebVttTexts = {"Did you hear that?", "{Y:i}Quiet!|Someone's there.", "Tom & Jerry <3",
                                        "The end"};
const std::vector<std::pair<qint64, qint64>> kWebVttTimes = {
    {1500, 4250}, {5000, 7125}, {70010, 72990}, {3600000, 3602000}};

// Six event lines but five cues, as the Comment line is not shown. Text is the tenth field and may
// itself hold commas, as "Well, well, well." does, so splitting at each comma would cut it short.
const QByteArray kSubStation =
    "\xEF\xBB\xBF[Script Info]\r\n"
    "; Script for a test\r\n"
    "Title: Episode 4\r\n"
    "ScriptType: v4.00+\r\n"
    "WrapStyle: 0\r\n"
    "PlayResX: 1920\r\n"
    "PlayResY: 1080\r\n"
    "\r\n"
    "[V4+ Styles]\r\n"
    "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, Italic, "
    "Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, "
    "MarginV, Encoding\r\n"
    "Style: Default,Arial,64,&H00FFFFFF,&H000000FF,&H00000000,&H80000000,0,0,0,0,100,100,0,0,1,3,1,2,40,40,40,1\r\n"
    "Style: Flashback,Arial,64,&H00E0E0E0,&H000000FF,&H00000000,&H80000000,0,-1,0,0,100,100,0,0,1,3,1,2,40,40,40,1\r\n"
    "Style: Sign,Arial,72,&H0000FFFF,&H000000FF,&H00000000,&H00000000,-1,0,0,0,100,100,0,0,1,3,0,8,40,40,40,1\r\n"
    "\r\n"
    "[Events]\r\n"
    "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n"
    "Dialogue: 0,0:00:02.00,0:00:04.50,Default,Anna,0,0,0,,Well, well, well.\\NLook who's here.\r\n"
    "Comment: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,check this line\r\n"
    "Dialogue: 0,0:00:05.12,0:00:07.88,Flashback,Ben,0,0,0,,Years ago...\r\n"
    "Dialogue: 1,0:00:05.12,0:00:07.88,Sign,,0,0,0,,{\\pos(960,80)\\fad(200,200)}CAF\xC3\x89 LUNA\r\n"
    "Dialogue: 0,0:12:34.56,0:12:37.01,Default,Anna,0,0,0,,{\\i1}Not{\\i0} now, {\\b1}Ben{\\b0}.\r\n"
    "Dialogue: 0,1:00:00.99,1:00:03.00,Default,,0,0,0,,{\\i1}The end.\r\n";
// The second and third cues get their codes from their styles, where -1 in the Italic or Bold
// column means on. Overrides around single words are dropped, while {\i1} ahead of the whole text
// becomes {y:i}.
const QList<QByteArray> kSubStationTexts = {"Well, well, well.|Look who's here.", "{y:i}Years ago...",
                                            "{y:b}CAF\xC3\x89 LUNA", "Not now, Ben.", "{y:i}The end."};
// ASS times have hundredths, so 0:12:34.56 is 754560. Two cues share the same times and are
// expected in file order.
const std::vector<std::pair<qint64, qint64>> kSubStationTimes = {
    {2000, 4500}, {5120, 7880}, {5120, 7880}, {754560, 757010}, {3600990, 3603000}};

struct Fixture {
    const char* name;
    const char* fileName;
    QByteArray bytes;
    // Left empty for the legacy file, whose text is checked against kSubRipTexts after decoding.
    QList<QByteArray> texts;
    std::vector<std::pair<qint64, qint64>> times;
    const char* charset = nullptr; // what ffmpeg must be told a legacy file is in
    bool ffmpegReads = true;       // ffmpeg 5.1 reads no WebVTT file with a STYLE block
};

TEST(SubtitleFormats, CuesKeepTheirTimesWithinHalfAFrameThroughASavedMicroDvdFile)
{
    // The windows-1252 fixture is SubRip under a .sub name, the extension this test also gives its
    // MicroDVD file, so the name alone cannot tell the format.
    const Fixture fixtures[] = {
        {"SubRip in UTF-8", "episode.srt", kSubRip, kSubRipTexts, kSubRipTimes},
        {"SubRip in UTF-8 with a byte-order mark", "episode.srt", "\xEF\xBB\xBF" + kSubRip, kSubRipTexts, kSubRipTimes},
        {"SubRip in UTF-16 LE", "episode.srt", Utf16LE(kSubRip), kSubRipTexts, kSubRipTimes},
        {"SubRip in windows-1252, named .sub", "episode.sub", Windows1252(kSubRip), {}, kSubRipTimes, "CP1252"},
        {"WebVTT with cue settings and identifiers", "episode.vtt", kWebVtt, kWebVttTexts, kWebVttTimes, nullptr, false},
        {"ASS with styles and override tags", "episode.ass", kSubStation, kSubStationTexts, kSubStationTimes},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.name);
        QStringList charset;
        // ffmpeg applies an option to the input named after it, so these must come before "-i".
        if (f.charset)
            charset << QStringLiteral("-sub_charenc") << QLatin1String(f.charset);
        const QString original = dir.filePath(QLatin1String(f.fileName));
        {
            // The inner scope closes the file, which writes out its buffer before ffmpeg opens it.
            // Truncate matters because three fixtures reuse the name episode.srt.
            QFile file(original);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(file.write(f.bytes), f.bytes.size());
        }
        // The fixture's times are what ffmpeg plays it at.
        QString error;
        if (f.ffmpegReads)
            ASSERT_EQ(TestVideo::FfmpegCues(charset + QStringList{"-i", original}, &error), f.times) << error.toStdString();

        for (const FrameRate rate : {FrameRate(24000, 1001), FrameRate(25)}) {
            SCOPED_TRACE(testing::Message() << rate.num << "/" << rate.den);
            const CaptionsRead read = ReadCaptionBytes(f.bytes, original, rate, "windows-1252");
            ASSERT_TRUE(read.ok) << read.error.toStdString();
            // Nothing may be dropped, and the ASS Comment line may not be counted as a cue left
            // out.
            EXPECT_EQ(read.read, int(f.times.size()));
            EXPECT_EQ(read.leftOutEmpty, 0);
            EXPECT_EQ(read.leftOutTiming, 0);
            // Must stop the test on a mismatch, since the loop below indexes the fixture's times
            // and texts by caption row.
            ASSERT_EQ(read.lines.size(), qsizetype(f.times.size()));

            // Length of a frame in milliseconds: 40 at 25 fps, about 41.71 at 24000/1001.
            const double frameMs = 1000.0 * rate.den / rate.num;
            for (qsizetype i = 0; i < read.lines.size(); ++i) {
                SCOPED_TRACE(read.lines[i].constData());
                const auto fields = ReadFrames(read.lines[i]);
                ASSERT_TRUE(fields && fields->end);
                // Half a frame is met only by going to the nearest frame. At 25 fps 1234 ms is
                // frame 30.85: frame 31 is at 1240, 6 ms off, but cutting down to 30 gives 1200,
                // 34 ms off and beyond the 20 allowed.
                EXPECT_LE(std::abs(fields->start * frameMs - f.times[i].first), frameMs / 2);
                EXPECT_LE(std::abs(*fields->end * frameMs - f.times[i].second), frameMs / 2);
                // fields->text is the offset in the line at which the text starts, after the two
                // frame fields.
                const QByteArray text = read.lines[i].mid(fields->text);
                if (f.texts.isEmpty()) // the legacy file: its own bytes
                    EXPECT_EQ(QString::fromLatin1(text), QString::fromUtf8(kSubRipTexts[i]));
                else
                    EXPECT_EQ(text, f.texts[i]);
            }

            const QString saved = dir.filePath(QStringLiteral("saved.sub"));
            ASSERT_TRUE(WriteSubtitleFile(saved, read.lines, int(read.lines.size()), rate).ok);
            // The charset is passed again because the captions were saved with the bytes they were
            // read with, so the legacy fixture's file is still windows-1252.
            const auto played = TestVideo::FfmpegCues(charset + QStringList{"-i", saved}, &error);
            ASSERT_TRUE(error.isEmpty()) << error.toStdString();
            ASSERT_EQ(played.size(), f.times.size());
            // Besides half a frame: ffmpeg's own rounding to the millisecond,
            // and the header's three decimals (23.976 runs a millionth fast).
            const double headerDrift = std::abs(timing::RateText(rate).toDouble() / rate.Value() - 1);
            for (size_t i = 0; i < played.size(); ++i) {
                SCOPED_TRACE(testing::Message() << "cue " << i + 1);
                // The allowance for drift grows with the time: at 3723450 ms a millionth is about
                // 3.7 ms, more than the rounding, while for the first cue it is next to nothing.
                // At 25 fps the header is exact and the drift is zero.
                EXPECT_LE(std::abs(played[i].first - f.times[i].first), frameMs / 2 + 1 + f.times[i].first * headerDrift);
                EXPECT_LE(std::abs(played[i].second - f.times[i].second), frameMs / 2 + 1 + f.times[i].second * headerDrift);
            }
        }
    }
}

} // namespace
