// Which encoding a text file's bytes are in, as far as the bytes tell.
#pragma once

#include <QByteArrayView>

namespace captions {

// True when the bytes can only be shown as UTF-8: they begin with a UTF-8
// byte-order mark, or they are valid UTF-8 and hold at least one character
// beyond ASCII. Plain ASCII is valid in every code page and says nothing, and
// bytes that break UTF-8's rules (a legacy code page's letters, a character
// cut off at the end) are not UTF-8.
bool IsUtf8Text(QByteArrayView bytes);

} // namespace captions
