/*
 * Builds ffmpeg command lines that synthesise short sound files, and reads back from ffmpeg where
 * it hears the tone bursts in them. The burst makers share one path: a time condition becomes a
 * tone expression, that becomes a lavfi source, and the source plus codec options goes to
 * TestVideo::Generated with a file name. Files that one pass cannot make are built from parts, and
 * an empty path from a part ends the work early. FfmpegBursts goes the other way, turning ffmpeg's
 * silence messages into the same Burst ranges that MadeBursts gives, so the two can be compared.
 */
#include "audio/SoundMedia.h"

#include "support/TestVideo.h"

#include <QRegularExpression>
#include <QStringList>

namespace SoundMedia {
namespace {

// One channel of the bursts made by aevalsrc, for `bursts` as ffmpeg's
// between() ranges.
QString Tone(const QString& bursts)
{
    // The ranges in `bursts` are added together, so the condition is non-zero inside any of them
    // and the sample is 0 elsewhere.
    return QStringLiteral("if(%1,0.8*sin(2*PI*1000*t),0)").arg(bursts);
}

// Only 1, 2 and 6 channels fit: each channel adds one expression, and any count but 1 or 2 is
// labelled 5.1, which needs six.
QString BurstSource(int channels, int rate, double seconds, const QString& bursts)
{
    QStringList expressions;
    for (int c = 0; c < channels; ++c)
        expressions << Tone(bursts);
    const char* layout = channels == 1 ? "mono" : channels == 2 ? "stereo" : "5.1";
    // The single quotes inside the graph keep the commas of if() and between() from being read as
    // separators between filters.
    return QStringLiteral("aevalsrc='%1':c=%2:s=%3:d=%4")
        .arg(expressions.join(QLatin1Char('|')), QLatin1String(layout))
        .arg(rate)
        .arg(seconds);
}

// Must name the same times as MadeBursts(), which states them again as numbers.
const QString kMadeBursts = QStringLiteral("between(t,1,1.2)+between(t,2.5,2.6)");

QStringList Lavfi(const QString& graph)
{
    // Each call adds one input, and ffmpeg numbers inputs from 0 in the order given; the -map
    // options and [0][1] labels below rely on that.
    return {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), graph};
}

} // namespace

const char* KindName(Kind kind)
{
    switch (kind) {
    case Kind::AacMkv:
        return "aac_mkv";
    case Kind::Ac3Mp4:
        return "ac3_mp4";
    case Kind::OpusMp4:
        return "opus_mp4";
    case Kind::Mp3Mkv:
        return "mp3_mkv";
    case Kind::VorbisOgg:
        return "vorbis_ogg";
    case Kind::FlacMkv:
        return "flac_mkv";
    case Kind::PcmWav:
        return "pcm_wav";
    }
    return "?";
}

std::vector<Burst> MadeBursts()
{
    return {{1.0, 1.2}, {2.5, 2.6}};
}

QString Bursts(Kind kind, QString* error)
{
    const auto sound = [&](int channels, const char* codec, const char* file) {
        return TestVideo::Generated(QString::fromLatin1(file),
                                    Lavfi(BurstSource(channels, 48000, 4, kMadeBursts))
                                        + QStringList{QStringLiteral("-c:a"), QString::fromLatin1(codec)},
                                    error);
    };
    switch (kind) {
    // Input 0 is the sound and input 1 the picture, so the maps put the picture track first. At 5
    // frames a second, -g 10 allows 10 / 5 = 2 s between key frames.
    case Kind::AacMkv:
        // With a picture whose key frames lie 2 s apart: Matroska then
        // indexes only those, as in a film.
        return TestVideo::Generated(
            QStringLiteral("bursts-aac.mkv"),
            Lavfi(BurstSource(2, 48000, 4, kMadeBursts)) + Lavfi(QStringLiteral("testsrc2=size=64x48:rate=5:d=4"))
                + QStringList{QStringLiteral("-map"), QStringLiteral("1:v"), QStringLiteral("-map"),
                              QStringLiteral("0:a"), QStringLiteral("-c:v"), QStringLiteral("libx264"),
                              QStringLiteral("-preset"), QStringLiteral("ultrafast"), QStringLiteral("-g"),
                              QStringLiteral("10"), QStringLiteral("-c:a"), QStringLiteral("aac")},
            error);
    case Kind::Ac3Mp4:
        return sound(6, "ac3", "bursts-ac3.mp4");
    case Kind::OpusMp4:
        return sound(2, "libopus", "bursts-opus.mp4");
    case Kind::Mp3Mkv:
        return sound(2, "libmp3lame", "bursts-mp3.mkv");
    case Kind::VorbisOgg:
        return sound(2, "libvorbis", "bursts-vorbis.ogg");
    case Kind::FlacMkv:
        return sound(1, "flac", "bursts-flac.mkv");
    case Kind::PcmWav:
        return sound(2, "pcm_s16le", "bursts-pcm.wav");
    }
    // Reached only by a value outside the enum; `error` is then left untouched.
    return QString();
}

