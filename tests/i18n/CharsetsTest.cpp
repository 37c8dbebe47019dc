// The working character set list, the code-page table, the code page of the
// user's locale and the codec chosen for each character set number.
#include "i18n/Charsets.h"

#include "support/LocaleVariables.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <gtest/gtest.h>

#include <map>

namespace {

using namespace i18n;

// Checks the character set functions against tables of expected values: list position to number
// and back, code page text to number, locale name to code page, and number to codec name. The
// locale test sets the environment variables through one LocaleVariables object before it asks for
// the system's code page. Codecs are tried in two ways: ExpectCodec turns sample bytes into text
// and back, and the last test builds encoders and decoders for numbers taken partly from the list
// itself. Number 0 is both the Western European entry and the answer for unknown code pages.
TEST(Charsets, ListEntriesInOrderWithTheirNumbers)
{
    const struct {
        const char* text;
        std::optional<int> charset;
    } expected[] = {
        {"Arabic", 178},
        {"Arabic Traditional", 179},
        {"Arabic (user)", 180},
        {"Baltic", 186},
        {"Eastern European", 238},
        {"Greek", 161},
        {"Hebrew", 177},
        {"Hebrew (user)", 181},
        {"Japanese (Shift Jis)", 128},
        {"Korean (Hangul)", 129},
        {"Korean (Johab)", 130},
        {"Russian", 204},
        {"Simplified Chinese (GB2312)", 134},
        {"Thai", 222},
        {"Traditional Chinese", 132},
        {"Traditional Chinese (Big5)", 136},
        {"Turkish", 162},
        {"Vietnamese", 163},
        {"Western European / Latin", 0},
        {"User defined", std::nullopt},
    };
    const QStringList& entries = CharsetListEntries();
    // This has to stop the test on failure, since the loop below reads 20 entries by index and a
    // shorter list would be read past its end.
    ASSERT_EQ(entries.size(), 20);
    for (int p = 0; p < 20; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(entries.at(p), QString::fromLatin1(expected[p].text));
        EXPECT_EQ(CharsetOfPosition(p), expected[p].charset);
        // The user-defined entry has no number, so there is nothing to look up in reverse, and
        // reading an empty optional would be undefined.
        if (expected[p].charset)
            EXPECT_EQ(CharsetListPosition(*expected[p].charset), p); // the number gives back the position
    }
    EXPECT_EQ(kUserDefinedPosition, 19);
}

// The two lookups are not inverses here: 100 gives position 19, but position 19 gives no number
// back.
TEST(Charsets, NumbersWithoutAnEntryAndPositionsOutsideTheList)
{
    for (int charset : {1, 2, 100, 131, 255, 256, 300, -1})
        EXPECT_EQ(CharsetListPosition(charset), kUserDefinedPosition) << charset;
    for (int position : {-1, 19, 20, 1000})
        EXPECT_EQ(CharsetOfPosition(position), std::nullopt) << position;
}

TEST(Charsets, CodePageTable)
{
    // The match is on the exact text, so "1253" gives 161 while "01253" and "1253 " give 0. Page
    // 950 gives 132, not 136, although the list has an entry for both.
    const std::map<QString, int> cases = {
        {"932", 128},  {"936", 134},  {"949", 129},  {"950", 132},  {"1250", 238}, {"1251", 204},
        {"1252", 0},   {"1253", 161}, {"1254", 162}, {"1255", 177}, {"1256", 178}, {"1257", 186},
        // Not in the table, or not the same decimal text.
        {"874", 0},    {"1258", 0},   {"", 0},       {"01253", 0},  {" 1253", 0},  {"1253 ", 0},
        {"65001", 0},  {"x", 0},
    };
    for (const auto& [codePage, charset] : cases)
        EXPECT_EQ(CharsetForCodePage(codePage), charset) << codePage.toStdString();
}

TEST(Charsets, SystemCodePageFollowsTheLocaleVariables)
{
    // A null pointer means the variable is unset, and "" means it is set but empty; both let the
    // next one decide. "C" is not empty, so LC_ALL "C" with a Greek LANG gives 1252 and not 1253.
    const struct {
        const char* lcAll;
        const char* lcCtype;
        const char* lang;
        const char* codePage;
    } cases[] = {
        {"el_GR.UTF-8", nullptr, nullptr, "1253"},
        {nullptr, nullptr, "ru_RU", "1251"},
        {nullptr, nullptr, "uk_UA.UTF-8", "1251"},
        {nullptr, nullptr, "zh_TW", "950"},
        {nullptr, nullptr, "zh_HK.UTF-8", "950"},
        {nullptr, nullptr, "zh_CN.GB18030", "936"},
        {nullptr, nullptr, "zh_SG", "936"},
        {nullptr, nullptr, "th_TH", "874"},
        {nullptr, nullptr, "ja_JP.eucJP", "932"},
        {nullptr, nullptr, "ko_KR.UTF-8", "949"},
        {nullptr, nullptr, "vi_VN", "1258"},
        {nullptr, nullptr, "pl_PL.ISO-8859-2", "1250"},
        {nullptr, nullptr, "sq_AL", "1250"},
        {nullptr, nullptr, "tr_TR", "1254"},
        {nullptr, nullptr, "he_IL", "1255"},
        {nullptr, nullptr, "ar_EG.UTF-8", "1256"},
        {nullptr, nullptr, "lv_LV", "1257"},
        {nullptr, nullptr, "sr_RS", "1251"},
        {nullptr, nullptr, "sr_RS@latin", "1250"},
        {nullptr, nullptr, "C", "1252"},
        {nullptr, nullptr, "C.UTF-8", "1252"},
        {nullptr, nullptr, "POSIX", "1252"},
        {nullptr, nullptr, "en_US", "1252"},
        {nullptr, nullptr, "de_DE@euro", "1252"},
        // The first non-empty variable wins, as in the C library.
        {"tr_TR.UTF-8", "el_GR.UTF-8", "ru_RU.UTF-8", "1254"},
        {"", "el_GR.UTF-8", "ru_RU.UTF-8", "1253"},
        {nullptr, "", "ja_JP.UTF-8", "932"},
        {"C", nullptr, "el_GR.UTF-8", "1252"},
    };
    LocaleVariables variables;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "LC_ALL=" << (c.lcAll ? c.lcAll : "(unset)")
                                        << " LC_CTYPE=" << (c.lcCtype ? c.lcCtype : "(unset)")
                                        << " LANG=" << (c.lang ? c.lang : "(unset)"));
        // All three values are passed for each row, the unset ones too, so that a row states its
        // whole setting.
        variables.Set(c.lcAll, c.lcCtype, c.lang);
        EXPECT_EQ(SystemCodePage(), QString::fromLatin1(c.codePage));
    }
}

