#pragma once
// Loads an interface language for the length of a test and puts back the
// texts and the language that were there before.
#include "i18n/StringTable.h"

#include <array>

class ScopedLanguage {
public:
    explicit ScopedLanguage(int languageIndex)
        : mTexts(modMain::gInterfaceText), mLanguage(modMain::LanguageIndex())
    {
        modMain::LoadInterfaceTexts(languageIndex);
    }
    ~ScopedLanguage()
    {
        modMain::gInterfaceText = mTexts;
        modMain::SetLanguageIndex(mLanguage);
    }
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;

private:
    std::array<QString, 101> mTexts;
    int mLanguage;
};
