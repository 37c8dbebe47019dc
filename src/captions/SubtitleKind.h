// Telling what kind of subtitle file a file is, by its content first and by
// its name where the content says nothing.
#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace captions {

enum class SubtitleKind {
    PlainText,  // a transcript: one caption a line
    MicroDvd,   // {start}{end}text lines
    SubRip,     // numbered cues under "00:00:01,000 --> 00:00:02,000"
    WebVtt,     // "WEBVTT", then cues
    SubStation, // Advanced SubStation or SubStation Alpha: [Script Info], [Events]
    SubViewer,  // [INFORMATION] ... or cues under "00:00:01.00,00:00:02.00"; not read
};

// What a file's text (DecodeText's bytes) is by its first lines: "WEBVTT";
// a SubStation section ([Script Info], [V4+ Styles], [V4 Styles], [Events]);
// a SubViewer section ([INFORMATION], [TITLE], [SUBTITLE], **START SCRIPT**);
// a first line in MicroDVD's braces; a SubRip timing line, or else a
// SubViewer one, among the first 20 lines that are not blank; otherwise
// plain text.
SubtitleKind KindOfContent(QByteArrayView text);

// The kind a file's extension names, whatever its case: .txt plain text,
// .sub MicroDVD, .srt SubRip, .vtt WebVTT, .ass and .ssa SubStation; nullopt
// for any other.
std::optional<SubtitleKind> KindOfName(const QString& fileName);

// The kind to read a file as: its content's when that names one, so a .sub
// that is SubRip is read as SubRip; otherwise the kind a SubRip, WebVTT or
// SubStation name gives, so that its reader says why it found no cues;
// otherwise plain text (which reads MicroDVD too).
SubtitleKind KindOfFile(const QString& fileName, QByteArrayView text);

// The format's own name ("SubRip", "WebVTT", "ASS/SSA", "SubViewer",
// "MicroDVD"), which no language translates; empty for plain text.
QString KindName(SubtitleKind kind);

} // namespace captions
