// Which encoding a text file's bytes are in, as far as the bytes tell; UTF-16
// decoded to UTF-8; and stepping over a legacy encoding's characters.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace captions {

// True when the bytes can only be shown as UTF-8: they begin with a UTF-8
// byte-order mark, or they are valid UTF-8 and hold at least one character
// beyond ASCII. Plain ASCII is valid in every code page and says nothing, and
// bytes that break UTF-8's rules (a legacy code page's letters, a character
// cut off at the end) are not UTF-8.
bool IsUtf8Text(QByteArrayView bytes);

enum class FileEncoding {
    Legacy,   // the working character set's: ASCII, a code page, or bytes not valid as UTF-8
    Utf8,     // valid UTF-8 with something beyond ASCII, no byte-order mark
    Utf8Mark, // a UTF-8 byte-order mark
    Utf16LE,  // a UTF-16 little-endian byte-order mark
    Utf16BE,  // a UTF-16 big-endian byte-order mark
};

struct DecodedText {
    // The text without its byte-order mark: UTF-8 for a UTF-8 or UTF-16
    // file, otherwise the file's own bytes. Line ends are as they were.
    QByteArray bytes;
    FileEncoding encoding = FileEncoding::Legacy;
    bool utf8 = false;    // `bytes` are UTF-8 and shown so whatever the working character set
    bool damaged = false; // UTF-16 that broke its rules (an odd last byte, a lone surrogate)
                          // and had those parts replaced by U+FFFD
};

// A file's bytes as caption bytes. Only UTF-16 with a byte-order mark is
// decoded (held as UTF-8 from then on); every other file keeps its bytes, the
// UTF-8 mark dropped, and is UTF-8 when IsUtf8Text says so. Without a mark,
// UTF-16 cannot be told from binary data and keeps its NUL bytes.
DecodedText DecodeText(const QByteArray& bytes);

// Steps through caption bytes a character at a time, so that the second byte
// of a double-byte character set's character is never read as ASCII syntax:
// in Shift_JIS, GBK, Big5 and the Korean sets it can be "\\", "{", "}" or
// "|". UTF-8 and the single-byte sets need no care: every byte of a UTF-8
// character beyond ASCII is above 0x7F.
class CharacterSteps {
public:
    // One byte a character.
    CharacterSteps() = default;
    // The steps of an encoding by the name Qt knows it by ("Shift_JIS",
    // "GBK", "windows-950" ...), whatever its case; one byte a character for
    // any other name.
    static CharacterSteps ForEncoding(QByteArrayView name);

    // The bytes the character at `at` takes: 2 for a lead byte with a byte
    // after it, otherwise 1.
    qsizetype Length(QByteArrayView bytes, qsizetype at) const;

private:
    enum class Kind { Single, ShiftJis, DoubleByte };
    explicit CharacterSteps(Kind kind) : mKind(kind) {}
    Kind mKind = Kind::Single;
};

} // namespace captions
