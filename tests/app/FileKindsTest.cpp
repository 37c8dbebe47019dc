// Deciding what a file from outside the dialogs is, file names as bytes, the
// files a command line names, and the Recent files list: Core-only, on files
// in a temporary folder.
#include "app/FileKinds.h"
#include "app/FileNames.h"
#include "app/RecentFiles.h"
#include "dialogs/modDialog.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using files::Kind;

// Descriptions and pattern lists alternate between the bars, with semicolons between patterns. As
// srt is not among them, cues.srt below has to be judged by its content.
const QString kTextFilter = QStringLiteral("Text and subtitle files|*.txt;*.sub");

TEST(FileKinds, TheDialogFiltersGiveTheirExtensions)
{
    EXPECT_EQ(files::FilterExtensions(kTextFilter), (QStringList{"txt", "sub"}));
    const QStringList video = files::FilterExtensions(modDialog::kVideoFilter);
    for (const char* e : {"avi", "mpg", "ogg", "mp4", "mkv", "webm", "ogv"})
        EXPECT_TRUE(video.contains(QLatin1String(e))) << e;
    EXPECT_FALSE(video.contains(QString())); // "All files" names no extension
    EXPECT_FALSE(video.contains(QStringLiteral("*")));
    // Both pattern lists count, in order: "*.AVI" comes out in lower case, while the empty pattern
    // between the semicolons and the bare "*" add nothing.
    EXPECT_EQ(files::FilterExtensions(QStringLiteral("Mixed|*.AVI;;*|Other|*.Mov")), (QStringList{"avi", "mov"}));
}

// One row: the label shown on failure, the bytes handed to LooksLikeText, and the answer expected.
struct Sniff {
    const char* name;
    QByteArray head;
    bool text;
};

