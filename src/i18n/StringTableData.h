#pragma once
// The layout of one language's entries in the built-in string table; each
// language is one constant of this type in a file of its own.
#include <array>

namespace i18n::data {

constexpr int kKeyCount = 94;

struct LanguageTexts {
    const char16_t* name;                          // the text of id 500 + language index
    std::array<const char16_t*, kKeyCount> texts;  // by key; nullptr where the language has no text
};

extern const LanguageTexts kEnglish;
extern const LanguageTexts kSpanish;
extern const LanguageTexts kDutch;
extern const LanguageTexts kGreek;
extern const LanguageTexts kItalian;

} // namespace i18n::data
