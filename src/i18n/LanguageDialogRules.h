#pragma once
// The rules of the Language and Encoding dialog that need no widget: which
// saved language is selected, which character-set entry shows a working
// character set, and what the poll reads back from the lists.
#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

namespace i18n {

// The position SelectSavedLanguage selects: the last of names 0..lastLanguage
// that contains `language` (case-sensitive; an empty `language` is in every
// name); nullopt when none does, which leaves the selection as it is.
std::optional<int> SavedLanguagePosition(const QString& language, const std::array<QString, 101>& names,
                                         int lastLanguage);

// What SyncCharsetList shows for a working character set.
struct CharsetShown {
    int position;                  // 0..18, or the user-defined entry
    qint16 charset;                // the working character set, lowered to 255
    std::optional<QString> number; // the number box's new text; nullopt leaves it
};
CharsetShown ShowCharset(qint16 charset);

// The working character set the poll reads from the list's `position` and
// the number box's text (its leading number, rounded; 0 when it has none);
// nullopt when no entry is selected.
std::optional<qint16> SelectedCharset(int position, const QString& numberText);

// The text of lblCustomCharset: "Charset #" for the user-defined entry (the
// number box shows the number), else "Charset # " and the number.
QString CustomCharsetLabel(int position, qint16 charset);

// The number box's text after a change: "255" for a number above 255, else
// nullopt (the text stays).
std::optional<QString> ClampedCharsetText(const QString& text);

} // namespace i18n