// gte(T,2) is 1 from 2 s on, and 1/TB is one second in time base ticks: at a time base of 1/48000
// it adds 48000. The burst made at 3.0 s is thus stamped 4.0 s. Kinds other than OpusMp4 give the
// AAC file.
QString GapInStamps(Kind kind, QString* error)
{
    const bool opus = kind == Kind::OpusMp4;
    // Every frame from 2 s on is stamped a second later than it was made.
    return TestVideo::Generated(
        QString::fromLatin1(opus ? "gap-opus.mp4" : "gap-aac.mkv"),
        Lavfi(BurstSource(2, 48000, 4, QStringLiteral("between(t,1,1.2)+between(t,3,3.1)"))
              + QStringLiteral(",asetpts='PTS+gte(T,2)/TB'"))
            + QStringList{QStringLiteral("-c:a"), QString::fromLatin1(opus ? "libopus" : "aac")},
        error);
}

QString RateAndLayoutChange(QString* error)
{
    const QString first = TestVideo::Generated(
        QStringLiteral("change-part1.mkv"),
        Lavfi(BurstSource(6, 48000, 2, QStringLiteral("between(t,1,1.2)")))
            + QStringList{QStringLiteral("-c:a"), QStringLiteral("ac3")},
        error);
    // The same codec as the first part, since the join copies packets into a single track. Its
    // burst at 1.0 s lands at about 2 + 1.0 = 3.0 s in the joined file.
    const QString second = TestVideo::Generated(
        QStringLiteral("change-part2.mkv"),
        Lavfi(BurstSource(2, 32000, 2, QStringLiteral("between(t,1,1.1)")))
            + QStringList{QStringLiteral("-c:a"), QStringLiteral("ac3")},
        error);
    if (first.isEmpty() || second.isEmpty())
        return QString();
    // The two parts joined without decoding: one track whose frames change
    // rate and layout. ffmpeg's concat list is given inline.
    const QByteArray list =
        QStringLiteral("file 'file:%1'\nfile 'file:%2'\n").arg(first, second).toUtf8().toBase64();
    // The list names its parts by absolute path with a protocol prefix, which concat refuses
    // unless -safe is 0. The whitelist needs `data` for the inline list and `file` for the parts
    // it names.
    return TestVideo::Generated(
        QStringLiteral("change.mkv"),
        {QStringLiteral("-f"), QStringLiteral("concat"), QStringLiteral("-safe"), QStringLiteral("0"),
         QStringLiteral("-protocol_whitelist"), QStringLiteral("file,data"), QStringLiteral("-i"),
         QStringLiteral("data:text/plain;base64,") + QString::fromLatin1(list), QStringLiteral("-c"),
         QStringLiteral("copy")},
        error);
}

