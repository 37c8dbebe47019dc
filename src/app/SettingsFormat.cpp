#include "app/SettingsFormat.h"

#include <QIODevice>
#include <QList>
#include <QStringDecoder>
#include <QStringView>
#include <utility>

namespace settings {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
int OctalValue(char c) { return c >= '0' && c <= '7' ? c - '0' : -1; }
bool IsHexDigit(char16_t c) { return c < 0x80 && HexValue(char(c)) >= 0; }

// The character a backslash and `c` stand for; 0 when `c` names none.
char16_t NamedEscape(char c)
{
    switch (c) {
    case 'a': return u'\a';
    case 'b': return u'\b';
    case 'f': return u'\f';
    case 'n': return u'\n';
    case 'r': return u'\r';
    case 't': return u'\t';
    case 'v': return u'\v';
    case '"': return u'"';
    case '?': return u'?';
    case '\'': return u'\'';
    case '\\': return u'\\';
    default: return 0;
    }
}

// Bytes of a value as UTF-8; a byte-order mark among them is a character like any other.
QString Utf8Text(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder(bytes);
}

// One logical line: a value in quotes or a line end after a backslash
// carries it over the line ends of the file.
struct Line {
    QByteArrayView text;
    qsizetype equals = -1; // the first "=" outside quotes, from the line's start
};

// The next line from `pos`, comments and blank lines passed over; false at the end.
bool NextLine(QByteArrayView data, qsizetype& pos, Line& line)
{
    const qsizetype n = data.size();
    for (;;) {
        while (pos < n && IsSpace(data[pos]))
            ++pos;
        if (pos >= n)
            return false;
        if (data[pos] != ';')
            break;
        while (pos < n && data[pos] != '\n' && data[pos] != '\r')
            ++pos;
    }
    const qsizetype start = pos;
    bool inQuotes = false;
    line.equals = -1;
    while (pos < n) {
        const char c = data[pos];
        if ((c == '\n' || c == '\r' || c == ';') && !inQuotes)
            break; // a ";" outside quotes starts a comment
        ++pos;
        if (c == '=') {
            if (!inQuotes && line.equals < 0)
                line.equals = pos - 1 - start;
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (c == '\\' && pos < n) {
            const char escaped = data[pos++];
            // A line end after a backslash continues the line; "\r\n" and "\n\r" count as one.
            if (pos < n && ((escaped == '\n' && data[pos] == '\r') || (escaped == '\r' && data[pos] == '\n')))
                ++pos;
        }
    }
    line.text = data.sliced(start, pos - start);
    return true;
}

// A key or section name: "\" stands for "/", "%XX" and "%UXXXX" for the character of that code.
QString UnescapedKey(QByteArrayView key)
{
    const QString decoded = QString::fromUtf8(key);
    const qsizetype size = decoded.size();
    QString result;
    result.reserve(size);
    qsizetype i = 0;
    while (i < size) {
        const QChar ch = decoded[i];
        if (ch == u'\\') {
            result += u'/';
            ++i;
            continue;
        }
        if (ch != u'%' || i == size - 1) {
            result += ch;
            ++i;
            continue;
        }
        qsizetype first = i + 1;
        int digits = 2;
        if (decoded[first] == u'U') {
            ++first;
            digits = 4;
        }
        bool ok = false;
        const ushort code = first + digits <= size ? QStringView(decoded).sliced(first, digits).toUShort(&ok, 16) : 0;
        if (!ok) {
            result += u'%';
            ++i;
            continue;
        }
        result += QChar(code);
        i = first + digits;
    }
    return result;
}

// A value's text: blanks around it dropped unless quoted, the quotes
// themselves dropped, and the backslash escapes of C (with "\x" and octal
// codes) replaced by what they stand for. A comma is text.
QString UnescapedText(QByteArrayView str)
{
    const qsizetype n = str.size();
    QString result;
    result.reserve(n);
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < n && IsBlank(str[i]))
            ++i;
    };
    bool inQuotes = false;
    bool quoted = false;
    bool chopBlanks = true; // false when the value ends in the middle of an escape
    qsizetype keep = 0;     // blanks before this point are the value's own
    skipBlanks();
    while (i < n) {
        const char c = str[i];
        if (c == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipBlanks();
                keep = result.size();
            }
            continue;
        }
        if (c != '\\') {
            qsizetype end = i + 1;
            while (end < n && str[end] != '\\' && str[end] != '"')
                ++end;
            result += Utf8Text(str.sliced(i, end - i));
            i = end;
            continue;
        }
        ++i;
        if (i >= n) {
            chopBlanks = false;
            break;
        }
        const char escaped = str[i++];
        if (const char16_t named = NamedEscape(escaped)) {
            result += QChar(named);
        } else if (escaped == 'x' || OctalValue(escaped) >= 0) {
            const bool hex = escaped == 'x';
            if (hex && (i >= n || HexValue(str[i]) < 0)) {
                if (i >= n) {
                    chopBlanks = false;
                    break;
                }
            } else {
                // As many digits as follow, kept to 16 bits.
                char16_t code = hex ? 0 : char16_t(OctalValue(escaped));
                while (i < n && (hex ? HexValue(str[i]) : OctalValue(str[i])) >= 0) {
                    code = char16_t((code << (hex ? 4 : 3)) + (hex ? HexValue(str[i]) : OctalValue(str[i])));
                    ++i;
                }
                result += QChar(code);
                if (i >= n) {
                    chopBlanks = false;
                    break;
                }
            }
        } else if (escaped == '\n' || escaped == '\r') {
            if (i < n && (str[i] == '\n' || str[i] == '\r') && str[i] != escaped)
                ++i;
        }
        // Any other character after a backslash is dropped.
        keep = result.size();
    }
    if (!quoted && chopBlanks) {
        qsizetype end = result.size();
        while (end > keep && (result[end - 1] == u' ' || result[end - 1] == u'\t'))
            --end;
        result.truncate(end);
    }
    // Qt's writer doubles a leading "@" so that its reader takes the text for text.
    if (result.startsWith(QLatin1String("@@")))
        result.remove(0, 1);
    return result;
}

