// What the fuzz targets of the subtitle readers share: the choice of rate
// and encoding from the input's first byte, and the checks that every cue a
// reader gives is a well-formed caption line.
#pragma once

#include "FuzzSupport.h"

#include "captions/CaptionFile.h"
#include "captions/CaptionLine.h"
#include "captions/CueText.h"
#include "captions/RateConversion.h"
#include "captions/StyleCodes.h"

#include <QStringDecoder>

// The rates the program is set to, all below 1000 fps, so that a frame's
// millisecond rounds back to the same frame.
inline timing::FrameRate FuzzRate(quint64 choice)
{
    static const timing::FrameRate kRates[] = {{25, 1}, {24000, 1001}, {30000, 1001}, {15, 1},
                                               {60000, 1001}, {50, 1}, {24, 1}, {20, 1}};
    return kRates[choice % 8];
}

// The options a choice byte names: a rate, whether the text is UTF-8, and
// the steps of a single-byte set or of one of the double-byte ones.
inline captions::ReadOptions FuzzOptions(quint64 choice)
{
    static const char* const kEncodings[] = {"windows-1252", "Shift_JIS", "GBK", "Big5"};
    const bool utf8 = choice & 0x08;
    return {FuzzRate(choice), utf8 ? captions::CharacterSteps() : captions::CharacterSteps::ForEncoding(kEncodings[(choice >> 4) % 4]),
            utf8};
}

// Every line a caption with both frames, the start not after the end, never
// a rate header, and text that is one line of its own; saved, the lines load
// back as they are.
inline void CheckCaptionLines(const QList<QByteArray>& lines)
{
    for (const QByteArray& line : lines) {
        const auto timing = captions::ReadFrames(line);
        FUZZ_CHECK(timing && timing->end);
        FUZZ_CHECK(timing->start <= *timing->end);
        FUZZ_CHECK(!captions::IsHeaderLine(line));
        const QByteArray text = line.mid(timing->text);
        FUZZ_CHECK(!text.isEmpty());
        for (const char c : text)
            FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
        FUZZ_CHECK(!text.startsWith(' ') && !text.endsWith(' '));
    }
    FUZZ_CHECK(captions::ParseCaptionText(captions::SubtitleFileBytes(lines, int(lines.size()), 25)) == lines);
}

inline void CheckCounts(const captions::CueReadResult& result)
{
    FUZZ_CHECK(result.read == result.lines.size());
    FUZZ_CHECK(result.leftOutEmpty >= 0 && result.leftOutTiming >= 0);
    CheckCaptionLines(result.lines);
}

// Converted to another rate, every caption stays well formed.
inline void CheckRateChange(const QList<QByteArray>& lines, timing::FrameRate from, timing::FrameRate to)
{
    QList<QByteArray> converted = lines;
    const captions::RateConversion conversion = captions::ConvertFrameRate(lines, from, to);
    FUZZ_CHECK(conversion.converted + conversion.outOfRange == lines.size());
    for (const captions::LineEdit& edit : conversion.edits) {
        FUZZ_CHECK(edit.row >= 0 && edit.row < lines.size());
        converted[edit.row] = edit.line;
    }
    CheckCaptionLines(converted);
}

// Whether a writer's round trip can keep what the lines show: UTF-8 text
// (decoded and encoded again unchanged) that shows something and, past the
// codes in braces that lead each line, no characters that the writers' readers would take for
// tags, codes or, where `arrows` are not allowed, a timing line.
inline bool ShowsTheSameAfterARoundTrip(const QList<QByteArray>& lines, bool arrows)
{
    for (const QByteArray& line : lines) {
        const QByteArray text = line.mid(captions::ReadFrames(line)->text);
        for (const QByteArray& textLine : text.split('|')) {
            QByteArray rest = textLine;
            while (rest.startsWith('{') && rest.contains('}'))
                rest = rest.mid(rest.indexOf('}') + 1);
            if (!arrows && (rest.contains('{') || rest.contains('<') || rest.contains("-->")))
                return false;
        }
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = utf8.decode(text); // decode() converts only when taken as a QString
        if (utf8.hasError())
            return false;
        // A caption of nothing but codes shows nothing, and is read back as no cue.
        bool shows = false;
        for (const captions::StyledLine& shown : captions::StyledLines(decoded))
            shows = shows || !shown.text.trimmed().isEmpty();
        if (!shows)
            return false;
    }
    return true;
}

inline QString DecodeUtf8(const QByteArray& bytes)
{
    return QString::fromUtf8(bytes);
}
