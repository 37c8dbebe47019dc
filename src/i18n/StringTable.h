#pragma once
// The interface string table built into the program, and the texts of the
// current interface language that every window reads its captions from.
#include <QString>
#include <array>
#include <optional>

namespace i18n {

// The text with `id`: language index * 1000 + key (keys 0..93) for interface
// texts, 500 + language index for a language's name; nullopt for an id
// without a text.
std::optional<QString> LoadString(int id);

// How many languages the table holds (ids 500 onwards).
int LanguageCount();

} // namespace i18n

namespace modMain {

// Texts of the current interface language by key; 94..100 stay empty, and all
// are empty until the first language is loaded.
extern std::array<QString, 101> gInterfaceText;

// Loads keys 0..93 of `languageIndex` into gInterfaceText. A key without a
// text keeps what it held. Returns true when every key had a text.
bool LoadInterfaceTexts(int languageIndex);

// The language of the texts last loaded, 0 (English) before any; the program's
// own texts (i18n::OwnText) follow it. LoadInterfaceTexts sets it for every
// language of the table and leaves it for an index without texts.
int LanguageIndex();
void SetLanguageIndex(int languageIndex);

} // namespace modMain
