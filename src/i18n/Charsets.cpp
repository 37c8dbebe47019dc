/*
 * Translates between the ways a character set is named: list position, character set number,
 * Windows code page as text, and codec name. The tables are constant and searched from the top.
 * For the user's locale, SystemCodePage picks a locale name, CodePageForLocale takes it apart and
 * CodePageForLanguage maps the language to a code page. CharsetForCodePage can turn that into a
 * number, for which EncodingForCharset finds a codec that works on this machine.
 */
#include "i18n/Charsets.h"

#include <QLocale>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

namespace i18n {

namespace {

// The number -1 only fills the field of the user-defined entry; the lookups below stop before that
// entry and never hand it out.
struct ListEntry {
    const char* text;
    int charset;
};

// Position order is the list's order; the user-defined entry carries no number.
constexpr std::array<ListEntry, 20> kList{{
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
    {"User defined", -1},
}};

struct CodePageEntry {
    const char* codePage;
    int charset;
};

constexpr CodePageEntry kCodePages[] = {
    {"932", 128},  {"936", 134},  {"949", 129},  {"950", 132},  {"1250", 238}, {"1251", 204},
    {"1252", 0},   {"1253", 161}, {"1254", 162}, {"1255", 177}, {"1256", 178}, {"1257", 186},
};

// Both directions are tested because caption bytes are decoded and encoded with the same name.
bool Usable(const char* name)
{
    return QStringDecoder(name).isValid() && QStringEncoder(name).isValid();
}

// Codec names to try for a character set, best first. ICU spells some code
// pages in several ways and lacks a few (Johab): the next name is the nearest
// one this machine has for the same script.
std::vector<const char*> Candidates(int charset)
{
    switch (charset) {
    case 128: return {"Shift_JIS", "windows-31j"};
    case 129: return {"windows-949", "EUC-KR"};
    case 130: return {"Johab", "windows-1361", "windows-949", "EUC-KR"};
    case 132: return {"windows-950", "Big5"}; // ICU's "cp950" is IBM's table, without the euro sign
    case 134: return {"GBK", "GB2312"};
    case 136: return {"Big5", "windows-950"};
    case 161: return {"windows-1253", "ISO-8859-7"};
    case 162: return {"windows-1254", "ISO-8859-9"};
    case 163: return {"windows-1258"};
    case 177:
    case 181: return {"windows-1255", "ISO-8859-8"};
    case 178:
    case 179:
    case 180: return {"windows-1256", "ISO-8859-6"};
    case 186: return {"windows-1257", "ISO-8859-13"};
    case 204: return {"windows-1251", "KOI8-R"};
    case 222: return {"windows-874", "TIS-620"};
    case 238: return {"windows-1250", "ISO-8859-2"};
    // No candidates: 0 and unknown numbers go on to the Latin fallback of EncodingForCharset.
    default: return {};
    }
}

// The code page Windows pairs with a language (ISO 639 code, lower case).
QString CodePageForLanguage(const QString& language, const QStringList& rest, const QString& modifier)
{
    // Compares exactly, so `language` must already be in lower case; CodePageForLocale sees to
    // that.
    const auto in = [&](std::initializer_list<const char*> codes) {
        for (const char* c : codes)
            if (language == QLatin1String(c))
                return true;
        return false;
    };
    const bool latinScript = modifier == QLatin1String("latin");
    const bool cyrillicScript = modifier == QLatin1String("cyrillic");

    // All the parts after the language are looked at, as the script may stand before the territory
    // or alone: "zh_Hant_TW" and "zh-Hant" both give 950, "zh_CN" gives 936.
    if (language == QLatin1String("zh")) {
        // Traditional script: Taiwan, Hong Kong, Macau, or a "Hant" script part.
        for (const QString& part : rest)
            for (const char* traditional : {"TW", "HK", "MO", "HANT"})
                if (part.compare(QLatin1String(traditional), Qt::CaseInsensitive) == 0)
                    return QStringLiteral("950");
        return QStringLiteral("936");
    }
    // Serbian counts as Cyrillic unless the modifier says latin; the languages of the next test
    // are the other way round, Latin unless it says cyrillic.
    if (language == QLatin1String("sr"))
        return latinScript ? QStringLiteral("1250") : QStringLiteral("1251");
    if (in({"az", "uz"}))
        return cyrillicScript ? QStringLiteral("1251") : QStringLiteral("1254");
    if (in({"ja"}))
        return QStringLiteral("932");
    if (in({"ko"}))
        return QStringLiteral("949");
    if (in({"th"}))
        return QStringLiteral("874");
    if (in({"vi"}))
        return QStringLiteral("1258");
    if (in({"el"}))
        return QStringLiteral("1253");
    if (in({"tr"}))
        return QStringLiteral("1254");
    if (in({"he", "iw", "yi"}))
        return QStringLiteral("1255");
    if (in({"ar", "fa", "ur", "ps", "ug", "ckb"}))
        return QStringLiteral("1256");
    if (in({"lt", "lv", "et"}))
        return QStringLiteral("1257");
    if (in({"ru", "uk", "bg", "be", "mk", "kk", "ky", "tt", "mn", "ba", "tg", "sah"}))
        return QStringLiteral("1251");
    if (in({"pl", "cs", "hu", "sk", "sl", "hr", "ro", "sq", "bs"}))
        return QStringLiteral("1250");
    return QStringLiteral("1252");
}

} // namespace

const QStringList& CharsetListEntries()
{
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const QStringList entries = [] {
        QStringList list;
        for (const ListEntry& e : kList)
            list.append(QString::fromLatin1(e.text));
        return list;
    }();
    return entries;
}

int CharsetListPosition(int charset)
{
    // The loop ends before the user-defined entry, which is the answer when nothing matches: 161
    // gives position 5, and 77 gives 19.
    for (int i = 0; i < kUserDefinedPosition; ++i)
        if (kList[i].charset == charset)
            return i;
    return kUserDefinedPosition;
}

std::optional<int> CharsetOfPosition(int position)
{
    // Also guards the array access below against a list with no selection, where the position is
    // -1.
    if (position < 0 || position >= kUserDefinedPosition)
        return std::nullopt;
    return kList[position].charset;
}

int CharsetForCodePage(const QString& codePage)
{
    for (const CodePageEntry& e : kCodePages)
        if (codePage == QLatin1String(e.codePage))
            return e.charset;
    return 0;
}

// Peels the name from the back: "sr_RS.UTF-8@latin" loses "latin" to the modifier, then ".UTF-8",
// and "sr" with the remaining part "RS" gives 1250.
QString CodePageForLocale(const QString& name)
{
    // language[_territory][.codeset][@modifier], as POSIX spells it; QLocale
    // names use "-" as well.
    QString rest = name.trimmed();
    QString modifier;
    // The modifier is cut off before the codeset, because it stands behind it: truncating at the
    // dot first would throw "@latin" away as well.
    if (const qsizetype at = rest.indexOf(u'@'); at >= 0) {
        modifier = rest.mid(at + 1).toLower();
        rest.truncate(at);
    }
    if (const qsizetype dot = rest.indexOf(u'.'); dot >= 0)
        rest.truncate(dot);
    // Must come before the length test below, which would turn away both names. "C.UTF-8" arrives
    // here as "C" too.
    if (rest == QLatin1String("C") || rest == QLatin1String("POSIX"))
        return QStringLiteral("1252");
    rest.replace(u'-', u'_');
    const QStringList parts = rest.split(u'_');
    const QString language = parts.value(0).toLower();
    // Two or three plain letters count as a language; anything else, an empty name included, gives
    // the empty result.
    if (language.size() < 2 || language.size() > 3
        || !std::all_of(language.begin(), language.end(), [](QChar c) { return c >= u'a' && c <= u'z'; }))
        return QString();
    return CodePageForLanguage(language, parts.mid(1), modifier);
}

QString SystemCodePage()
{
    // The first variable that is set decides, even when its value names no language and the result
    // is empty. QLocale is asked only when all three are unset or empty.
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty())
            return CodePageForLocale(value);
    }
    return CodePageForLocale(QLocale::system().name());
}

QByteArray EncodingForCharset(int charset)
{
    // The first usable name wins: for 130, a machine with neither "Johab" nor "windows-1361" goes
    // on to "windows-949".
    for (const char* name : Candidates(charset))
        if (Usable(name))
            return QByteArray(name);
    // Latin-1 is built into Qt, so there is always a codec.
    return Usable("windows-1252") ? QByteArray("windows-1252") : QByteArray("ISO-8859-1");
}

} // namespace i18n
