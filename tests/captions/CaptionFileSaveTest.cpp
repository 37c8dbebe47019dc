// Writing subtitle files: the name rule, the bytes written, how many lines go
// out, failures that must leave the old file alone, and that the result loads
// back here and reads in another subtitle reader at the header's frame rate.
#include "captions/CaptionFile.h"

#include "captions/SubRip.h"
#include "captions/WebVtt.h"
#include "i18n/OwnTexts.h"
#include "support/ScopedLanguage.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace captions;

namespace {

// An unreadable file comes back as a marker text, so a comparison fails visibly instead of passing
// for an empty file.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll();
}

TEST(SubtitleFileName, AppendsSubUnlessItAlreadyEndsInIt)
{
    // The test for ".sub" is case-sensitive and looks at the end of the whole path: "Movie.SUB"
    // gains a second suffix, and a folder called "x.sub" does not count.
    const std::pair<QString, QString> cases[] = {
        {"movie", "movie.sub"},
        {"movie.sub", "movie.sub"},
        {"movie.txt", "movie.txt.sub"},
        {"Movie.SUB", "Movie.SUB.sub"},
        {"Movie.Sub", "Movie.Sub.sub"},
        {"/home/a/subs.d/movie", "/home/a/subs.d/movie.sub"},
        {"/home/a/x.sub/movie", "/home/a/x.sub/movie.sub"},
    };
    for (const auto& [chosen, written] : cases)
        EXPECT_EQ(SubtitleFileName(chosen), written) << chosen.toStdString();
}

TEST(FirstUntimedLine, FindsTheFirstLineStartingWithEmptyFields)
{
    // The result is a zero-based index, or -1 when there is none. Half-timed lines count as
    // untimed here, so "{1}{2}a", "{}{1275}Hello" gives 1, while "{Laughs}" has no empty field and
    // is passed over.
    const std::pair<QList<QByteArray>, int> cases[] = {
        {{}, -1},
        {{"{1}{2}a", "{3}{4}b"}, -1},
        // A start without an end, or an end without a start, is no timing.
        {{"{1200}{}Hello", "{}{1275}Hello", "{Laughs}"}, 0},
        {{"{1}{2}a", "{}{1275}Hello"}, 1},
        {{"{Laughs}", "{1}{2}a"}, -1},
        {{"{}{}a", "{1}{2}b"}, 0},
        {{"{1}{2}a", "{3}{4}b", "{5}{6}c", "{}{}d", "{7}{8}e", "{}{}f"}, 3},
    };
    for (const auto& [lines, expected] : cases)
        EXPECT_EQ(FirstUntimedLine(lines), expected) << lines.join('|').constData();
}

TEST(FirstUntimedLine, WithoutUntimedLinesKeepsEveryOtherLineInItsPlace)
{
    // Uses the same notion of untimed as FirstUntimedLine(): "{66}{}b" and "{}{70}c" go along with
    // "{}{}" lines, and "{Laughs}" stays. The order of the rest is kept.
    const std::pair<QList<QByteArray>, QList<QByteArray>> cases[] = {
        {{}, {}},
        {{"{}{}a", "{}{}b"}, {}},
        {{"{10}{20}first", "{}{}second", "{30}{40}third", "{50}{60}fourth"},
         {"{10}{20}first", "{30}{40}third", "{50}{60}fourth"}},
        {{"{}{}a", "{1}{2}b", "{}{}c", "{Laughs}", "{}{}"}, {"{1}{2}b", "{Laughs}"}},
        {{"{1}{2}a", "{66}{}b", "{}{70}c", "{80}{90}d"}, {"{1}{2}a", "{80}{90}d"}},
    };
    for (const auto& [lines, kept] : cases)
        EXPECT_EQ(WithoutUntimedLines(lines), kept) << lines.join('|').constData();
}

