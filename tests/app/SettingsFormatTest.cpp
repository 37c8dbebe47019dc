// The settings file's own INI format: files as users and Qt's writer leave
// them, read as texts; what it writes reads back the same.
#include "app/SettingsFormat.h"

#include <gtest/gtest.h>

namespace {

using settings::TextMap;

// Used for failure messages alone. The brackets make blanks at either end, empty texts and line
// breaks inside a value visible; an empty map gives an empty string.
std::string Shown(const TextMap& texts)
{
    std::string shown;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        shown += "[" + it.key().toStdString() + "] = [" + it.value().toStdString() + "]\n";
    return shown;
}

TEST(SettingsFormatTest, HandWrittenFilesReadAsQtsIniSyntaxSaysButEveryValueAsText)
{
    // The parser sees one backslash where the literal has two. In "escapes", \x41 is hex for 65
    // and \101 is octal for 65, so both read as "A", while the unknown \z vanishes and \? leaves
    // "?". In the case of lines without a key, the lone "[" ends the Settings section, so the key
    // is plain "A". A QByteArray made from a literal stops at the first zero byte, so no case here
    // can contain one.
    const struct {
        const char* name;
        QByteArray file;
        TextMap texts;
    } cases[] = {
        {"sections and keys", "[Settings]\nFontName=Arial\n[Other]\nsize=12\n",
         {{"Settings/FontName", "Arial"}, {"Other/size", "12"}}},
        {"keys before any section, and [General]", "top=1\n[General]\nalso=2\n[%General]\nown=3\n",
         {{"top", "1"}, {"also", "2"}, {"General/own", "3"}}},
        {"blanks around keys and values", "[ Settings ]\n  FontName  =   Times New Roman  \n",
         {{"Settings/FontName", "Times New Roman"}}},
        {"quotes keep blanks and separators", "[Settings]\nA=\" x; y = z \"\nB=\"a\"  b \n",
         {{"Settings/A", " x; y = z "}, {"Settings/B", "ab "}}},
        {"commas are text", "[Settings]\nFontName=Times, Bold\nRecentFiles=a,b , c\n",
         {{"Settings/FontName", "Times, Bold"}, {"Settings/RecentFiles", "a,b , c"}}},
        {"escapes", "[Settings]\nA=tab\\there\\\\ \\\"q\\\" \\x41\\x3b9 \\101\\n\nB=\\z\\?\n",
         {{"Settings/A", QStringLiteral("tab\there\\ \"q\" A\u03b9 A\n")}, {"Settings/B", "?"}}},
        {"comments: a whole line, and after a value", "; a note\n[Settings]\n;FontName=no\nFontName=yes ; not this\n",
         {{"Settings/FontName", "yes"}}},
        {"a backslash at the end of a line continues it", "[Settings]\nLastFolder=/films/\\\nMovie One/\n",
         {{"Settings/LastFolder", "/films/Movie One/"}}},
        {"a value in quotes over two lines", "[Settings]\nA=\"one\ntwo\"\nB=3\n",
         {{"Settings/A", "one\ntwo"}, {"Settings/B", "3"}}},
        {"CR, CR LF and a byte-order mark", "\xEF\xBB\xBF[Settings]\rA=1\r\nB=2",
         {{"Settings/A", "1"}, {"Settings/B", "2"}}},
        {"the last of a key given twice, a section given twice", "[Settings]\nA=1\n[X]\nB=2\n[Settings]\nA=3\n",
         {{"Settings/A", "3"}, {"X/B", "2"}}},
        {"escaped keys", "[My%20Group]\nsub\\key=1\nGr%U00E9ek=2\nbad%zz=3\n",
         {{"My Group/sub/key", "1"}, {QStringLiteral("My Group/Gr\u00e9ek"), "2"}, {"My Group/bad%zz", "3"}}},
        {"lines without a key or an equals sign", "[Settings]\nFontSize\n=5\n==\n[\nA=1\n", {{"A", "1"}}},
        {"keys named as QSettings names them", "[/Settings/]\n\\A=1\nB\\\\C=2\n\\=3\n",
         {{"Settings/A", "1"}, {"Settings/B/C", "2"}}},
        {"UTF-8 and bytes that are none", "[Settings]\nLanguage=\xCE\x95\xCE\xBB\nFontName=\xFFx\n",
         {{"Settings/Language", QStringLiteral("\u0395\u03bb")}, {"Settings/FontName", QStringLiteral("\ufffdx")}}},
        {"an escape cut off at the end keeps the blanks before it", "[Settings]\nA=x  \\", {{"Settings/A", "x  "}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TextMap read = settings::ParseIni(c.file);
        // The whole maps are compared, so a key read by mistake fails the case just as a missing
        // one does. EXPECT lets the remaining cases run.
        EXPECT_EQ(read, c.texts) << Shown(read);
    }
}

TEST(SettingsFormatTest, WrittenTextsReadBackTheSame)
{
    // Some characters are placed to catch escapes that run on: hex escapes have no fixed length,
    // so 0x1F written as \x1f right before the "a" would read back as \x1fa. The same goes for the
    // zero before "7" and 0xDCE9 before "1"; the latter is half a surrogate pair, which UTF-8
    // cannot hold. "General key" and "General/own" must land in different sections, or they would
    // come back with the wrong prefix.
    const TextMap texts{
        {"General key", "in [General]"},
        {"General/own", "a group named General"},
        {"Settings/FontName", " Times, Bold; = "},
        {"Settings/Language", QStringLiteral("\ufeff\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac \ufeff\U0001F3AC")},
        {"Settings/RecentFiles", QStringLiteral("/a\n/b\r\n/caf") + QChar(0xDCE9) + QStringLiteral("1")},
        {"Settings/Controls", QString(QChar(0)) + QStringLiteral("7") + QChar(0x1F) + QStringLiteral("a\x7f\"\\")},
        {"Settings/Typed", "@Variant(\\0\\0\\0\\x2)"},
        {"Settings/Empty", ""},
        {"Settings/sub/key", "nested"},
        {QStringLiteral("Gr\u00fcppe %/K\u00e9y \u4e2d"), "escaped names"},
    };
    const QByteArray bytes = settings::IniBytes(texts);
    const TextMap read = settings::ParseIni(bytes);
    EXPECT_EQ(read, texts) << Shown(read) << bytes.toStdString();
    // One line a key: nothing written spans lines or starts a comment.
    const int sections = 4, blankLinesBetween = 3;
    // The sections are those for keys without a group, for the group General, for Settings (which
    // also holds sub/key) and for the escaped group. With 10 texts that makes 10 + 4 + 3 = 17 line
    // feeds; the two inside RecentFiles, written raw, would raise it to 19.
    EXPECT_EQ(bytes.count('\n'), texts.size() + sections + blankLinesBetween) << bytes.toStdString();
}

} // namespace
