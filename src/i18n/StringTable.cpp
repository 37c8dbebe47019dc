#include "i18n/StringTable.h"

#include "i18n/StringTableData.h"

#include "app/Addresses.h"

#include <QtGlobal>
#include <iterator>
#include <limits>

namespace i18n {
namespace {

constexpr int kLanguageStride = 1000;
constexpr int kNameBase = 500;
// The About box's invitation to the website names it by the domain, which
// lives with the program's other addresses rather than in every language.
constexpr int kWebsiteKey = 90;

// The position in this list is the language index; a new language is one
// more data file and one more entry here.
const data::LanguageTexts* const kLanguages[] = {
    &data::kEnglish,
    &data::kSpanish,
    &data::kDutch,
    &data::kGreek,
    &data::kItalian,
};
constexpr int kLanguageCount = int(std::size(kLanguages));

} // namespace

std::optional<QString> LoadString(int id)
{
    if (id >= kNameBase && id < kNameBase + kLanguageCount)
        return QString::fromUtf16(kLanguages[id - kNameBase]->name);
    if (id < 0)
        return std::nullopt;
    const int language = id / kLanguageStride;
    const int key = id % kLanguageStride;
    if (language >= kLanguageCount || key >= data::kKeyCount)
        return std::nullopt;
    const char16_t* text = kLanguages[language]->texts[key];
    if (!text)
        return std::nullopt;
    if (key == kWebsiteKey)
        return QString::fromUtf16(text).arg(QLatin1String(addresses::kWebsiteDomain));
    return QString::fromUtf16(text);
}

int LanguageCount()
{
    return kLanguageCount;
}

} // namespace i18n

namespace modMain {

std::array<QString, 101> gInterfaceText;

namespace {
int gLanguageIndex = 0;
} // namespace

int LanguageIndex()
{
    return gLanguageIndex;
}

void SetLanguageIndex(int languageIndex)
{
    if (languageIndex >= 0 && languageIndex < i18n::LanguageCount())
        gLanguageIndex = languageIndex;
}

bool LoadInterfaceTexts(int languageIndex)
{
    bool complete = true;
    for (int key = 0; key < i18n::data::kKeyCount; ++key) {
        // Ids are 16-bit: a language index that takes one out of range has no texts.
        const qint64 id = qint64(languageIndex) * 1000 + key;
        std::optional<QString> text;
        if (id >= std::numeric_limits<qint16>::min() && id <= std::numeric_limits<qint16>::max())
            text = i18n::LoadString(int(id));
        if (text)
            gInterfaceText[std::size_t(key)] = *text;
        else
            complete = false;
    }
    SetLanguageIndex(languageIndex);
    return complete;
}

} // namespace modMain
