#pragma once
// The character sets of the caption list and the preview: the working
// character set list, the code-page table, the code page of the user's
// locale, and the codec that turns caption bytes into text for each number.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace i18n {

// The 20 entries of the working character set list, in order. The texts are
// fixed and never translated.
const QStringList& CharsetListEntries();
constexpr int kUserDefinedPosition = 19;

// Position 0..18 of the entry with this character set number, or
// kUserDefinedPosition when no entry has it.
int CharsetListPosition(int charset);

// The character set number of position 0..18; nullopt for the user-defined
// entry and for positions outside the list.
std::optional<int> CharsetOfPosition(int position);

// The code-page table: the character set for a Windows code page given as
// decimal text ("1253" -> 161); 0 for a code page the table does not hold.
int CharsetForCodePage(const QString& codePage);

// The Windows code page that goes with a POSIX locale name such as
// "el_GR.UTF-8", "sr_RS@latin" or "zh_TW"; "1252" for languages without a
// code page of their own and for "C"/"POSIX"; empty when `name` names no
// language at all.
QString CodePageForLocale(const QString& name);

// The code page of the user's locale as decimal text ("1253"), from the first
// non-empty of LC_ALL, LC_CTYPE and LANG (as the C library chooses), else from
// QLocale::system(). Empty only where no locale can be found.
QString SystemCodePage();

// The codec name that decodes and encodes caption bytes for a character set
// number; always one that QStringDecoder and QStringEncoder accept here.
QByteArray EncodingForCharset(int charset);

} // namespace i18n
