// Telling UTF-8 text from the legacy code pages by its bytes.
#include "captions/TextEncoding.h"

#include <QByteArray>
#include <gtest/gtest.h>

using namespace captions;

namespace {

TEST(IsUtf8Text, Rules)
{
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

} // namespace
