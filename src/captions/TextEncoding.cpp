/*
 * Works out a file's encoding from its byte-order mark or, without one, from whether its bytes
 * pass as UTF-8. DecodeText tests the marks first and asks IsUtf8Text only when none matches, so a
 * marked file is never judged by the validity scan. CharacterSteps stands apart from that: it is
 * chosen by an encoding's name and then tells how many bytes to step at a given position.
 */
#include "captions/TextEncoding.h"

#include <QString>

namespace captions {

namespace {

bool IsContinuation(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}

} // namespace

bool IsUtf8Text(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return true;
    bool beyondAscii = false;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The length of the sequence and the range its second byte must lie
        // in, which rules out overlong forms, surrogates and code points past
        // U+10FFFF (RFC 3629).
        int length = 0;
        // The full range of a continuation byte, which four lead bytes narrow: E0 80 80 fails
        // because 0x80 is below 0xA0, and ED A0 80 because 0xA0 is above 0x9F.
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        // n - i counts the lead byte too, so past this test the reads up to bytes[i + length - 1]
        // stay inside the view.
        if (n - i < length)
            return false; // cut off at the end
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        if (second < low || second > high)
            return false;
        for (int k = 2; k < length; ++k)
            if (!IsContinuation(static_cast<unsigned char>(bytes[i + k])))
                return false;
        beyondAscii = true;
        i += length;
    }
    return beyondAscii;
}

DecodedText DecodeText(const QByteArray& bytes)
{
    DecodedText text;
    const auto utf16 = [&](FileEncoding encoding, bool littleEndian) {
        // By hand: Qt's decoder lets a lone surrogate through unreported.
        const qsizetype units = (bytes.size() - 2) / 2;
        QString decoded(units, Qt::Uninitialized);
        const auto unit = [&](qsizetype i) {
            const auto a = static_cast<unsigned char>(bytes[2 + 2 * i]);
            const auto b = static_cast<unsigned char>(bytes[3 + 2 * i]);
            return char16_t(littleEndian ? a | b << 8 : a << 8 | b);
        };
        for (qsizetype i = 0; i < units; ++i) {
            const char16_t u = unit(i);
            // A pair is copied whole and the index moves past both halves; otherwise the next turn
            // would take the low half for a lone surrogate.
            if (QChar::isHighSurrogate(u) && i + 1 < units && QChar::isLowSurrogate(unit(i + 1))) {
                decoded[i] = QChar(u);
                decoded[i + 1] = QChar(unit(i + 1));
                ++i;
            } else if (QChar::isSurrogate(u)) {
                decoded[i] = QChar::ReplacementCharacter;
                text.damaged = true;
            } else {
                decoded[i] = QChar(u);
            }
        }
        // The unit count was rounded down, so an odd last byte is still unread here: FF FE 41 00
        // 42 gives the one unit "A", and U+FFFD stands in for the 42.
        if (bytes.size() % 2 != 0) {
            decoded += QChar::ReplacementCharacter;
            text.damaged = true;
        }
        text.bytes = decoded.toUtf8();
        text.encoding = encoding;
        text.utf8 = true;
        return text;
    };
    if (bytes.startsWith("\xFF\xFE"))
        return utf16(FileEncoding::Utf16LE, true);
    if (bytes.startsWith("\xFE\xFF"))
        return utf16(FileEncoding::Utf16BE, false);
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        text.bytes = bytes.mid(3);
        text.encoding = FileEncoding::Utf8Mark;
        text.utf8 = true;
        return text;
    }
    text.bytes = bytes;
    text.utf8 = IsUtf8Text(bytes);
    text.encoding = text.utf8 ? FileEncoding::Utf8 : FileEncoding::Legacy;
    return text;
}

CharacterSteps CharacterSteps::ForEncoding(QByteArrayView name)
{
    const QByteArray lower = name.toByteArray().toLower();
    for (const char* shiftJis : {"shift_jis", "windows-31j", "sjis", "cp932", "ms_kanji"})
        if (lower == shiftJis)
            return CharacterSteps(Kind::ShiftJis);
    for (const char* doubleByte : {"gbk", "gb2312", "gb18030", "windows-936", "cp936", "big5", "big5-hkscs",
                                   "windows-950", "cp950", "windows-949", "cp949", "euc-kr", "johab", "windows-1361"})
        if (lower == doubleByte)
            return CharacterSteps(Kind::DoubleByte);
    return CharacterSteps();
}

// `at` must be where a character begins. In Shift_JIS the bytes 83 5C give 2 at the 83, so the 5C
// is stepped over; asked at the 5C itself, the answer is 1.
qsizetype CharacterSteps::Length(QByteArrayView bytes, qsizetype at) const
{
    // The last byte is one step whatever its value, so a caller adding up the lengths lands on
    // size() and not beyond it.
    if (at + 1 >= bytes.size())
        return 1;
    const auto lead = static_cast<unsigned char>(bytes[at]);
    switch (mKind) {
    case Kind::Single: return 1;
    // 0xA1-0xDF are Shift_JIS's one-byte katakana.
    case Kind::ShiftJis: return (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC) ? 2 : 1;
    case Kind::DoubleByte: return lead >= 0x81 && lead <= 0xFE ? 2 : 1;
    }
    return 1;
}

} // namespace captions