TEST(Charsets, LocaleNamesThatNameNoLanguage)
{
    // An empty string is the answer for "no language found". Qt compares a null and an empty
    // QString as equal, so either one passes.
    for (const char* name : {"", "   ", "_GR", ".UTF-8", "1", "toolongname", "e1_GR"})
        EXPECT_EQ(CodePageForLocale(QString::fromLatin1(name)), QString()) << name;
    // Hyphens must work like underscores, and a script name in the middle must not spoil the
    // result: this gives 950, as zh_TW does above.
    EXPECT_EQ(CodePageForLocale(QStringLiteral("zh-Hant-TW")), QStringLiteral("950")); // QLocale's spelling
    EXPECT_EQ(CodePageForLocale(QStringLiteral("el-GR")), QStringLiteral("1253"));
}

// What `bytes` decode to, and that the same text encodes back to them.
void ExpectCodec(int charset, const QByteArray& bytes, const char* utf8)
{
    // The checks below are shared by all rows, so the trace is what tells which number failed;
    // several numbers may lead to the same codec name.
    SCOPED_TRACE(testing::Message() << "charset " << charset);
    const QByteArray name = EncodingForCharset(charset);
    QStringDecoder decoder(name.constData());
    QStringEncoder encoder(name.constData());
    // A failure here leaves only this function, so the caller still goes on to its next row.
    ASSERT_TRUE(decoder.isValid()) << name.constData();
    ASSERT_TRUE(encoder.isValid()) << name.constData();
    const QString text = decoder.decode(bytes);
    EXPECT_EQ(text, QString::fromUtf8(utf8)) << name.constData();
    // Encoding back catches a codec that reads the bytes correctly but writes the text
    // differently. The encoder does its work only when its result is converted to a QByteArray.
    EXPECT_EQ(QByteArray(encoder.encode(text)), bytes) << name.constData();
}

TEST(Charsets, EveryEntryDecodesItsScript)
{
    // The bytes are read as a C string, so a sample cannot contain a zero byte. A second byte may
    // lie in the ASCII range: \x87\x40 ends in the value of '@' but must read as the single
    // character ①.
    const struct {
        int charset;
        const char* bytes;
        const char* utf8;
    } cases[] = {
        {178, "\xC7", "ا"}, {179, "\xC7", "ا"}, {180, "\xC7", "ا"},
        {186, "\xE0\xB9", "ą¹"}, // Baltic, told apart from Eastern European
        {238, "\xB9", "ą"},
        {161, "\xE1\xE2\xE3", "αβγ"},
        {177, "\xE0", "א"}, {181, "\xE0", "א"},
        {128, "\x82\xA0\x87\x40", "あ①"}, // Windows' own extensions of Shift JIS
        {129, "\xB0\xA1\x81\x41", "가갂"}, // the Unified Hangul additions
        {204, "\xE1", "б"},
        {134, "\xC4\xE3", "你"},
        {222, "\xA1", "ก"},
        {132, "\xA4\xA4\xA3\xE1", "中€"}, // Windows' Big5 has the euro sign
        {136, "\xA4\xA4", "中"},
        {162, "\xFD", "ı"},
        {163, "\xC3", "Ă"},
        {0, "\x80\xE9", "€é"},
        // Numbers without a codec of their own read as Western European.
        {100, "\x80\xE9", "€é"}, {255, "\x80\xE9", "€é"}, {-1, "\x80\xE9", "€é"}, {1000, "\x80\xE9", "€é"},
    };
    for (const auto& c : cases)
        ExpectCodec(c.charset, QByteArray(c.bytes), c.utf8);
}

TEST(Charsets, EveryListEntryAndUnpairedNumberHasAUsableCodec)
{
    // Position 19 stands for any user-defined number.
    std::vector<int> numbers = {130, 136, 163, 179, 180, 181, 222, 1, 2, 77, 255};
    // The loop stops before the user-defined position, whose optional is empty and must not be
    // dereferenced. A number that is also in the list above is simply tried twice.
    for (int p = 0; p < kUserDefinedPosition; ++p)
        numbers.push_back(*CharsetOfPosition(p));
    for (int charset : numbers) {
        const QByteArray name = EncodingForCharset(charset);
        EXPECT_TRUE(QStringDecoder(name.constData()).isValid()) << charset << " " << name.constData();
        EXPECT_TRUE(QStringEncoder(name.constData()).isValid()) << charset << " " << name.constData();
        // The syntax characters of a caption line are ASCII in every one of them.
        QStringEncoder encoder(name.constData());
        EXPECT_EQ(QByteArray(encoder.encode(QStringLiteral("{10}{20}Hi|there"))), "{10}{20}Hi|there") << charset;
    }
}

} // namespace