void AppendHex(QByteArray& out, uint value)
{
    out += "\\x";
    out += QByteArray::number(value, 16);
}

void AppendEscapedKey(QStringView key, QByteArray& out)
{
    for (const QChar qc : key) {
        const char16_t ch = qc.unicode();
        if (ch == u'/') {
            out += '\\';
        } else if ((ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9') ||
                   ch == u'_' || ch == u'-' || ch == u'.') {
            out += char(ch);
        } else if (ch <= 0xFF) {
            out += '%';
            out += kHexDigits[ch >> 4];
            out += kHexDigits[ch & 0xF];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += kHexDigits[(ch >> shift) & 0xF];
        }
    }
}

// A text as Qt's writer puts it: escapes for control characters, quotes
// around it when it holds ";", "," or "=" or begins or ends with a blank.
void AppendEscapedText(QString text, QByteArray& out)
{
    if (text.startsWith(u'@'))
        text.prepend(u'@');
    const qsizetype start = out.size();
    bool needsQuotes = false;
    // After "\0" or "\x.." a hex digit would be read as part of the code.
    bool escapeNextIfDigit = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i].unicode();
        if (ch == u';' || ch == u',' || ch == u'=')
            needsQuotes = true;
        if (escapeNextIfDigit && IsHexDigit(ch)) {
            AppendHex(out, ch);
            continue;
        }
        escapeNextIfDigit = false;
        switch (ch) {
        case u'\0': out += "\\0"; escapeNextIfDigit = true; break;
        case u'\a': out += "\\a"; break;
        case u'\b': out += "\\b"; break;
        case u'\f': out += "\\f"; break;
        case u'\n': out += "\\n"; break;
        case u'\r': out += "\\r"; break;
        case u'\t': out += "\\t"; break;
        case u'\v': out += "\\v"; break;
        case u'"':
        case u'\\':
            out += '\\';
            out += char(ch);
            break;
        default:
            if (QChar::isHighSurrogate(ch) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                out += QStringView(text).sliced(i, 2).toUtf8();
                ++i;
            } else if (ch < 0x20 || QChar::isSurrogate(ch) || ch == 0xFEFF) {
                // A surrogate on its own has no UTF-8 form, and a byte-order
                // mark may be dropped by a reader; their codes keep them.
                AppendHex(out, ch);
                escapeNextIfDigit = true;
            } else if (ch < 0x80) {
                out += char(ch);
            } else {
                out += QString(QChar(ch)).toUtf8();
            }
        }
    }
    if (needsQuotes || (out.size() > start && (out[start] == ' ' || out.back() == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

// A key as QSettings looks it up: no "/" at either end, none doubled.
QString NormalizedKey(const QString& key)
{
    return key.split(u'/', Qt::SkipEmptyParts).join(u'/');
}

bool ReadDevice(QIODevice& device, QSettings::SettingsMap& map)
{
    const TextMap texts = ParseIni(device.readAll());
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        map.insert(it.key(), it.value());
    return true;
}

bool WriteDevice(QIODevice& device, const QSettings::SettingsMap& map)
{
    TextMap texts;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        texts.insert(it.key(), it.value().toString());
    const QByteArray bytes = IniBytes(texts);
    return device.write(bytes) == bytes.size();
}

} // namespace

TextMap ParseIni(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    TextMap texts;
    QString section; // with its "/", empty for [General]
    qsizetype pos = 0;
    Line line;
    while (NextLine(bytes, pos, line)) {
        if (line.text.startsWith('[')) {
            qsizetype close = line.text.indexOf(']');
            if (close < 0)
                close = line.text.size();
            const QByteArrayView name = line.text.sliced(1, close - 1).trimmed();
            if (name.compare("general", Qt::CaseInsensitive) == 0)
                section.clear();
            else if (name.compare("%general", Qt::CaseInsensitive) == 0)
                section = QString::fromLatin1(name.sliced(1)) + u'/';
            else
                section = UnescapedKey(name) + u'/';
            continue;
        }
        if (line.equals < 0)
            continue;
        const QString name = NormalizedKey(UnescapedKey(line.text.first(line.equals).trimmed()));
        if (!name.isEmpty())
            texts.insert(NormalizedKey(section + name), UnescapedText(line.text.sliced(line.equals + 1)));
    }
    return texts;
}

QByteArray IniBytes(const TextMap& texts)
{
    // By section, [General] (the keys without a group) first.
    QMap<QString, QList<std::pair<QString, QString>>> sections;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        const qsizetype slash = it.key().indexOf(u'/');
        if (slash < 0)
            sections[QString()].append({it.key(), it.value()});
        else
            sections[it.key().left(slash)].append({it.key().mid(slash + 1), it.value()});
    }
    QByteArray out;
    for (auto section = sections.cbegin(); section != sections.cend(); ++section) {
        if (!out.isEmpty())
            out += '\n';
        if (section.key().isEmpty()) {
            out += "[General]";
        } else {
            out += '[';
            // A group named "General" is not the keys without one.
            if (section.key().compare(QLatin1String("general"), Qt::CaseInsensitive) == 0)
                out += '%' + section.key().toLatin1();
            else
                AppendEscapedKey(section.key(), out);
            out += ']';
        }
        out += '\n';
        for (const auto& [key, text] : section.value()) {
            AppendEscapedKey(key, out);
            out += '=';
            AppendEscapedText(text, out);
            out += '\n';
        }
    }
    return out;
}

QSettings::Format TextIniFormat()
{
    static const QSettings::Format format = QSettings::registerFormat(QStringLiteral("ini"), ReadDevice, WriteDevice);
    return format;
}

} // namespace settings