TEST(FileKinds, TextIsToldFromBinaryByItsControlBytes)
{
    // Bytes from 0x80 up do not make a file binary, so text in an old code page passes; NUL,
    // backspace, 0x1a and escape do. Rows holding a NUL give their length, since a plain literal
    // would stop there and "text" alone would pass. Some literals are split so that a following
    // "c" or "f" is not read as another hex digit.
    const Sniff cases[] = {
        {"empty", QByteArray(), true},
        {"plain lines", "Hello\r\nWorld\n", true},
        {"tabs, vertical tab and form feed", "a\tb\x0b\x0c" "c", true},
        {"windows-1253 bytes", "\xc3\xe5\xe9\xdc \xf3\xef\xf5\r\n", true},
        {"UTF-8 with a byte-order mark", "\xef\xbb\xbf{10}{20}\xce\x93\xce\xb5\xce\xb9\xce\xac", true},
        {"a NUL byte", QByteArray("text\0more", 9), false},
        {"MP4 box header", QByteArray("\0\0\0\x20" "ftypisom", 12), false},
        {"Matroska's EBML mark", "\x1a\x45\xdf\xa3", false},
        {"Ogg page", QByteArray("OggS\0\x02", 6), false},
        {"an escape character", "colour \x1b[31m", false},
        {"backspace", "a\x08", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(files::LooksLikeText(c.head), c.text) << c.name;
}

struct Named {
    const char* name;
    QByteArray content;
    Kind kind;
};

// Writes each row to a real file and classifies it by its path, then tries paths that are not
// regular files.
TEST(FileKinds, ExtensionsDecideFirstAndContentDecidesTheRest)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Twelve bytes starting with NULs, so the length must be given. LooksLikeText rejects the same
    // bytes above, which makes any Captions or Video result here the work of the extension.
    const QByteArray binary("\0\0\0\x20" "ftypisom", 12);
    // The last extension counts, so archive.tar.ogv is a video. An empty file without a known
    // extension passes as text and becomes captions, while binary content there gives Unknown, not
    // Video.
    const Named cases[] = {
        // A caption or video extension wins over the content, in any case.
        {"captions.txt", "Hello", Kind::Captions},
        {"CAPTIONS.SUB", "{1}{1}25.000\r\n{10}{20}Hi", Kind::Captions},
        {"binary.txt", binary, Kind::Captions},
        {"clip.mp4", binary, Kind::Video},
        {"Clip.AVI", "not a video at all", Kind::Video},
        {"archive.tar.ogv", binary, Kind::Video},
        // Anything else by its content.
        {"notes", "one caption\ntwo captions\n", Kind::Captions},
        {"cues.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nHi\r\n", Kind::Captions},
        {"empty.text", QByteArray(), Kind::Captions},
        {"clip.bin", binary, Kind::Unknown},
        {"txt", binary, Kind::Unknown}, // a name that is only an extension's letters
    };
    const QStringList captions = files::FilterExtensions(kTextFilter);
    const QStringList videos = files::FilterExtensions(modDialog::kVideoFilter);
    for (const auto& c : cases) {
        const QString path = dir.filePath(QLatin1String(c.name));
        Write(path, c.content);
        EXPECT_EQ(files::Classify(path, captions, videos), c.kind) << c.name;
    }
    // What stands at the path is settled before its extension: gone.txt was not created and
    // folder.mp4 is a directory, yet both end in a known extension. The device /dev/null exists
    // but is neither a regular file nor a folder.
    EXPECT_EQ(files::Classify(dir.filePath(QStringLiteral("gone.txt")), captions, videos), Kind::Missing);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.mp4")));
    EXPECT_EQ(files::Classify(dir.filePath(QStringLiteral("folder.mp4")), captions, videos), Kind::Folder);
    EXPECT_EQ(files::Classify(QStringLiteral("/dev/null"), captions, videos), Kind::Other);
}

// Linux names are bytes; what is not UTF-8 in one is kept, so that the name
// goes back to the bytes it came from.
TEST(FileNames, EveryByteStringComesBackAndUtf8ReadsAsText)
{
    // Decoding must be strict, or different byte strings could end up as one name. C0 AF would be
    // a second spelling of "/", ED A0 80 is the surrogate U+D800, and F4 90 80 80 would be
    // U+110000; each of their bytes is kept singly. After a stray FF, decoding picks up again at
    // once, so C3 A9 still reads as é.
    const struct {
        const char* name;
        QByteArray bytes;
        QString shown; // U+FFFD for each byte that is not UTF-8
    } cases[] = {
        {"ASCII", "/films/a b.txt", QStringLiteral("/films/a b.txt")},
        {"UTF-8", "/films/caf\xc3\xa9 \xe4\xb8\xad \xf0\x9f\x8e\xac", QStringLiteral("/films/caf\u00e9 \u4e2d \U0001F3AC")},
        {"Latin-1", "/films/caf\xe9.txt", QStringLiteral("/films/caf\ufffd.txt")},
        {"an overlong slash", "a\xc0\xaf" "b", QStringLiteral("a\ufffd\ufffdb")},
        {"a surrogate in UTF-8", "\xed\xa0\x80", QStringLiteral("\ufffd\ufffd\ufffd")},
        {"cut off at the end", "end\xe4\xb8", QStringLiteral("end\ufffd\ufffd")},
        {"past U+10FFFF", "\xf4\x90\x80\x80", QStringLiteral("\ufffd\ufffd\ufffd\ufffd")},
        {"UTF-8 after a stray byte", "\xff\xc3\xa9", QStringLiteral("\ufffd\u00e9")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = files::FileNameFromBytes(c.bytes);
        // The round trip has to use the name itself, not its shown form, where different bad bytes
        // all look like U+FFFD.
        EXPECT_EQ(files::FileNameBytes(name), c.bytes);
        EXPECT_EQ(files::ShownFileName(name), c.shown);
        // A name built from bytes still carries them, so even the rows that are not UTF-8 have
        // lost nothing.
        EXPECT_FALSE(files::NameLostBytes(name));
    }
    // A local address names the same bytes.
    EXPECT_EQ(files::LocalFileName(QUrl::fromEncoded("file:///films/caf%E9%20x.txt")),
              files::FileNameFromBytes("/films/caf\xe9 x.txt"));
    // QUrl encodes the é as UTF-8, so it comes back as ordinary text, unlike the lone %E9 above.
    EXPECT_EQ(files::LocalFileName(QUrl::fromLocalFile(QStringLiteral("/films/caf\u00e9.txt"))),
              QStringLiteral("/films/caf\u00e9.txt"));
    // An address that is not a local file has no file name, which is reported as an empty string.
    EXPECT_TRUE(files::LocalFileName(QUrl(QStringLiteral("https://example.org/a.txt"))).isEmpty());
}

// A file whose name is not UTF-8 is what its bytes name; the same name as Qt
// reads it (U+FFFD for those bytes) names nothing, which is said as such.
TEST(FileKinds, ANameThatIsNotUtf8IsTheFileItsBytesName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList captions = files::FilterExtensions(kTextFilter);
    const QStringList videos = files::FilterExtensions(modDialog::kVideoFilter);
    const struct {
        QByteArray name;
        QByteArray content;
        Kind kind;
    } cases[] = {
        {"caf\xe9.txt", "Hello", Kind::Captions},
        {"\xff\xfe notes", "one caption\n", Kind::Captions},
        {"clip\xe9.mp4", "not a video", Kind::Video},
        {"clip\xe9", QByteArray("\0\0\0\x20" "ftypisom", 12), Kind::Unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QByteArray bytes = QFile::encodeName(dir.path()) + '/' + c.name;
        // Created with the system call because it takes the bytes as they are; a QString decoded
        // by Qt would already have U+FFFD in place of E9 and name a different file.
        const int fd = ::open(bytes.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, c.content.constData(), size_t(c.content.size())), c.content.size());
        ::close(fd);
        EXPECT_EQ(files::Classify(files::FileNameFromBytes(bytes), captions, videos), c.kind);
        // Written back as bytes, U+FFFD becomes EF BF BD, which names no file here. The result is
        // UnreadableName rather than Missing, even where the extension is a known one.
        EXPECT_EQ(files::Classify(QFile::decodeName(bytes), captions, videos), Kind::UnreadableName);
    }
}

TEST(FileKinds, TheCommandLineNamesFilesRelativeToTheCurrentFolder)
{
    const QString here = QStringLiteral("/home/user/work");
    // The first argument is the program itself, so it is skipped; a list without even that gives
    // no files instead of failing.
    EXPECT_TRUE(files::CommandLineFiles({QStringLiteral("cuewright")}, here).isEmpty());
    EXPECT_TRUE(files::CommandLineFiles({}, here).isEmpty());
    // The empty argument is dropped and the order kept. "../subs/Film.TXT" is resolved against the
    // work folder to /home/user/subs/Film.TXT with its case unchanged, "./" disappears from the
    // absolute path, and a leading dash still means a file, not an option.
    EXPECT_EQ(files::CommandLineFiles({QStringLiteral("/usr/bin/cuewright"), QStringLiteral("film.mp4"),
                                       QString(), QStringLiteral("../subs/Film.TXT"),
                                       QStringLiteral("/tmp/x/./a b.sub"), QStringLiteral("-odd name")},
                                      here),
              (QStringList{"/home/user/work/film.mp4", "/home/user/subs/Film.TXT", "/tmp/x/a b.sub",
                           "/home/user/work/-odd name"}));
}

TEST(RecentFiles, NewestFirstWithoutCopiesAndEightAtMost)
{
    QStringList list;
    // Each path goes in front, so adding /f/9 pushes out /f/1 and adding /f/10 pushes out /f/2.
    for (int i = 1; i <= 10; ++i)
        list = files::WithRecentFile(list, QStringLiteral("/f/%1").arg(i));
    EXPECT_EQ(list, (QStringList{"/f/10", "/f/9", "/f/8", "/f/7", "/f/6", "/f/5", "/f/4", "/f/3"}));
    // Opening one again moves it to the front.
    list = files::WithRecentFile(list, QStringLiteral("/f/5"));
    // The old entry in sixth place is taken out as the new one goes in front, so the list stays at
    // eight and /f/3 is not lost.
    EXPECT_EQ(list, (QStringList{"/f/5", "/f/10", "/f/9", "/f/8", "/f/7", "/f/6", "/f/4", "/f/3"}));
    // A path that cannot be stored one a line changes nothing.
    EXPECT_EQ(files::WithRecentFile(list, QStringLiteral("/f/two\nlines")), list);
    // An empty path is no file, and adds no blank entry.
    EXPECT_EQ(files::WithRecentFile(list, QString()), list);

    // The order has to survive storage, as it is what tells newest from oldest. Saving an empty
    // list must then replace the stored one, not leave it in place.
    files::SaveRecentFiles(list);
    EXPECT_EQ(files::ReadRecentFiles(), list);
    files::SaveRecentFiles({});
    EXPECT_TRUE(files::ReadRecentFiles().isEmpty());
}

} // namespace
