// Characters counted as a reader sees them: the decoded text without the
// MicroDVD codes at the start of its lines, "|" not counted, spaces counted,
// a letter with its accents one character.
#include "captions/CaptionListModel.h"
#include "captions/ReaderText.h"

#include <gtest/gtest.h>

namespace {

TEST(ReaderText, CountsWhatAReaderSees)
{
    const struct {
        const char* text; // UTF-8
        int characters;
        int longestLine;
    } cases[] = {
        {"Hello", 5, 5},
        {"Hello world", 11, 11},                        // a space is a character
        {"  Hi  ", 6, 6},
        {"Hello|world!", 11, 6},                        // "|" is not
        {"{y:i}Hello|{Y:b}{c:$0000FF}world", 10, 5},    // nor are the codes at a line's start
        {"{y:i}", 0, 0},
        {"a{y:i}b", 7, 7},                              // past the start a brace is text
        {"{unclosed", 9, 9},
        {"|", 0, 0},
        {" | ", 2, 1},
        {"", 0, 0},
        {"e\xCC\x81t\xC3\xA9", 3, 3},                   // é as e and a combining accent, and precomposed
        {"\xF0\x9F\x98\x80 ok", 4, 4},                  // beyond 16 bits: one character, two code units
        {"\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1", 8, 8}, // Καλημέρα
        {"\xE0\xB8\x81\xE0\xB8\xB4\xE0\xB8\x99", 2, 2}, // Thai: a vowel sign over its consonant
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const captions::ReaderCount count = captions::CountReaderCharacters(QString::fromUtf8(c.text));
        EXPECT_EQ(count.characters, c.characters);
        EXPECT_EQ(count.longestLine, c.longestLine);
    }
}

// The count is of characters, not bytes: the same Greek caption in its
// legacy code page (one byte each) and in UTF-8 (two bytes each).
TEST(ReaderText, CountsDecodedCharactersNotBytes)
{
    CaptionListModel model;
    const QString greek = QString::fromUtf8("\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1|\xCE\xBD\xCF\x8D\xCF\x87\xCF\x84\xCE\xB1");
    for (const char* encoding : {"windows-1253", "UTF-8"}) {
        SCOPED_TRACE(encoding);
        ASSERT_TRUE(model.setEncoding(encoding));
        const std::optional<QByteArray> bytes = model.encode(greek);
        ASSERT_TRUE(bytes);
        const captions::ReaderCount count = captions::CountReaderCharacters(model.decode(*bytes));
        EXPECT_EQ(count.characters, 13);
        EXPECT_EQ(count.longestLine, 8);
    }
}

} // namespace
