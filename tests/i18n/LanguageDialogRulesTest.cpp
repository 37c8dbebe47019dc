// The Language and Encoding dialog's rules without a window: the saved
// language's position, the entry that shows a character set, what the poll
// reads back, and the number box's limit.
#include "i18n/LanguageDialogRules.h"

#include <gtest/gtest.h>

namespace {

// Runs the dialog's rules as plain functions on tables of positions, numbers and box texts. Names
// builds the fixed array of 101 names that the saved-language lookup takes; entries not given stay
// empty, and more than 101 would be written past the end. The other tests follow a character set
// number into the list and the number box, and back out of them.
std::array<QString, 101> Names(std::initializer_list<const char*> names)
{
    std::array<QString, 101> result;
    int i = 0;
    for (const char* n : names)
        result[std::size_t(i++)] = QLatin1String(n);
    return result;
}

TEST(SavedLanguagePosition, LastMatchingNameWinsCaseSensitively)
{
    // The last argument, 4, is the last position looked at, itself included. That is why "" gives
    // 4 and not 100, although the unused names after it are empty too. "ISH" is in both ENGLISH
    // and SPANISH, and the later one, 1, wins.
    const auto shipped = Names({"ENGLISH", "SPANISH", "DUTCH", "GREEK", "ITALIAN"});
    const struct {
        const char* language;
        std::optional<int> position;
    } cases[] = {
        {"GREEK", 3}, {"ENGLISH", 0}, {"ITALIAN", 4}, {"---", std::nullopt}, {"greek", std::nullopt},
        {"LISH", 0},  {"ISH", 1},     {"", 4}, // an empty name is in every name: the last one
    };
    for (const auto& c : cases)
        EXPECT_EQ(i18n::SavedLanguagePosition(QLatin1String(c.language), shipped, 4), c.position) << c.language;

    // A later name that contains the saved one wins over the exact match.
    EXPECT_EQ(i18n::SavedLanguagePosition(QStringLiteral("ENGLISH"), Names({"ENGLISH", "OLD ENGLISH"}), 1), 1);
    // Names past the last language are not looked at.
    EXPECT_EQ(i18n::SavedLanguagePosition(QStringLiteral("GREEK"), Names({"ENGLISH", "GREEK", "GREEK"}), 1), 1);
}

TEST(ShowCharset, AnEntrysNumberSelectsItOtherNumbersTheUserDefinedOne)
{
    // Only the upper end is limited: 300 is kept as 255 and shown so, while -1 stays -1. An entry
    // with its own number gives no text for the box.
    const struct {
        qint16 charset;
        int position;
        qint16 kept;
        std::optional<QString> box;
    } cases[] = {
        {178, 0, 178, std::nullopt},  {161, 5, 161, std::nullopt},  {204, 11, 204, std::nullopt},
        {132, 14, 132, std::nullopt}, {136, 15, 136, std::nullopt}, {0, 18, 0, std::nullopt},
        {100, 19, 100, QStringLiteral("100")}, {255, 19, 255, QStringLiteral("255")},
        {300, 19, 255, QStringLiteral("255")}, {32767, 19, 255, QStringLiteral("255")},
        {-1, 19, -1, QStringLiteral("-1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.charset);
        const i18n::CharsetShown shown = i18n::ShowCharset(c.charset);
        EXPECT_EQ(shown.position, c.position);
        EXPECT_EQ(shown.charset, c.kept);
        EXPECT_EQ(shown.number, c.box);
    }
}

TEST(SelectedCharset, TheEntrysNumberOrTheBoxsLeadingNumber)
{
    // The box counts only at position 19: position 5 with "77" still gives 161. Halves round to
    // the even number, so 2.5 gives 2 and 3.5 gives 4. Text without a number gives 0, but a
    // position outside the list gives no value at all.
    const struct {
        int position;
        const char* box;
        std::optional<qint16> charset;
    } cases[] = {
        {5, "77", 161}, {11, "", 204}, {18, "9", 0},
        {19, "77", 77}, {19, "", 0}, {19, "12abc", 12}, {19, "abc", 0}, {19, "2.5", 2}, {19, "3.5", 4},
        {-1, "5", std::nullopt}, {20, "5", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(i18n::SelectedCharset(c.position, QLatin1String(c.box)), c.charset) << c.position << ' ' << c.box;
}

TEST(CustomCharsetLabel, TheNumberOrJustTheCaptionForTheUserDefinedEntry)
{
    EXPECT_EQ(i18n::CustomCharsetLabel(5, 161), QStringLiteral("Charset # 161"));
    EXPECT_EQ(i18n::CustomCharsetLabel(18, 0), QStringLiteral("Charset # 0"));
    EXPECT_EQ(i18n::CustomCharsetLabel(19, 255), QStringLiteral("Charset #"));
}

TEST(ClampedCharsetText, NumbersAbove255Become255)
{
    // The last number but one does not fit in 32 bits and must still count as too large, not wrap
    // round to a small one.
    for (const char* text : {"256", "300", "1000000000000", "300abc"})
        EXPECT_EQ(i18n::ClampedCharsetText(QLatin1String(text)), QStringLiteral("255")) << text;
    // No value means the text may stay as it is; 255 itself is still within the limit.
    for (const char* text : {"255", "0", "", "abc", "12"})
        EXPECT_EQ(i18n::ClampedCharsetText(QLatin1String(text)), std::nullopt) << text;
}

} // namespace
