// Reading text and subtitle files into caption lines, and writing caption
// lines out as a subtitle file with its frame-rate header. Bytes pass through
// unchanged in both directions.
#pragma once

#include "timing/FrameRate.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

class QSaveFile;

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
    // The rate named by the first frame-rate header ("{1}{1}25.000"), if any;
    // it says what the file was saved for and is never used for timing.
    std::optional<double> headerFps;
};
// The bytes of the regular file `path` into `bytes`: empty when read, else
// why not, naming the file (missing, a folder, no regular file, unreadable).
QString ReadFileBytes(const QString& path, QByteArray* bytes);
// Only regular files are read, and a file holding a NUL byte is refused as no text.
LoadResult LoadCaptionFile(const QString& path);

// The name to write: the chosen one with ".sub" appended unless it already
// ends with ".sub" (case-sensitive, so "Movie.SUB" gets it too).
QString SubtitleFileName(const QString& chosen);

// The name a save dialog suggests for the captions of `textPath`: its name
// without the last extension, given the extension by `rule` (SubtitleFileName,
// SubRipFileName): "film.en.txt" becomes "film.en.sub". Empty without a name.
QString SuggestedFileName(const QString& textPath, QString (*rule)(const QString&));

// SuggestedFileName, unless that names the text file itself, whose format
// the save does not write (a SubRip file named .sub, a SubRip file
// exported as SubRip): then "-new" is added to its base, "client-new.srt",
// so that the file handed over is replaced only when its name is typed.
QString SuggestedNewFileName(const QString& textPath, QString (*rule)(const QString&));

// Index of the first line without timing, -1 when every line has some. A
// line with only a start or only an end is no more timed than "{}{}".
int FirstUntimedLine(const QList<QByteArray>& lines);
// Every line but those without timing, in their order.
QList<QByteArray> WithoutUntimedLines(const QList<QByteArray>& lines);

// The rate a frame-rate header line names ("{1}{1}23.976" gives 23.976), or
// nullopt when the line is no header or names no positive rate.
std::optional<double> HeaderFps(const QByteArray& line);

// The rate of the first header among the lines ParseCaptionText reads from
// `bytes` (a byte-order mark and leading spaces do not hide it), if any.
std::optional<double> FirstHeaderFps(const QByteArray& bytes);

// The file's bytes: "{1}{1}" and the rate with three decimals ("25.000",
// "23.976"), then the first n lines, each followed by CR LF. n is clamped to
// 0..lines.size().
QByteArray SubtitleFileBytes(const QList<QByteArray>& lines, int n, timing::FrameRate fps);

struct SaveResult {
    bool ok = false;
    QString error; // why the file could not be written, naming it
    int written = 0; // the captions in the file, once written
};
// Writes to a temporary file beside the target and renames it over the target
// only when everything was written, so a failure leaves the old file as it was.
SaveResult WriteSubtitleFile(const QString& path, const QList<QByteArray>& lines, int n, timing::FrameRate fps);
// The same safe write for any file's bytes.
SaveResult WriteFileSafely(const QString& path, const QByteArray& bytes);
// Writes all of `bytes` into `file` (open for writing) and commits it: empty
// when it is on disk, else the reason, with the file cancelled.
QString WriteAndCommit(QSaveFile& file, const QByteArray& bytes);

} // namespace captions
