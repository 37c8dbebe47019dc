/*
 * Converts file names between bytes and QString, and looks at files and opens them through the
 * bytes. FileNameFromBytes and FileNameBytes share kEscapedByte as the base to which a stray byte
 * is added and from which it is taken again. EntryOf and OpenForReading call FileNameBytes
 * themselves, so they are given the kept name, not the one ShownFileName makes for display.
 */
#include "app/FileNames.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {
namespace {

constexpr char16_t kEscapedByte = 0xDC00; // U+DC80..U+DCFF hold the bytes 0x80..0xFF

// How long the UTF-8 sequence at `i` is, 0 when none starts there. Strict:
// no overlong form, no surrogate, nothing past U+10FFFF.
int Utf8Length(const QByteArray& s, qsizetype i)
{
    // Past the end this gives 0, which is no continuation byte, so a sequence cut short by the end
    // of the name counts as none.
    const auto at = [&](qsizetype k) { return k < s.size() ? uchar(s[k]) : 0u; };
    const uint b0 = at(i);
    const auto cont = [&](qsizetype k) { return (at(k) & 0xC0) == 0x80; };
    if (b0 < 0x80)
        return 1;
    if (b0 >= 0xC2 && b0 <= 0xDF)
        return cont(i + 1) ? 2 : 0;
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        const uint b1 = at(i + 1);
        // After 0xE0 a byte below 0xA0 makes an overlong form, and after 0xED one from 0xA0 up
        // makes a surrogate. The bytes ED B2 80, which would spell U+DC80, are therefore escaped
        // one by one.
        if ((b0 == 0xE0 && b1 < 0xA0) || (b0 == 0xED && b1 >= 0xA0))
            return 0;
        return cont(i + 1) && cont(i + 2) ? 3 : 0;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        const uint b1 = at(i + 1);
        // After 0xF0 a byte below 0x90 is overlong; after 0xF4 one from 0x90 up lies past
        // U+10FFFF.
        if ((b0 == 0xF0 && b1 < 0x90) || (b0 == 0xF4 && b1 >= 0x90))
            return 0;
        return cont(i + 1) && cont(i + 2) && cont(i + 3) ? 4 : 0;
    }
    return 0;
}

bool IsEscapedByte(char16_t c) { return c >= kEscapedByte + 0x80 && c <= kEscapedByte + 0xFF; }

} // namespace

QString FileNameFromBytes(const QByteArray& name)
{
    QString result;
    result.reserve(name.size());
    qsizetype i = 0;
    while (i < name.size()) {
        qsizetype run = i;
        while (run < name.size()) {
            const int length = Utf8Length(name, run);
            if (length == 0)
                break;
            run += length;
        }
        result += QString::fromUtf8(name.constData() + i, run - i);
        if (run < name.size()) {
            // Just the offending byte is escaped, and the scan resumes right after it: 61 E9 62
            // becomes "a", U+DCE9, "b".
            result += QChar(char16_t(kEscapedByte + uchar(name[run])));
            ++run;
        }
        i = run;
    }
    return result;
}

QByteArray FileNameBytes(const QString& name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype i = 0;
    while (i < name.size()) {
        qsizetype run = i;
        while (run < name.size() && !IsEscapedByte(name[run].unicode()))
            ++run;
        bytes += QStringView(name).sliced(i, run - i).toUtf8();
        if (run < name.size()) {
            bytes += char(name[run].unicode() - kEscapedByte);
            ++run;
        }
        i = run;
    }
    return bytes;
}

QString ShownFileName(const QString& name)
{
    QString shown = name;
    for (QChar& c : shown)
        if (IsEscapedByte(c.unicode()))
            c = QChar::ReplacementCharacter;
    return shown;
}

bool NameLostBytes(const QString& name)
{
    return name.contains(QChar::ReplacementCharacter);
}

QString LocalFileName(const QUrl& url)
{
    if (!url.isLocalFile())
        return QString();
    // A file on another host (file://server/share) has no bytes of its own here.
    if (!url.host().isEmpty() && url.host() != QLatin1String("localhost"))
        return url.toLocalFile();
    // The fully encoded path is plain ASCII, so toLatin1 loses nothing. "%E9" then turns into the
    // byte 0xE9 and is kept as U+DCE9.
    return FileNameFromBytes(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

Entry EntryOf(const QString& name)
{
    const QByteArray bytes = FileNameBytes(name);
    struct stat st {};
    // stat fails on a link to nothing while lstat still finds the link itself, which tells Other
    // from Missing.
    if (::stat(bytes.constData(), &st) != 0)
        return ::lstat(bytes.constData(), &st) == 0 ? Entry::Other : Entry::Missing;
    if (S_ISDIR(st.st_mode))
        return Entry::Folder;
    return S_ISREG(st.st_mode) ? Entry::File : Entry::Other;
}

bool OpenForReading(QFile& file, const QString& name, QString* error)
{
    // Not blocking on a pipe; a regular file reads as usual.
    const int fd = ::open(FileNameBytes(name).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (error)
            *error = qt_error_string(errno);
        return false;
    }
    // The flag was needed for the open alone; with it cleared, later reads wait for their data as
    // usual.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    file.setFileName(name);
    // With AutoCloseHandle the descriptor belongs to `file` once this succeeds; until then it is
    // this function's own to close.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (error)
            *error = file.errorString();
        ::close(fd);
        return false;
    }
    return true;
}

} // namespace files
