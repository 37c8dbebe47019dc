/*
 * Turns file bytes into caption lines and caption lines back into a subtitle file. Loading reads
 * the whole file, refuses binary content, then gives the same bytes to the line parser, the header
 * search and the UTF-8 test; the header needs its own pass because the parser drops it. Saving
 * builds the complete file in memory and sends it through WriteFileSafely to WriteAndCommit, where
 * the target is replaced only at the commit. The reading and committing helpers report failure as
 * text, so an empty string from them means success.
 */
#include "captions/CaptionFile.h"

#include "app/FileNames.h"
#include "captions/CaptionLine.h"
#include "captions/TextEncoding.h"
#include "i18n/OwnTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cctype>

namespace captions {

namespace {

// The result is a view into the caller's bytes and lives no longer than they do. A line of spaces
// only ends with begin equal to end and gives an empty view; tabs are kept.
QByteArrayView TrimSpaces(QByteArrayView line)
{
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && line[begin] == ' ')
        ++begin;
    while (end > begin && line[end - 1] == ' ')
        --end;
    return line.sliced(begin, end - begin);
}

void AppendCaption(QList<QByteArray>& lines, QByteArrayView raw)
{
    // Trimmed before the tests, so a header behind leading spaces is still recognised and a line
    // of spaces counts as empty.
    const QByteArray line = TrimSpaces(raw).toByteArray();
    if (line.isEmpty() || IsHeaderLine(line))
        return;
    lines.append(MarkUntimed(line));
}

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(files::ShownFileName(path));
}

using i18n::OwnKey;
using i18n::OwnText;

} // namespace

QList<QByteArray> ParseCaptionText(const QByteArray& bytes)
{
    QByteArrayView rest(bytes);
    if (rest.startsWith("\xEF\xBB\xBF"))
        rest = rest.sliced(3);

    QList<QByteArray> lines;
    const char* const data = rest.data();
    const qsizetype size = rest.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        if (c != '\r' && c != '\n')
            continue;
        AppendCaption(lines, rest.sliced(start, i - start));
        // Steps over the LF of a CR LF pair, so that the two bytes count as one line break.
        if (c == '\r' && i + 1 < size && data[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Picks up a last line that has no line break after it. When the bytes end in a break, start
    // equals size and nothing is added.
    if (start < size)
        AppendCaption(lines, rest.sliced(start));
    return lines;
}

QString ReadFileBytes(const QString& path, QByteArray* bytes)
{
    // By the name's bytes: a name that is not UTF-8 is still the file's.
    switch (files::EntryOf(path)) {
    case files::Entry::Missing:
        return OwnText(files::NameLostBytes(path) ? OwnKey::FileNameUnreadable : OwnKey::FileDoesNotExist).arg(Shown(path));
    case files::Entry::Folder:
        return OwnText(OwnKey::PathIsFolder).arg(Shown(path));
    case files::Entry::Other:
        // A pipe or a device would block or never end; only plain files are read.
        return OwnText(OwnKey::NotRegularFile).arg(Shown(path));
    case files::Entry::File:
        break;
    }

    QFile file;
    QString why;
    if (!files::OpenForReading(file, path, &why))
        return OwnText(OwnKey::FileCannotBeRead).arg(Shown(path), why);
    *bytes = file.readAll();
    // readAll returns whatever it got before a failure, so only the error state tells a partial
    // read from a complete one. On this path the caller's bytes may hold a part of the file.
    if (file.error() != QFileDevice::NoError)
        return OwnText(OwnKey::FileCannotBeRead).arg(Shown(path), file.errorString());
    return QString();
}

LoadResult LoadCaptionFile(const QString& path)
{
    LoadResult result;
    QByteArray bytes;
    result.error = ReadFileBytes(path, &bytes);
    if (!result.error.isEmpty())
        return result;
    // No text holds a NUL byte; a video, a picture-based subtitle file or a
    // UTF-16 file does, and would fill the list with noise.
    if (bytes.contains('\0')) {
        result.error = OwnText(OwnKey::NotTextFile).arg(Shown(path));
        return result;
    }
    result.lines = ParseCaptionText(bytes);
    result.headerFps = FirstHeaderFps(bytes);
    result.utf8 = IsUtf8Text(bytes);
    // Set last, so each early return above leaves ok false and the list empty.
    result.ok = true;
    return result;
}

// Read as the loader splits the lines.
std::optional<double> FirstHeaderFps(const QByteArray& bytes)
{
    QByteArrayView rest(bytes);
    if (rest.startsWith("\xEF\xBB\xBF"))
        rest = rest.sliced(3);
    qsizetype start = 0;
    while (start < rest.size()) {
        qsizetype end = start;
        while (end < rest.size() && rest[end] != '\r' && rest[end] != '\n')
            ++end;
        const QByteArray line = TrimSpaces(rest.sliced(start, end - start)).toByteArray();
        // The first header decides even when it names no usable rate: "{1}{1}abc" followed by
        // "{1}{1}25" gives nullopt, not 25.
        if (IsHeaderLine(line))
            return HeaderFps(line);
        // A CR LF pair is not skipped as one here. The LF just yields an empty line, which is no
        // header, so the result is the same.
        start = end + 1;
    }
    return std::nullopt;
}

QString SubtitleFileName(const QString& chosen)
{
    if (chosen.endsWith(QLatin1String(".sub"), Qt::CaseSensitive))
        return chosen;
    return chosen + QLatin1String(".sub");
}

QString SuggestedFileName(const QString& textPath, QString (*rule)(const QString&))
{
    // Only the last extension goes. A name such as ".txt" has nothing before its dot, so the base
    // is empty and the rule is not called.
    const QString base = QFileInfo(textPath).completeBaseName();
    return base.isEmpty() ? QString() : rule(base);
}

QString SuggestedNewFileName(const QString& textPath, QString (*rule)(const QString&))
{
    const QString suggested = SuggestedFileName(textPath, rule);
    // With SubtitleFileName as the rule, "film.txt" gives "film.sub" and is returned as it is,
    // while "film.sub" would give itself and becomes "film-new.sub".
    if (suggested.isEmpty() || suggested != QFileInfo(textPath).fileName())
        return suggested;
    return rule(QFileInfo(textPath).completeBaseName() + QStringLiteral("-new"));
}

namespace {
// A line that opens with some other brace field, such as "{y:i}Hi", is neither untimed nor half
// timed, so it counts as having timing here.
bool LacksTiming(const QByteArray& line)
{
    return IsUntimedLine(line) || IsHalfTimedLine(line);
}
} // namespace

int FirstUntimedLine(const QList<QByteArray>& lines)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (LacksTiming(lines.at(i)))
            return int(i);
    }
    return -1;
}