QString Noise(Kind kind, QString* error)
{
    const bool ac3 = kind == Kind::Ac3Mp4;
    const char* codec = kind == Kind::Ac3Mp4 ? "ac3" : kind == Kind::OpusMp4 ? "libopus" : "aac";
    const char* name = kind == Kind::Ac3Mp4 ? "noise-ac3.mp4" : kind == Kind::OpusMp4 ? "noise-opus.mp4" : "noise-aac.mkv";
    // amerge puts the tone in c0 and the noise in c1, and pan gives every output channel a
    // different mix. The gains of a channel add up to at most 1 in size (0.5 + 0.5), so mixing
    // cannot exceed full scale.
    return TestVideo::Generated(
        QString::fromLatin1(name),
        Lavfi(QStringLiteral("sine=frequency=440:sample_rate=48000:duration=6"))
            + Lavfi(QStringLiteral("anoisesrc=color=pink:sample_rate=48000:amplitude=0.5:duration=6"))
            + QStringList{QStringLiteral("-filter_complex"),
                          ac3 ? QStringLiteral("[0][1]amerge=inputs=2,pan=5.1|c0=0.5*c0+0.5*c1|c1=0.5*c0-0.5*c1|"
                                               "c2=0.7*c0|c3=0.2*c1|c4=0.4*c1|c5=0.3*c0+0.3*c1")
                              : QStringLiteral("[0][1]amerge=inputs=2,pan=stereo|c0=0.5*c0+0.5*c1|c1=0.5*c0-0.5*c1"),
                          QStringLiteral("-c:a"), QString::fromLatin1(codec)},
        error);
}

QString PictureOnly(QString* error)
{
    return TestVideo::Generated(QStringLiteral("picture-only.mp4"),
                                Lavfi(QStringLiteral("testsrc2=size=64x48:rate=5:d=2"))
                                    + QStringList{QStringLiteral("-c:v"), QStringLiteral("libx264"),
                                                  QStringLiteral("-preset"), QStringLiteral("ultrafast")},
                                error);
}

QString LongSound(QString* error)
{
    const QString part = TestVideo::Generated(
        QStringLiteral("long-part.mp4"),
        Lavfi(QStringLiteral("sine=frequency=300:sample_rate=48000:duration=10"))
            + QStringList{QStringLiteral("-c:a"), QStringLiteral("libopus"), QStringLiteral("-b:a"),
                          QStringLiteral("24k")},
        error);
    if (part.isEmpty())
        return QString();
    // -stream_loop counts the repeats after the first pass, so 179 gives 180 passes of 10 s, which
    // is 1800 s. As an input option it must stand before -i.
    return TestVideo::Generated(QStringLiteral("long.mp4"),
                                {QStringLiteral("-stream_loop"), QStringLiteral("179"), QStringLiteral("-i"), part,
                                 QStringLiteral("-c"), QStringLiteral("copy")},
                                error);
}

std::optional<std::vector<Burst>> FfmpegBursts(const QString& path, QString* error)
{
    // A silence must last 0.03 s to count, so the zero crossings of a 1 kHz tone, half a
    // millisecond apart, do not split a burst. ametadata prints to standard output and the null
    // muxer discards the sound.
    const auto printed = TestVideo::Ffmpeg(
        {QStringLiteral("-i"), path, QStringLiteral("-map"), QStringLiteral("0:a"), QStringLiteral("-af"),
         QStringLiteral("silencedetect=n=-20dB:d=0.03,ametadata=mode=print:file=-"), QStringLiteral("-f"),
         QStringLiteral("null"), QStringLiteral("-")},
        error);
    if (!printed)
        return std::nullopt;
    // A silence's end starts a burst and the next silence's start ends it
    // (a filter set up again where the stream changes starts a silence anew).
    static const QRegularExpression line(QStringLiteral("^lavfi\\.silence_(start|end)=([-0-9.e]+)$"),
                                         QRegularExpression::MultilineOption);
    std::vector<Burst> bursts;
    bool inBurst = false;
    for (auto it = line.globalMatch(QString::fromUtf8(*printed)); it.hasNext();) {
        const auto match = it.next();
        const double seconds = match.captured(2).toDouble();
        // For the made bursts, the silence starting at 0 is ignored as no burst is open, end=1
        // opens {1, 1}, and start=1.2 closes it as {1, 1.2}. A burst still open when the output
        // ends keeps its end equal to its start, and sound with no silence before it is not
        // listed.
        if (match.captured(1) == QLatin1String("end")) {
            bursts.push_back({seconds, seconds});
            inBurst = true;
        } else if (inBurst) {
            bursts.back().end = seconds;
            inBurst = false;
        }
    }
    return bursts;
}

} // namespace SoundMedia
