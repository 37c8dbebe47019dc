/*
 * Builds a SubRip file from caption lines in one pass. Each line's frames become milliseconds and
 * then clock text, while its caption text is decoded, split into styled lines and tagged. The cues
 * gather in one QString that is encoded as UTF-8 at the end.
 */
#include "captions/SubRip.h"

#include "captions/CaptionLine.h"
#include "captions/StyleCodes.h"

namespace captions {
QString SubRipFileName(const QString& chosen)
{
    // "film.SRT" does not match and becomes "film.SRT.srt".
    if (chosen.endsWith(QLatin1String(".srt"), Qt::CaseSensitive))
        return chosen;
    return chosen + QLatin1String(".srt");
}

QString CueClock(qint64 milliseconds, QChar mark)
{
    // Without the clamp, a negative time would put minus signs into the remainders below.
    const qint64 ms = std::max<qint64>(0, milliseconds);
    return QStringLiteral("%1:%2:%3%4%5")
        .arg(ms / 3600000, 2, 10, QLatin1Char('0'))
        .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
        .arg(mark)
        .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

QString SubRipTime(qint64 milliseconds)
{
    return CueClock(milliseconds, u',');
}

SubRipResult SubRipBytes(const QList<QByteArray>& lines, timing::FrameRate rate,
                         const std::function<QString(const QByteArray&)>& decode)
{
    SubRipResult result;
    QString out;
    for (const QByteArray& line : lines) {
        const auto fields = ReadFrames(line);
        if (!fields || !fields->end) {
            ++result.leftOut;
            continue;
        }
        // Counted only for lines that are written, so skipped ones leave no hole in the numbering.
        ++result.written;
        out += QString::number(result.written) + QLatin1String("\r\n");
        out += SubRipTime(timing::FrameToMilliseconds(fields->start, rate)) + QLatin1String(" --> ")
               + SubRipTime(timing::FrameToMilliseconds(*fields->end, rate)) + QLatin1String("\r\n");
        for (const StyledLine& textLine : StyledLines(decode(line.mid(fields->text))))
            out += Tagged(textLine.text, textLine.styles) + QLatin1String("\r\n");
        out += QLatin1String("\r\n");
    }
    result.bytes = out.toUtf8();
    return result;
}

} // namespace captions
