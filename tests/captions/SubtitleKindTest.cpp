// Telling a subtitle file's kind by its content and its name, and reading a
// file's bytes as what they are: decoded, refused when no text or of a kind
// that is not read, plain text and MicroDVD as the text loader reads them.
#include "captions/CaptionFile.h"
#include "captions/ReadCaptions.h"
#include "i18n/OwnTexts.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace captions;

namespace {

// A byte string that may hold NUL bytes.
template <std::size_t N>
QByteArray Bytes(const char (&literal)[N])
{
    // N counts the terminating NUL that the compiler adds to a literal, so N - 1 is the length of
    // the bytes written out. Building from a plain char pointer would stop at the first NUL:
    // "\0\0\x01\xBA\x44" would give an empty array instead of its five bytes.
    return QByteArray(literal, N - 1);
}

// `text` (ASCII) as UTF-16 LE with its byte-order mark.
QByteArray Utf16LE(const QString& text)
{
    // The mark holds no NUL byte, so the constructor that reads up to a NUL takes both of its
    // bytes.
    QByteArray bytes("\xFF\xFE");
    // Each 16-bit unit goes out low byte first, which is what makes it little-endian: "1" becomes
    // 31 00 and "é" (U+00E9) becomes E9 00.
    for (const QChar c : text)
        bytes.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    return bytes;
}

// One good cue from 1 s to 2 s, frames 25 to 50 at 25 fps. It ends in a blank line, so a case can
// put another cue directly after it.
const QByteArray kSubRip = "1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\n\r\n";
// The times have two decimals and are joined by a comma with no arrow, which sets these cues apart
// from SubRip. The same bytes serve the tests that tell the kind and the one that refuses it.
const QByteArray kSubViewer = "[INFORMATION]\r\n[TITLE]A film\r\n[END INFORMATION]\r\n[SUBTITLE]\r\n"
                              "00:00:01.00,00:00:02.00\r\nHello[br]there\r\n\r\n";

// Content is judged without any name. A lone arrow in a sentence is not enough for SubRip, since
// "He said --> go" has no times around it, while a broken first cue ("->") does not hide the good
// second one. A signature has to end where its word ends: "WEBVTT" followed by a tab counts,
// "WEBVTTX" does not.
TEST(KindOfContent, TheFirstLinesTell)
{
    const struct {
        const char* name;
        QByteArray text;
        SubtitleKind kind;
    } cases[] = {
        {"empty", "", SubtitleKind::PlainText},
        {"a transcript", "Hello\r\nWorld\r\n", SubtitleKind::PlainText},
        {"a transcript with an arrow", "He said --> go\r\nThen 10:00\r\n", SubtitleKind::PlainText},
        {"MicroDVD with its header", "{1}{1}25.000\r\n{10}{20}a\r\n", SubtitleKind::MicroDvd},
        {"MicroDVD untimed", "{}{}a\r\n{}{}b", SubtitleKind::MicroDvd},
        {"braces that are no fields", "{Laughs} Hi\r\n", SubtitleKind::PlainText},
        {"SubRip", kSubRip, SubtitleKind::SubRip},
        {"SubRip after blank lines and a title", "\r\n\r\nA film\r\n\r\n" + kSubRip, SubtitleKind::SubRip},
        {"SubRip whose first cue is broken", "1\n00:00:01,000 -> 2\nA\n\n2\n00:00:03,000 --> 00:00:04,000\nB",
         SubtitleKind::SubRip},
        {"WebVTT", "WEBVTT\n\n00:01.000 --> 00:02.000\nA", SubtitleKind::WebVtt},
        {"WebVTT with a header text", "WEBVTT\tFilm\n\n", SubtitleKind::WebVtt},
        {"not quite WebVTT", "WEBVTTX\nHello", SubtitleKind::PlainText},
        {"ASS", "[Script Info]\r\nScriptType: v4.00+\r\n", SubtitleKind::SubStation},
        {"a section in other capitals", "[script info]\n", SubtitleKind::SubStation},
        {"events first", "[Events]\nDialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,A", SubtitleKind::SubStation},
        {"SubViewer 2", kSubViewer, SubtitleKind::SubViewer},
        {"SubViewer 1", "[TITLE]\r\nA film\r\n[AUTHOR]\r\n\r\n**START SCRIPT**\r\n[00:00:01]\r\nHello\r\n",
         SubtitleKind::SubViewer},
        {"SubViewer cues only", "00:00:01.00,00:00:02.00\r\nHello\r\n", SubtitleKind::SubViewer},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KindOfContent(c.text), c.kind) << c.name;
}

TEST(KindOfName, TheExtensionWhateverItsCase)
{
    // An extension that belongs to no known kind gives nullopt, which differs from .txt, a name
    // that does say plain text. In "/a/b.srt/film" the dot belongs to the directory, so the file
    // has no extension.
    const std::pair<const char*, std::optional<SubtitleKind>> cases[] = {
        {"/a/film.txt", SubtitleKind::PlainText}, {"film.SUB", SubtitleKind::MicroDvd},
        {"film.srt", SubtitleKind::SubRip},       {"film.VTT", SubtitleKind::WebVtt},
        {"film.ass", SubtitleKind::SubStation},   {"film.Ssa", SubtitleKind::SubStation},
        {"film.avi", std::nullopt},               {"film", std::nullopt},
        {"/a/b.srt/film", std::nullopt},
    };
    for (const auto& [name, kind] : cases)
        EXPECT_EQ(KindOfName(QString::fromUtf8(name)), kind) << name;
}

TEST(KindOfFile, TheContentFirstThenTheName)
{
    // Content that shows a format wins over the name. When it shows none, the names .srt, .vtt and
    // .ass still decide, but .sub does not: "Hello" in film.sub is plain text, although KindOfName
    // alone gives MicroDvd for that name.
    const struct {
        const char* name;
        QByteArray text;
        SubtitleKind kind;
    } cases[] = {
        {"film.sub", kSubRip, SubtitleKind::SubRip},
        {"film.sub", kSubViewer, SubtitleKind::SubViewer},
        {"film.txt", kSubRip, SubtitleKind::SubRip},
        {"film.srt", "WEBVTT\n\n00:01.000 --> 00:02.000\nA", SubtitleKind::WebVtt},
        {"film.sub", "{1}{1}25.000\r\n{10}{20}a", SubtitleKind::MicroDvd},
        // A timed format's name with content that says nothing: its reader says why.
        {"film.srt", "Hello\r\n", SubtitleKind::SubRip},
        {"film.vtt", "", SubtitleKind::WebVtt},
        {"film.ass", "Hello\r\n", SubtitleKind::SubStation},
        {"film.sub", "Hello\r\n", SubtitleKind::PlainText},
        {"film.txt", "Hello\r\n", SubtitleKind::PlainText},
        {"film", "Hello\r\n", SubtitleKind::PlainText},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KindOfFile(QString::fromUtf8(c.name), c.text), c.kind) << c.name << " " << c.text.constData();
}

// These cases run the whole path from raw bytes to caption lines: decoding, telling the kind, then
// reading cues into MicroDVD frames. At 25 fps the cue from 1 s to 2 s becomes {25}{50}.
TEST(ReadCaptionBytes, EachKindByItsReaderInItsEncoding)
{
    const struct {
        const char* name;
        const char* path;
        QByteArray bytes;
        SubtitleKind kind;
        // The encoding the file came in. Pure ASCII is reported as Legacy, because nothing in its
        // bytes tells it from a legacy code page.
        FileEncoding encoding;
        // Whether the resulting lines are UTF-8, not whether the file was: a UTF-16 file also
        // gives true, since it is converted on the way in.
        bool utf8;
        QList<QByteArray> lines;
        int leftOutEmpty = 0;
        // Counts cues refused for their times, as in the first case, whose second cue ends at 2 s
        // but starts at 3 s.
        int leftOutTiming = 0;
    } cases[] = {
        {"a .sub that is SubRip", "/f/film.sub", kSubRip + "2\r\n00:00:03,000 --> 00:00:02,000\r\nx\r\n",
         SubtitleKind::SubRip, FileEncoding::Legacy, false, {"{25}{50}Hello"}, 0, 1},
        {"SubRip in windows-1252", "/f/film.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nCaf\xE9\r\n",
         SubtitleKind::SubRip, FileEncoding::Legacy, false, {"{25}{50}Caf\xE9"}},
        {"SubRip in UTF-8 with a mark", "/f/film.srt", "\xEF\xBB\xBF" "1\r\n00:00:01,000 --> 00:00:02,000\r\nCaf\xC3\xA9\r\n",
         SubtitleKind::SubRip, FileEncoding::Utf8Mark, true, {"{25}{50}Caf\xC3\xA9"}},
        {"SubRip in UTF-16 LE", "/f/film.srt",
         Utf16LE(QStringLiteral("1\r\n00:00:01,000 --> 00:00:02,000\r\n<i>Caf\u00E9</i>\r\n\r\n2\r\n"
                                "00:00:03,000 --> 00:00:04,000\r\n\r\n")),
         SubtitleKind::SubRip, FileEncoding::Utf16LE, true, {"{25}{50}{y:i}Caf\xC3\xA9"}, 1, 0},
        {"WebVTT", "/f/film.vtt", "WEBVTT\n\n00:01.000 --> 00:02.000\nCaf&#233;", SubtitleKind::WebVtt,
         FileEncoding::Legacy, false, {"{25}{50}Caf&#233;"}},
        {"WebVTT in UTF-8", "/f/film.vtt", "WEBVTT\n\n00:01.000 --> 00:02.000\n\xC3\xA9 &#233;", SubtitleKind::WebVtt,
         FileEncoding::Utf8, true, {"{25}{50}\xC3\xA9 \xC3\xA9"}},
        {"ASS", "/f/film.ass", "[Events]\nDialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,{\\i1}A\\NB\n",
         SubtitleKind::SubStation, FileEncoding::Legacy, false, {"{25}{50}{Y:i}A|B"}},
        {"a transcript in UTF-16 LE", "/f/film.txt", Utf16LE(QStringLiteral("Caf\u00E9\r\nBar\r\n")),
         SubtitleKind::PlainText, FileEncoding::Utf16LE, true, {"{}{}Caf\xC3\xA9", "{}{}Bar"}},
        {"MicroDVD in UTF-16 BE", "/f/film.sub", Bytes("\xFE\xFF\0{\0" "1\0}\0{\0" "2\0}\0x"),
         SubtitleKind::MicroDvd, FileEncoding::Utf16BE, true, {"{1}{2}x"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The 25 is the frame rate that turns times into frames, and windows-1252 is the working
        // character set for files that are not Unicode.
        const CaptionsRead read = ReadCaptionBytes(c.bytes, QString::fromUtf8(c.path), 25, "windows-1252");
        // A failed read leaves nothing worth comparing. An ASSERT leaves the whole test, so the
        // cases after a failed one do not run.
        ASSERT_TRUE(read.ok) << read.error.toStdString();
        EXPECT_EQ(read.kind, c.kind);
        EXPECT_EQ(read.encoding, c.encoding);
        EXPECT_EQ(read.utf8, c.utf8);
        EXPECT_EQ(read.lines, c.lines);
        // The read count covers cues converted from a timed format. Plain text and MicroDVD lines
        // leave it at 0, so the two-line transcript expects 0 and not 2.
        const bool timed = c.kind != SubtitleKind::PlainText && c.kind != SubtitleKind::MicroDvd;
        EXPECT_EQ(read.read, timed ? c.lines.size() : 0);
        EXPECT_EQ(read.leftOutEmpty, c.leftOutEmpty);
        EXPECT_EQ(read.leftOutTiming, c.leftOutTiming);
    }
}

TEST(ReadCaptionBytes, RefusesWhatItCannotReadNamingIt)
{
    const struct {
        const char* name;
        QByteArray bytes;
        // Built from the same text table as the program's message, so rewording that message does
        // not break the test.
        QString error;
    } cases[] = {
        {"a .sub that is SubViewer", kSubViewer,
         i18n::OwnText(i18n::OwnKey::UnreadableSubtitleFormat).arg(QStringLiteral("/f/film.sub"), QStringLiteral("SubViewer"))},
        {"binary data", Bytes("\0\0\x01\xBA\x44"), i18n::OwnText(i18n::OwnKey::NotTextFile).arg(QStringLiteral("/f/film.sub"))},
        {"UTF-16 without its mark", Bytes("1\0\r\0\n\0"), i18n::OwnText(i18n::OwnKey::NotTextFile).arg(QStringLiteral("/f/film.sub"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The name is .sub in each case, so the different outcomes come from the bytes alone.
        // UTF-16 without its mark is refused for its NUL bytes.
        const CaptionsRead read = ReadCaptionBytes(c.bytes, QStringLiteral("/f/film.sub"), 25, "windows-1252");
        EXPECT_FALSE(read.ok);
        EXPECT_EQ(read.error, c.error);
        // The comparison above has the same template on both sides, so it would still pass if that
        // template lost its place for the path. This check would not.
        EXPECT_TRUE(read.error.contains(QLatin1String("/f/film.sub")));
        EXPECT_TRUE(read.lines.isEmpty());
    }
}

// A legacy file's syntax steps over the working character set's double-byte
// characters; a UTF-8 file's does not need to.
TEST(ReadCaptionBytes, TheWorkingCharacterSetStepsALegacyFile)
{
    // The bytes 83 5C are one Shift JIS character whose second byte equals a backslash. Read byte
    // by byte, that backslash and the N after it form the ASS line break.
    const QByteArray file = "[Events]\nDialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,\x83\x5CNB\n";
    // Stepping over the whole character leaves its second byte and the N untouched.
    EXPECT_EQ(ReadCaptionBytes(file, "a.ass", 25, "Shift_JIS").lines, QList<QByteArray>{"{25}{50}\x83\x5CNB"});
    // Here 83 is a character by itself, so 5C 4E is a real \N and becomes the "|" between two
    // lines.
    EXPECT_EQ(ReadCaptionBytes(file, "a.ass", 25, "windows-1252").lines, QList<QByteArray>{"{25}{50}\x83|B"});
}

// Plain text and MicroDVD read as the text loader reads the same file.
TEST(ReadCaptionBytes, TextAndMicroDvdAsTheTextLoaderReadsThem)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Together these cover blank lines and spaces, a frame rate header, a UTF-8 mark, a legacy
    // accent and an empty file.
    const QByteArray files[] = {
        "Hello\r\n\r\n  World  \r\n",
        "{1}{1}23.976\r\n{10}{60}{y:i}Hi\r\n{}{}There\r\n",
        "\xEF\xBB\xBF{1}{1}25.000\r\n{1}{2}\xCE\xB1",
        "caf\xE9\r\n{Laughs}\r\n",
        "",
    };
    for (const QByteArray& bytes : files) {
        // The bytes are traced as hex because some are not printable text.
        SCOPED_TRACE(bytes.toHex().constData());
        const QString path = dir.filePath("film.sub");
        QFile file(path);
        // The same path is reused, so Truncate keeps the tail of a longer earlier file out of this
        // one. Without the Text flag the CR LF pairs are written exactly as given.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
        // Closing flushes the buffered bytes before the loader opens the path.
        file.close();
        const LoadResult loaded = LoadCaptionFile(path);
        const CaptionsRead read = ReadCaptionBytes(bytes, path, 25, "windows-1252");
        ASSERT_TRUE(loaded.ok && read.ok);
        // The two readers are held to each other and not to fixed values, so a change in how one
        // treats blank lines, marks or headers has to be made in both.
        EXPECT_EQ(read.lines, loaded.lines);
        EXPECT_EQ(read.utf8, loaded.utf8);
        EXPECT_EQ(read.headerFps, loaded.headerFps);
    }
}

} // namespace
