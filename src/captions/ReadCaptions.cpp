/*
 * Turns a file's bytes into caption lines: they are decoded, refused if a NUL remains, sorted by
 * kind and handed to that kind's parser. Plain text and MicroDVD are parsed without the rate,
 * while the cue formats take it and also report what they left out. `ok` is set only after a
 * parser has run, so a refusal carries an error and no lines.
 */
#include "captions/ReadCaptions.h"

#include "captions/CaptionFile.h"
#include "captions/CueText.h"
#include "captions/SubRipReader.h"
#include "captions/SubStationReader.h"
#include "captions/WebVttReader.h"
#include "i18n/OwnTexts.h"

#include <QDir>

namespace captions {

using i18n::OwnKey;
using i18n::OwnText;

CaptionsRead ReadCaptionBytes(const QByteArray& bytes, const QString& path, timing::FrameRate rate,
                              const QByteArray& workingEncoding)
{
    CaptionsRead result;
    const DecodedText text = DecodeText(bytes);
    result.encoding = text.encoding;
    result.utf8 = text.utf8;
    result.damaged = text.damaged;
    // No text holds a NUL byte; a video, a picture-based subtitle file or
    // UTF-16 without its mark does, and would fill the list with noise.
    if (text.bytes.contains('\0')) {
        // The kind has not been worked out yet and still reads PlainText, so it means nothing
        // unless `ok` is set.
        result.error = OwnText(OwnKey::NotTextFile).arg(QDir::toNativeSeparators(path));
        return result;
    }
    result.kind = KindOfFile(path, text.bytes);
    // In UTF-8 a byte equal to "|" or "{" is never part of a longer character, so the working
    // character set matters only for legacy text, where it can be a second byte.
    const ReadOptions options{rate, text.utf8 ? CharacterSteps() : CharacterSteps::ForEncoding(workingEncoding),
                              text.utf8};
    CueReadResult cues;
    switch (result.kind) {
    case SubtitleKind::PlainText:
    case SubtitleKind::MicroDvd:
        result.lines = ParseCaptionText(text.bytes);
        result.headerFps = FirstHeaderFps(text.bytes);
        result.ok = true;
        return result;
    case SubtitleKind::SubViewer:
        result.error = OwnText(OwnKey::UnreadableSubtitleFormat)
                           .arg(QDir::toNativeSeparators(path), KindName(result.kind));
        return result;
    case SubtitleKind::SubRip: cues = ReadSubRip(text.bytes, options); break;
    case SubtitleKind::WebVtt: cues = ReadWebVtt(text.bytes, options); break;
    case SubtitleKind::SubStation: cues = ReadSubStation(text.bytes, options); break;
    }
    // Only the cue formats get here; the other kinds have returned inside the switch.
    result.lines = std::move(cues.lines);
    result.read = cues.read;
    result.leftOutEmpty = cues.leftOutEmpty;
    result.leftOutTiming = cues.leftOutTiming;
    result.ok = true;
    return result;
}

CaptionsRead LoadCaptions(const QString& path, timing::FrameRate rate, const QByteArray& workingEncoding)
{
    QByteArray bytes;
    CaptionsRead result;
    // The empty error is what tells success. On failure `ok` stays false and the other fields keep
    // their defaults.
    result.error = ReadFileBytes(path, &bytes);
    if (!result.error.isEmpty())
        return result;
    return ReadCaptionBytes(bytes, path, rate, workingEncoding);
}

QString CuesReadNote(SubtitleKind kind, int read, int leftOutEmpty, int leftOutTiming)
{
    if (kind != SubtitleKind::SubRip && kind != SubtitleKind::WebVtt && kind != SubtitleKind::SubStation)
        return QString();
    QString note = OwnText(OwnKey::CuesRead).arg(read).arg(KindName(kind));
    // Both counts are given as soon as one is above zero, so 0 empty and 3 badly timed cues shows
    // the 0 too.
    if (leftOutEmpty > 0 || leftOutTiming > 0)
        note += QStringLiteral(", ") + OwnText(OwnKey::CuesLeftOut).arg(leftOutEmpty).arg(leftOutTiming);
    return note;
}

} // namespace captions