TEST(SubtitleFileBytes, HeaderThenEachLineWithCrLf)
{
    const QList<QByteArray> lines = {"{10}{60}Hi", "{1200}{}Open", "{}{}caf\xE9"};
    struct Case {
        quint8 fps;
        int n;
        QByteArray expected;
    };
    // n is a count of lines from the front and is clamped to the list: 99 writes all three, while
    // 0 and -1 write the header alone. The text goes out as raw bytes, so \xE9 is not re-encoded.
    const Case cases[] = {
        {25, 3, "{1}{1}25.000\r\n{10}{60}Hi\r\n{1200}{}Open\r\n{}{}caf\xE9\r\n"},
        {15, 3, "{1}{1}15.000\r\n{10}{60}Hi\r\n{1200}{}Open\r\n{}{}caf\xE9\r\n"},
        {20, 1, "{1}{1}20.000\r\n{10}{60}Hi\r\n"},
        {30, 0, "{1}{1}30.000\r\n"},
        {25, 99, "{1}{1}25.000\r\n{10}{60}Hi\r\n{1200}{}Open\r\n{}{}caf\xE9\r\n"},
        {25, -1, "{1}{1}25.000\r\n"},
    };
    // fps is a quint8, which a stream would print as a character, hence the int().
    for (const auto& c : cases)
        EXPECT_EQ(SubtitleFileBytes(lines, c.n, c.fps), c.expected) << int(c.fps) << " n=" << c.n;
    EXPECT_EQ(SubtitleFileBytes({}, 0, 25), "{1}{1}25.000\r\n");
}

