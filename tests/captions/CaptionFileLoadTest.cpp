// Loading text and subtitle files: line ends, trimming, the header and the
// untimed marker, bytes kept exactly, large files, and files that cannot be read.
#include "captions/CaptionFile.h"

#include "i18n/OwnTexts.h"
#include "support/ScopedLanguage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace captions;

namespace {

// A byte string that may hold NUL bytes.
template <std::size_t N>
QByteArray Bytes(const char (&literal)[N])
{
    // N counts the NUL that ends a string literal, so N - 1 keeps just the written bytes. Passing
    // the length also keeps a \x00 in the middle, where a plain conversion from const char* would
    // stop.
    return QByteArray(literal, N - 1);
}

// Rows written as plain literals end at their first NUL, so input or expected bytes holding one
// must go through Bytes().
struct ParseCase {
    const char* name;
    QByteArray input;
    QList<QByteArray> expected;
};

TEST(ParseCaptionText, Rules)
{
    // Order matters in these rules. Spaces are trimmed before the header test, so "  {1}{1}x" is
    // dropped as a header. The byte-order mark goes before it too: left in place, it would hide
    // the "{1}{1}" behind three bytes and the line would come out as untimed text. "\xBF" "b" is
    // split because a hex escape would otherwise swallow the b as a digit.
    const ParseCase cases[] = {
        {"blank and space lines dropped", "Hello\r\n\r\n   \r\nWorld", {"{}{}Hello", "{}{}World"}},
        {"saved file", "{1}{1}25.000\r\n{10}{60}Hi\r\n{}{}There\r\n", {"{10}{60}Hi", "{}{}There"}},
        {"header anywhere", "A\r\n{1}{1}30.000\r\nB\r\n  {1}{1}x\r\n{1}{1}", {"{}{}A", "{}{}B"}},
        {"not a header", "{1}{10}Hi\r\n{1}{1", {"{1}{10}Hi", "{1}{1"}},
        {"spaces trimmed", "  {10}{60}Hi  \r\n  Hi  ", {"{10}{60}Hi", "{}{}Hi"}},
        {"tabs kept", "\tTab\r\nEnd\t\r\n\t", {"{}{}\tTab", "{}{}End\t", "{}{}\t"}},
        {"inner spaces kept", " a  b ", {"{}{}a  b"}},
        {"brace lines kept", "{Laughs} Hello\r\n{Music", {"{Laughs} Hello", "{Music"}},
        {"LF, CR and CR LF", "a\nb\rc\r\nd", {"{}{}a", "{}{}b", "{}{}c", "{}{}d"}},
        {"LF CR is two ends", "a\n\rb", {"{}{}a", "{}{}b"}},
        {"CR CR LF", "a\r\r\nb\r", {"{}{}a", "{}{}b"}},
        {"no final line end", "a\r\nb", {"{}{}a", "{}{}b"}},
        {"BOM at the start", "\xEF\xBB\xBFHello\r\n", {"{}{}Hello"}},
        {"BOM before a header", "\xEF\xBB\xBF{1}{1}25.000\r\n{1}{2}x", {"{1}{2}x"}},
        {"BOM before spaces", "\xEF\xBB\xBF  Hi", {"{}{}Hi"}},
        {"BOM later is text", "a\r\n\xEF\xBB\xBF" "b", {"{}{}a", "{}{}\xEF\xBB\xBF" "b"}},
        {"partial BOM is text", "\xEF\xBBHi", {"{}{}\xEF\xBBHi"}},
        {"high and control bytes", Bytes("caf\xE9\x00\x7F\xFF\r\n{1}{2}\x80\x81"),
            {Bytes("{}{}caf\xE9\x00\x7F\xFF"), "{1}{2}\x80\x81"}},
        {"empty", "", {}},
        {"nothing usable", "\r\n   \r\n{1}{1}25.000\r\n\n\r", {}},
        {"only a BOM", "\xEF\xBB\xBF", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseCaptionText(c.input), c.expected) << c.name;
}

class LoadCaptionFileTest : public ::testing::Test {
protected:
    // Returns the path so that a call can sit inside LoadCaptionFile(). The checks are EXPECT
    // because ASSERT returns without a value and compiles only in void functions. The local QFile
    // closes on return, so the bytes are on disk before the loader opens the path.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return path;
    }

    // gtest builds a new fixture for each test, so tests can reuse a file name without meeting
    // each other's files; the folder is deleted with the fixture.
    QTemporaryDir dir;
};

// The whole file decides, the byte-order mark included, which the lines lose.
TEST_F(LoadCaptionFileTest, TellsAUtf8FileFromALegacyOne)
{
    // Plain ASCII is valid UTF-8 as well, yet it counts as legacy: the flag needs a byte-order
    // mark or bytes above 0x7F that decode. In the cp1253 row, E1 would open a three-byte
    // sequence, but E2 cannot continue one.
    const struct {
        const char* name;
        QByteArray bytes;
        bool utf8;
        QList<QByteArray> lines;
    } cases[] = {
        {"utf8.txt", "\xCE\xB1\xCE\xB2\r\n", true, {"{}{}\xCE\xB1\xCE\xB2"}},
        {"bom.txt", "\xEF\xBB\xBF{1}{1}25.000\r\n{1}{2}x\r\n", true, {"{1}{2}x"}},
        {"cp1253.txt", "\xE1\xE2\r\n", false, {"{}{}\xE1\xE2"}},
        {"ascii.txt", "Hi\r\n", false, {"{}{}Hi"}},
    };
    for (const auto& c : cases) {
        const LoadResult result = LoadCaptionFile(write(c.name, c.bytes));
        ASSERT_TRUE(result.ok) << c.name;
        EXPECT_EQ(result.utf8, c.utf8) << c.name;
        EXPECT_EQ(result.lines, c.lines) << c.name;
    }
}

TEST_F(LoadCaptionFileTest, ReadsTheFileByTheParsingRules)
{
    const QString path = write("movie.txt", "{1}{1}25.000\r\n  {10}{60}Hi  \r\n\r\nThere\xE9\r\n");
    const LoadResult result = LoadCaptionFile(path);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_TRUE(result.error.isEmpty());
    EXPECT_EQ(result.lines, QList<QByteArray>({"{10}{60}Hi", "{}{}There\xE9"}));
}

TEST_F(LoadCaptionFileTest, AFileWithoutUsableLinesLoadsEmpty)
{
    // An empty list alone does not mean failure; callers have to look at ok to tell this case from
    // a file that could not be read.
    const LoadResult result = LoadCaptionFile(write("blank.txt", "  \r\n{1}{1}25.000\r\n"));
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.lines.isEmpty());
}

