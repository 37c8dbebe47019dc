// Reading a caption file's bytes, whatever its kind and encoding, into
// caption lines: plain text and MicroDVD as the text loader reads them,
// SubRip, WebVTT and SubStation cue by cue at the rate in use.
#pragma once

#include "captions/SubtitleKind.h"
#include "captions/TextEncoding.h"
#include "timing/FrameRate.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace captions {

struct CaptionsRead {
    bool ok = false;
    QString error; // why nothing was read, naming the file
    SubtitleKind kind = SubtitleKind::PlainText;
    FileEncoding encoding = FileEncoding::Legacy;
    bool utf8 = false;    // the lines are UTF-8 (UTF-8 and UTF-16 files)
    bool damaged = false; // UTF-16 that broke its rules, see DecodedText
    QList<QByteArray> lines;
    // Plain text and MicroDVD: the rate the first header names, if any.
    std::optional<double> headerFps;
    // SubRip, WebVTT and SubStation: the cues read (lines.size()) and left out.
    int read = 0;
    int leftOutEmpty = 0;
    int leftOutTiming = 0;
};

// The captions of a file's bytes. `path` gives the name that KindOfFile
// weighs and that a refusal names; the cues' times become frames at `rate`;
// `workingEncoding` is the working character set's codec name, whose
// double-byte characters a legacy file's syntax steps over. Refused: text
// that holds a NUL byte once decoded (binary data, or UTF-16 without a
// byte-order mark), and a SubViewer file, named as such.
CaptionsRead ReadCaptionBytes(const QByteArray& bytes, const QString& path, timing::FrameRate rate,
                              const QByteArray& workingEncoding);

// The captions of the regular file `path` (see ReadFileBytes), read by
// ReadCaptionBytes.
CaptionsRead LoadCaptions(const QString& path, timing::FrameRate rate, const QByteArray& workingEncoding);

// The status line's note on what was read from a SubRip, WebVTT or
// SubStation file: the cues read, and those left out and why; empty for the
// other kinds.
QString CuesReadNote(SubtitleKind kind, int read, int leftOutEmpty, int leftOutTiming);

} // namespace captions