class WriteSubtitleFileTest : public ::testing::Test {
protected:
    // A void function, as ASSERT requires. A failed ASSERT leaves only this helper; the calling
    // test runs on.
    static void put(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // Hidden entries are included so that a leftover temporary file with a leading dot would show
    // up. The list comes sorted by name, which the comparisons with several names rely on.
    QStringList entries(const QString& folder) const
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir;
};

TEST_F(WriteSubtitleFileTest, ReplacesTheFileByteForByteAndLeavesNoTemporary)
{
    const QString path = dir.filePath("movie.sub");
    // 58 bytes, against the 44 written below: a write over the old file without truncation would
    // leave a tail behind and fail the comparison.
    put(path, "old contents that are longer than the new ones\r\n\r\n\r\n\r\n\r\n\r\n");

    const QList<QByteArray> lines = {"{10}{60}Hi", "{}{}\x80\xFF", "{Laughs}"};
    const SaveResult result = WriteSubtitleFile(path, lines, 3, 30);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_TRUE(result.error.isEmpty());
    EXPECT_EQ(ReadAll(path), "{1}{1}30.000\r\n{10}{60}Hi\r\n{}{}\x80\xFF\r\n{Laughs}\r\n");
    EXPECT_EQ(entries(dir.path()), QStringList{"movie.sub"});
}

TEST_F(WriteSubtitleFileTest, UntimedCutAndEmptyList)
{
    const QList<QByteArray> ten = {"{1}{2}a", "{3}{4}b", "{5}{6}c", "{}{}d", "{7}{8}e",
                                   "{9}{10}f", "{}{}g", "{11}{12}h", "{13}{14}i", "{15}{16}j"};
    // The index of the first untimed line is also the number of lines before it, so k = 3 can be
    // passed straight on as the count. The value -1 cannot: SubtitleFileBytes() would write just
    // the header for it, so a caller has to test for it first.
    const int k = FirstUntimedLine(ten);
    ASSERT_EQ(k, 3);

    const QString cut = dir.filePath("cut.sub");
    ASSERT_TRUE(WriteSubtitleFile(cut, ten, k, 25).ok);
    EXPECT_EQ(ReadAll(cut), "{1}{1}25.000\r\n{1}{2}a\r\n{3}{4}b\r\n{5}{6}c\r\n");

    const QString whole = dir.filePath("whole.sub");
    ASSERT_TRUE(WriteSubtitleFile(whole, ten, int(ten.size()), 25).ok);
    // Ten lines and the header make 11 line ends; the untimed lines at indexes 3 and 6 are written
    // too.
    EXPECT_EQ(ReadAll(whole).count("\r\n"), 11);
    EXPECT_TRUE(ReadAll(whole).endsWith("{15}{16}j\r\n"));

    const QString empty = dir.filePath("empty.sub");
    ASSERT_TRUE(WriteSubtitleFile(empty, {}, 0, 20).ok);
    EXPECT_EQ(ReadAll(empty), "{1}{1}20.000\r\n");
}

TEST_F(WriteSubtitleFileTest, FailuresNameTheFileAndKeepWhatWasThere)
{
    const QString folder = dir.filePath("taken.sub");
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken.sub"));
    // The folder is given contents so that a save which removed or replaced it would be noticed.
    put(folder + "/inside.txt", "keep me");
    put(dir.filePath("plain"), "a file, not a folder");

    // Three ways to fail: the target is itself a folder, its parent does not exist, and its parent
    // is a plain file.
    const QString cases[] = {
        folder,
        dir.filePath("missing/folder/movie.sub"),
        dir.filePath("plain/movie.sub"),
    };
    for (const QString& path : cases) {
        const SaveResult result = WriteSubtitleFile(path, {"{1}{2}x"}, 1, 25);
        EXPECT_FALSE(result.ok) << path.toStdString();
        EXPECT_TRUE(result.error.contains(QDir::toNativeSeparators(path))) << result.error.toStdString();
        EXPECT_TRUE(result.error.contains(QLatin1String("cannot be written"))) << result.error.toStdString();
    }
    EXPECT_EQ(ReadAll(folder + "/inside.txt"), "keep me");
    EXPECT_EQ(entries(folder), QStringList{"inside.txt"});
    EXPECT_EQ(ReadAll(dir.filePath("plain")), "a file, not a folder");
    // Also shows that no "missing" folder was created on the way and no temporary file was left
    // beside the others.
    EXPECT_EQ(entries(dir.path()), QStringList({"plain", "taken.sub"}));
}

TEST_F(WriteSubtitleFileTest, FailuresAreToldInTheLanguageLoadedLast)
{
    const QString folder = dir.filePath("taken.sub");
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken.sub"));
    for (int language : {4, 2}) {
        ScopedLanguage chosen(language);
        // The message has two places, the path and the reason, and both must be in the chosen
        // language. Giving arg() both at once fills them in one pass, so a "%2" within the path
        // would not be taken for a place to fill.
        EXPECT_EQ(WriteSubtitleFile(folder, {"{1}{2}x"}, 1, 25).error,
                  i18n::OwnText(i18n::OwnKey::FileCannotBeWritten, language)
                      .arg(QDir::toNativeSeparators(folder), i18n::OwnText(i18n::OwnKey::FolderOfThatName, language)));
    }
}

TEST_F(WriteSubtitleFileTest, ReadOnlyFolderKeepsTheOldFile)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    const QString sub = dir.filePath("ro");
    ASSERT_TRUE(QDir(dir.path()).mkdir("ro"));
    const QString path = sub + "/movie.sub";
    put(path, "old");
    // Only the folder loses its write permission; movie.sub itself stays writable. Writing
    // straight into it would therefore succeed, and the test holds only if the save needs to
    // create a file in the folder first.
    ASSERT_TRUE(QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    const SaveResult result = WriteSubtitleFile(path, {"{1}{2}new"}, 1, 25);
    // Given back before the checks, and with no ASSERT in between, because the fixture cannot
    // delete movie.sub from a folder it may not write to.
    QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(path)) << result.error.toStdString();
    EXPECT_EQ(ReadAll(path), "old");
    EXPECT_EQ(entries(sub), QStringList{"movie.sub"});
}

TEST_F(WriteSubtitleFileTest, SavedFileLoadsBackToTheSameLines)
{
    // These lines survive the round trip because each starts with "{", has no spaces at its ends
    // and is not a "{1}{1}" header. The loader would mark, trim or drop lines of other forms. The
    // bare "{}{}" comes back as a caption with empty text.
    const QList<QByteArray> lines = {
        "{10}{60}Hi", "{1200}{}Open", "{}{1275}Half", "{}{}Untimed",
        "{Laughs} Hello", "{100}{200}{y:i}Styled|Two", "{}{}\t\xE9\x80\xFF", "{}{}",
    };
    const QString path = dir.filePath("round.sub");
    ASSERT_TRUE(WriteSubtitleFile(path, lines, int(lines.size()), 25).ok);
    const LoadResult loaded = LoadCaptionFile(path);
    ASSERT_TRUE(loaded.ok);
    EXPECT_EQ(loaded.lines, lines);
}

