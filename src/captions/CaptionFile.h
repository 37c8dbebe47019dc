// Reading text and subtitle files into caption lines, and writing caption
// lines out as a subtitle file with its frame-rate header. Bytes pass through
// unchanged in both directions.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace captions {

// The caption lines of a file's bytes. CR LF, a lone CR and a lone LF end a
// line; a UTF-8 byte-order mark at the very start is dropped; each line loses
// its leading and trailing spaces (byte 32 only). Empty lines and frame-rate
// headers are dropped, lines starting with "{" are kept as they are, and any
// other line becomes an untimed caption.
QList<QByteArray> ParseCaptionText(const QByteArray& bytes);

struct LoadResult {
    bool ok = false;
    QString error;            // why the file could not be read, naming it
    QList<QByteArray> lines;  // empty unless ok
    bool utf8 = false;        // the file's bytes can only be UTF-8 (IsUtf8Text)
};
LoadResult LoadCaptionFile(const QString& path);

// The name to write: the chosen one with ".sub" appended unless it already
// ends with ".sub" (case-sensitive, so "Movie.SUB" gets it too).
QString SubtitleFileName(const QString& chosen);

// Index of the first line without timing, -1 when every line has some.
int FirstUntimedLine(const QList<QByteArray>& lines);

// The file's bytes: "{1}{1}<fps>.000" and the first n lines, each followed by
// CR LF. n is clamped to 0..lines.size().
QByteArray SubtitleFileBytes(const QList<QByteArray>& lines, int n, quint8 fps);

struct SaveResult {
    bool ok = false;
    QString error; // why the file could not be written, naming it
};
// Writes to a temporary file beside the target and renames it over the target
// only when everything was written, so a failure leaves the old file as it was.
SaveResult WriteSubtitleFile(const QString& path, const QList<QByteArray>& lines, int n, quint8 fps);

} // namespace captions
