#pragma once
// Access keys for the buttons of one box: each caption gets a letter of its
// own, marked with "&", so that the letter (or Alt and it) answers the box.
#include <QStringList>

namespace i18n {

// `captions` with one access key each, none shared, in the order given: an
// earlier caption has the first pick. A caption keeps a key it already marks
// when no earlier one took it; otherwise it gets its first letter or digit
// that no earlier caption took and that one key types (a letter with an
// accent, such as "Ό", is passed over). "&&" stays a plain ampersand. A
// caption with nothing left to choose stays without a key.
QStringList WithAccessKeys(const QStringList& captions);

} // namespace i18n