// Uses the same test as FirstUntimedLine, which therefore gives -1 for the list returned here.
QList<QByteArray> WithoutUntimedLines(const QList<QByteArray>& lines)
{
    QList<QByteArray> timed;
    for (const QByteArray& line : lines)
        if (!LacksTiming(line))
            timed.append(line);
    return timed;
}

std::optional<double> HeaderFps(const QByteArray& line)
{
    if (!IsHeaderLine(line))
        return std::nullopt;
    // The leading decimal number after "{1}{1}", as other readers take it.
    const QByteArray rest = line.mid(6);
    qsizetype end = 0;
    bool point = false;
    // Stops at a second point or any other byte, so "25.0.1" reads as 25 and "1e3" as 1. The cast
    // matters because isdigit is undefined for negative char values.
    while (end < rest.size() && (std::isdigit(static_cast<unsigned char>(rest[end])) || (rest[end] == '.' && !point))) {
        point = point || rest[end] == '.';
        ++end;
    }
    bool ok = false;
    const double fps = rest.left(end).toDouble(&ok);
    // No digits at all, as in "{1}{1}abc", fails the conversion; a rate of 0 converts but is
    // refused here.
    if (!ok || !(fps > 0))
        return std::nullopt;
    return fps;
}

QByteArray SubtitleFileBytes(const QList<QByteArray>& lines, int n, timing::FrameRate fps)
{
    const qsizetype count = std::clamp<qsizetype>(n, 0, lines.size());
    QByteArray bytes = "{1}{1}" + timing::RateText(fps).toLatin1() + "\r\n";
    // Adds up the final size first, two bytes per line for CR LF, so that the appends below need
    // no reallocation.
    qsizetype total = bytes.size();
    for (qsizetype i = 0; i < count; ++i)
        total += lines.at(i).size() + 2;
    bytes.reserve(total);
    for (qsizetype i = 0; i < count; ++i)
        bytes.append(lines.at(i)).append("\r\n");
    return bytes;
}

SaveResult WriteSubtitleFile(const QString& path, const QList<QByteArray>& lines, int n, timing::FrameRate fps)
{
    SaveResult result = WriteFileSafely(path, SubtitleFileBytes(lines, n, fps));
    // Clamped exactly as in SubtitleFileBytes, so the count matches the captions in the file; the
    // header is not counted. After a failure it stays 0.
    if (result.ok)
        result.written = int(std::clamp<qsizetype>(n, 0, lines.size()));
    return result;
}

SaveResult WriteFileSafely(const QString& path, const QByteArray& bytes)
{
    SaveResult result;
    // Fills in the shared result and returns a copy, with ok still false.
    const auto failed = [&](const QString& reason) {
        result.error = OwnText(OwnKey::FileCannotBeWritten).arg(Shown(path), reason);
        return result;
    };
    if (QFileInfo(path).isDir())
        return failed(OwnText(OwnKey::FolderOfThatName));

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    // On failure nothing has been committed, so the target keeps its old content.
    if (const QString reason = WriteAndCommit(file, bytes); !reason.isEmpty())
        return failed(reason);
    result.ok = true;
    return result;
}

QString WriteAndCommit(QSaveFile& file, const QByteArray& bytes)
{
    // A write cut short by a full disk or a size limit returns what it wrote
    // with no error set; writing the rest fails at once and says why.
    for (qsizetype done = 0; done < bytes.size();) {
        // Continues where the last write stopped: if 6 of 10 bytes were taken, the next call
        // offers the remaining 4.
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        // Zero counts as a failure too; otherwise the loop would never advance or end.
        if (written <= 0) {
            // Read before cancelWriting, which sets an error of its own and would hide the real
            // reason.
            const QString reason = file.errorString();
            file.cancelWriting();
            return reason;
        }
        done += written;
    }
    // QSaveFile buffers: a small file is all in the buffer until here, and a
    // full disk shows only when the buffer goes to the file.
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    // This is the step that puts the new file in place of the old one; until it succeeds the
    // target is untouched.
    if (!file.commit())
        return file.errorString();
    return QString();
}

} // namespace captions