TEST_F(WriteSubtitleFileTest, FfmpegReadsTheCaptionsAtTheHeaderFrameRate)
{
    const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
    if (ffmpeg.isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";

    struct Case {
        quint8 fps;
        QList<QByteArray> lines;
        QStringList cues;
    };
    // A cue's time is its frame divided by the rate. The 30 and 20 rows use the same frames on
    // purpose: frame 30 is 1 second at 30 fps and 1.5 seconds at 20, so a reader that ignored the
    // header would miss one of them.
    const Case cases[] = {
        {25, {"{25}{50}Hi", "{75}{100}There"},
            {"00:00:01,000 --> 00:00:02,000", "00:00:03,000 --> 00:00:04,000"}},
        {30, {"{30}{60}Hi", "{90}{120}There"},
            {"00:00:01,000 --> 00:00:02,000", "00:00:03,000 --> 00:00:04,000"}},
        {15, {"{15}{45}Hi", "{60}{75}There"},
            {"00:00:01,000 --> 00:00:03,000", "00:00:04,000 --> 00:00:05,000"}},
        {20, {"{30}{60}Hi", "{90}{120}There"},
            {"00:00:01,500 --> 00:00:03,000", "00:00:04,500 --> 00:00:06,000"}},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QStringLiteral("at%1.sub").arg(c.fps));
        ASSERT_TRUE(WriteSubtitleFile(path, c.lines, int(c.lines.size()), c.fps).ok);

        QProcess process;
        // The arguments go to ffmpeg without a shell, so the path needs no quoting. "-nostdin"
        // keeps it from waiting for input, and the final "-" sends the SRT text to standard
        // output.
        process.start(ffmpeg, {"-nostdin", "-loglevel", "error", "-i", path, "-f", "srt", "-"});
        // False after 30 seconds or if the program never started, so a hung ffmpeg cannot stall
        // the tests.
        ASSERT_TRUE(process.waitForFinished(30000));
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
        const QString srt = QString::fromUtf8(process.readAllStandardOutput());
        for (const QString& cue : c.cues)
            EXPECT_TRUE(srt.contains(cue)) << int(c.fps) << " fps, missing " << cue.toStdString() << " in\n"
                                           << srt.toStdString();
        EXPECT_TRUE(srt.contains("Hi") && srt.contains("There")) << srt.toStdString();
    }
}

} // namespace

// The name suggested for a save or an export of a file of another format:
// never the file itself.
TEST(SuggestedNewFileName, NeverTheTextFileItself)
{
    // The rule builds a name from the path without its last suffix, and "-new" is added only if
    // that gives the text file's own name back: "client.srt" becomes "client.sub" under one rule
    // and "client-new.srt" under the other. Only the last suffix goes, so "film.en.vtt" keeps its
    // ".en". The comparison is case-sensitive, the folder is left out of the result, and an empty
    // path stays empty.
    const struct {
        const char* textPath;
        QString (*rule)(const QString&);
        const char* suggested;
    } cases[] = {
        {"/in/client.srt", &captions::SubtitleFileName, "client.sub"},
        {"/in/misnamed.sub", &captions::SubtitleFileName, "misnamed-new.sub"},
        {"/in/client.srt", &captions::SubRipFileName, "client-new.srt"},
        {"/in/film.en.vtt", &captions::WebVttFileName, "film.en-new.vtt"},
        {"/in/film.en.vtt", &captions::SubRipFileName, "film.en.srt"},
        {"/in/Film.SRT", &captions::SubRipFileName, "Film.srt"}, // another name to the file system
        {"", &captions::SubtitleFileName, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.textPath);
        EXPECT_EQ(captions::SuggestedNewFileName(QString::fromUtf8(c.textPath), c.rule), QString::fromUtf8(c.suggested));
    }
}
