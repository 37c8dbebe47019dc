// Telling UTF-8 text from the legacy code pages by its bytes, UTF-16 files
// decoded to UTF-8, and stepping over double-byte characters.
#include "captions/TextEncoding.h"

#include <QByteArray>
#include <gtest/gtest.h>

using namespace captions;

namespace {

// True means that the bytes have to be read as UTF-8, not merely that they could be, so empty and
// ASCII text give false. A mark at the start settles it, even before malformed bytes. Without one,
// there must be at least one multi-byte character and no malformed sequence: a good CE B1 does not
// save a text with a stray E1 later on.
TEST(IsUtf8Text, Rules)
{
    // The upper limit is tested from both sides: F4 8F BF BF is U+10FFFF, the last code point, and
    // F4 90 80 80 would be U+110000, one past it.
    const struct {
        const char* name;
        QByteArray bytes;
        bool utf8;
    } cases[] = {
        {"empty", "", false},
        {"ASCII only", "{}{}Hello\r\n{10}{60}World|again\r\n", false},
        {"Greek in UTF-8", "{}{}\xCE\xB1\xCE\xB2\xCE\xB3\r\n", true},
        {"Greek in cp1253", "{}{}\xE1\xE2\xE3\r\n", false},
        {"Latin-1 accent", "caf\xE9", false},
        {"BOM and ASCII", "\xEF\xBB\xBFHello", true},
        {"only a BOM", "\xEF\xBB\xBF", true},
        {"BOM, then bytes that are not UTF-8", "\xEF\xBB\xBF\xE1\xE2", true},
        {"BOM not at the start", "a\xEF\xBB\xBF", true}, // valid UTF-8 with U+FEFF in it
        {"three- and four-byte characters", "\xE2\x82\xAC \xF0\x9F\x98\x80", true},
        {"largest code point", "\xF4\x8F\xBF\xBF", true},
        {"truncated two-byte at the end", "\xCE\xB1\xCE", false},
        {"truncated three-byte at the end", "ok \xE2\x82", false},
        {"truncated four-byte at the end", "ok \xF0\x9F\x98", false},
        {"lone continuation byte", "a\x80" "b", false},
        {"lead byte followed by ASCII", "\xCE" "a", false},
        {"overlong slash", "\xC0\xAF", false},
        {"overlong three-byte", "\xE0\x80\xAF", false},
        {"UTF-16 surrogate", "\xED\xA0\x80", false},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
        {"invalid lead bytes", "\xF8\x88\x80\x80\x80", false},
        {"byte FF", "\xFF", false},
        {"UTF-8 text, then a cp1253 line", "\xCE\xB1\r\n\xE1\r\n", false},
        {"Shift JIS bytes", "\x82\xA0\x82\xA2", false},
        {"NUL bytes and UTF-8", QByteArray("\0\xCE\xB1", 3), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsUtf8Text(c.bytes), c.utf8) << c.name;
}

// A byte string that may hold NUL bytes.
template <std::size_t N>
QByteArray Bytes(const char (&literal)[N])
{
    // The literal's own terminating NUL is dropped and the NULs inside it are kept: "\xFF\xFEH\0i"
    // gives five bytes, where a plain char pointer would end after the H.
    return QByteArray(literal, N - 1);
}

// A mark at the start picks the encoding and is removed from the text. The same mark further on is
// an ordinary U+FEFF and stays, as EF BB BF. Without a mark, the bytes come back unchanged, and
// only the UTF-8 test decides between Utf8 and Legacy.
TEST(DecodeText, UnicodeFilesByTheirMarkLegacyFilesAsTheyAre)
{
    const struct {
        const char* name;
        QByteArray file;
        QByteArray text;
        FileEncoding encoding;
        // Describes the decoded bytes, so it is true for UTF-16 input as well.
        bool utf8;
        // Set when something could not be decoded and U+FFFD (EF BF BD) stands in its place, as
        // for half a unit at the end or a lone surrogate. A proper pair is no damage: D83D DE00
        // joins to U+1F600, which is F0 9F 98 80.
        bool damaged;
    } cases[] = {
        {"ASCII", "1\r\nHi\r\n", "1\r\nHi\r\n", FileEncoding::Legacy, false, false},
        {"windows-1252", "caf\xE9\r\n", "caf\xE9\r\n", FileEncoding::Legacy, false, false},
        {"UTF-8 without a mark", "caf\xC3\xA9", "caf\xC3\xA9", FileEncoding::Utf8, true, false},
        {"UTF-8 with a mark", "\xEF\xBB\xBF" "caf\xC3\xA9", "caf\xC3\xA9", FileEncoding::Utf8Mark, true, false},
        {"a mark and ASCII", "\xEF\xBB\xBFHi", "Hi", FileEncoding::Utf8Mark, true, false},
        {"UTF-16 LE", Bytes("\xFF\xFE" "c\0a\0f\0\xE9\0\r\0\n\0\xB1\x03"), "caf\xC3\xA9\r\n\xCE\xB1",
         FileEncoding::Utf16LE, true, false},
        {"UTF-16 BE", Bytes("\xFE\xFF\0c\0a\0f\0\xE9\0\n\x03\xB1"), "caf\xC3\xA9\n\xCE\xB1", FileEncoding::Utf16BE,
         true, false},
        {"UTF-16 LE beyond the basic plane", Bytes("\xFF\xFE\x3D\xD8\x00\xDE"), "\xF0\x9F\x98\x80",
         FileEncoding::Utf16LE, true, false},
        {"UTF-16 LE, only the mark", "\xFF\xFE", "", FileEncoding::Utf16LE, true, false},
        {"UTF-16 LE, a mark further on stays", Bytes("\xFF\xFEH\0\xFF\xFE"), "H\xEF\xBB\xBF", FileEncoding::Utf16LE,
         true, false},
        {"UTF-16 LE cut off after a byte", Bytes("\xFF\xFEH\0i"), "H\xEF\xBF\xBD", FileEncoding::Utf16LE, true, true},
        {"UTF-16 LE with a lone surrogate", Bytes("\xFF\xFE\x3D\xD8H\0"), "\xEF\xBF\xBDH", FileEncoding::Utf16LE, true,
         true},
        // UTF-32 is not read: its NUL bytes still mark it as no text.
        {"UTF-32 LE", Bytes("\xFF\xFE\0\0H\0\0\0"), Bytes("\0H\0"), FileEncoding::Utf16LE, true, false},
        {"half a mark", "\xFFHi", "\xFFHi", FileEncoding::Legacy, false, false},
        {"empty", "", "", FileEncoding::Legacy, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedText decoded = DecodeText(c.file);
        EXPECT_EQ(decoded.bytes, c.text);
        EXPECT_EQ(decoded.encoding, c.encoding);
        EXPECT_EQ(decoded.utf8, c.utf8);
        EXPECT_EQ(decoded.damaged, c.damaged);
    }
}

// Which bytes lead a pair depends on the character set: in Shift_JIS B1 is a one-byte katakana, so
// the 5C after it is a real backslash, while 83 takes the 5C with it.
TEST(CharacterSteps, ADoubleByteCharacterIsOneStep)
{
    const struct {
        const char* encoding;
        QByteArray bytes;
        // The lengths add up to the number of bytes, since the walk below runs to the end.
        QList<qsizetype> steps; // the length of each character from the start
    } cases[] = {
        // "ソ" is 83 5C: its second byte is a backslash in ASCII.
        {"Shift_JIS", "\x83\x5CN", {2, 1}},
        {"shift_jis", "\x83\x7B}", {2, 1}},
        {"Shift_JIS", "\xB1\x5C" "N", {1, 1, 1}}, // a one-byte katakana, then a real backslash
        {"Shift_JIS", "\xE0\x40\xFC\x7C", {2, 2}},
        {"windows-31j", "\x83\x5C", {2}},
        {"GBK", "\xB5\x7C|", {2, 1}},
        {"Big5", "\xA5\x5C\\N", {2, 1, 1}},
        {"windows-950", "\xA5\x5C", {2}},
        {"windows-949", "\x81\x7B", {2}},
        {"GBK", "a\x81", {1, 1}}, // a lead byte at the end stands alone
        {"windows-1252", "\x83\x5C", {1, 1}},
        {"UTF-8", "\xE3\x82\xBD\\", {1, 1, 1, 1}},
        {"", "\x83\x5C", {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.encoding << " " << c.bytes.toHex().constData());
        // The name is matched whatever its case. An empty name or a set without double-byte
        // characters gives steps of one byte. UTF-8 does too, which does no harm when looking for
        // ASCII syntax, as the bytes of its longer characters are all 80 or above.
        const CharacterSteps steps = CharacterSteps::ForEncoding(c.encoding);
        QList<qsizetype> taken;
        // The body adds a length before the loop steps on by it, so taken.back() has a value. A
        // length of 0 would keep the loop from ending.
        for (qsizetype at = 0; at < c.bytes.size(); at += taken.back())
            taken << steps.Length(c.bytes, at);
        EXPECT_EQ(taken, c.steps);
    }
}

} // namespace