TEST_F(LoadCaptionFileTest, LoadsPastSixteenBitLimitsWhole)
{
    QByteArray bytes;
    // 40000 lines pass the signed 16-bit limit of 32767, and the 70003-byte line below passes the
    // unsigned one of 65535. "END" sits past that point, so a cut or wrapped length would lose it.
    // Two lines follow the loop, hence lineCount + 2.
    const int lineCount = 40000;
    for (int i = 0; i < lineCount; ++i)
        bytes += "Line " + QByteArray::number(i) + "\r\n";
    const QByteArray longText = QByteArray(70000, 'x') + "END";
    bytes += longText + "\r\nlast";

    const LoadResult result = LoadCaptionFile(write("big.txt", bytes));
    ASSERT_TRUE(result.ok);
    ASSERT_EQ(result.lines.size(), lineCount + 2);
    EXPECT_EQ(result.lines.at(32767), "{}{}Line 32767");
    EXPECT_EQ(result.lines.at(lineCount), "{}{}" + longText);
    EXPECT_EQ(result.lines.last(), "{}{}last");
}

TEST_F(LoadCaptionFileTest, FailuresNameTheFileAndTheReason)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.txt"));
    const QString fifo = dir.filePath("pipe.txt");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    struct Case {
        QString path;
        const char* reason;
    };
    const Case cases[] = {
        {dir.filePath("missing.txt"), "does not exist"},
        {dir.filePath("no/such/folder/a.txt"), "does not exist"},
        {dir.filePath("folder.txt"), "is a folder"},
        {fifo, "is not a regular file"}, // reading it would block forever
    };
    // A failed load must leave lines empty, so a caller never receives part of a file together
    // with an error.
    for (const auto& c : cases) {
        const LoadResult result = LoadCaptionFile(c.path);
        EXPECT_FALSE(result.ok) << c.reason;
        EXPECT_TRUE(result.lines.isEmpty()) << c.reason;
        EXPECT_TRUE(result.error.contains(QDir::toNativeSeparators(c.path))) << result.error.toStdString();
        EXPECT_TRUE(result.error.contains(QLatin1String(c.reason))) << result.error.toStdString();
    }
}

TEST_F(LoadCaptionFileTest, FailuresAreToldInTheLanguageLoadedLast)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.txt"));
    const QString fifo = dir.filePath("pipe.txt");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        QString path;
        i18n::OwnKey key;
    } cases[] = {
        {dir.filePath("missing.txt"), i18n::OwnKey::FileDoesNotExist},
        {dir.filePath("folder.txt"), i18n::OwnKey::PathIsFolder},
        {fifo, i18n::OwnKey::NotRegularFile},
    };
    for (int language : {1, 3, 0}) {
        // LoadCaptionFile() takes no language argument, so the choice reaches it through shared
        // state. The object needs a name: a temporary would be destroyed at the end of this
        // statement, before the loads below.
        ScopedLanguage chosen(language);
        for (const auto& c : cases) {
            // Compares the whole message, built from the same key with the path filled in, so a
            // message in another language or for another reason fails.
            EXPECT_EQ(LoadCaptionFile(c.path).error,
                      i18n::OwnText(c.key, language).arg(QDir::toNativeSeparators(c.path)))
                << language;
        }
    }
}

TEST_F(LoadCaptionFileTest, UnreadableFileIsReported)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads files whatever their permissions";
    const QString path = write("locked.txt", "Hello\r\n");
    // An empty permission set takes reading away from the owner too. The fixture can still delete
    // the file, since that needs rights on the folder, not on the file.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions()));
    const LoadResult result = LoadCaptionFile(path);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.lines.isEmpty());
    EXPECT_TRUE(result.error.contains(path)) << result.error.toStdString();
    EXPECT_TRUE(result.error.contains(QLatin1String("cannot be read"))) << result.error.toStdString();
}

} // namespace
