// The waveform's engine on real media made by ffmpeg: tone bursts land in
// the bins where ffmpeg itself hears them, in every codec and container
// tried; slices join without drift whatever the number of threads; gaps in
// the time stamps stay gaps; a change of rate and layout mid-stream leaves
// no hole; files it cannot read are reported, never a crash or a hang.
#include "audio/EngineRun.h"
#include "audio/SoundMedia.h"
#include "audio/SoundFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using audio::PeakBin;
using audio::PeakEngine;
using audio::Peaks;
using audio::SoundError;
using SoundMedia::Burst;
using SoundMedia::Kind;

constexpr double kBin = 1.0 / Peaks::kBinsPerSecond;

std::string Text(const std::vector<Burst>& bursts)
{
    std::string text;
    for (const Burst& b : bursts)
        text += " [" + std::to_string(b.start) + ", " + std::to_string(b.end) + ")";
    return text;
}

// Each burst read from the peaks starts and ends within a bin of where
// ffmpeg hears it.
void ExpectSameBursts(const std::vector<Burst>& peaks, const std::vector<Burst>& ffmpeg)
{
    ASSERT_EQ(peaks.size(), ffmpeg.size()) << "peaks:" << Text(peaks) << "\nffmpeg:" << Text(ffmpeg);
    for (std::size_t i = 0; i < peaks.size(); ++i) {
        EXPECT_NEAR(peaks[i].start, ffmpeg[i].start, kBin + 1e-6) << "burst " << i;
        EXPECT_NEAR(peaks[i].end, ffmpeg[i].end, kBin + 1e-6) << "burst " << i;
    }
}

// The bins of [from, to) that hold no sample.
int Holes(const std::vector<PeakBin>& bins, double from, double to)
{
    int holes = 0;
    for (qint64 b = Peaks::BinAt(from); b < Peaks::BinAt(to) && b < qint64(bins.size()); ++b)
        holes += bins[std::size_t(b)].HasSound() ? 0 : 1;
    return holes;
}

class EveryKind : public ::testing::TestWithParam<Kind> {
protected:
    QString Media()
    {
        QString error;
        const QString path = SoundMedia::Bursts(GetParam(), &error);
        EXPECT_FALSE(path.isEmpty()) << error.toStdString();
        return path;
    }
};

TEST_P(EveryKind, BurstsLandWhereFfmpegHearsThem)
{
    const QString path = Media();
    ASSERT_FALSE(path.isEmpty());
    QString error;
    const auto heard = SoundMedia::FfmpegBursts(path, &error);
    ASSERT_TRUE(heard) << error.toStdString();
    // ffmpeg hears them where they were made, give or take a codec's delay.
    ASSERT_EQ(heard->size(), SoundMedia::MadeBursts().size()) << Text(*heard);
    for (std::size_t i = 0; i < heard->size(); ++i)
        EXPECT_NEAR((*heard)[i].start, SoundMedia::MadeBursts()[i].start, 0.05);

    // Slices of 0.55 s put a join inside the first burst.
    const EngineRun::Report report = EngineRun::Run(path, EngineRun::Uncached(8));
    ASSERT_TRUE(report.finished) << report.errorText.toStdString();
    EXPECT_FALSE(report.failed);
    ExpectSameBursts(EngineRun::Loud(report.bins), *heard);
    EXPECT_EQ(Holes(report.bins, 0, 3.9), 0);
    // The bursts are drawn at their level: 0.8 of full scale.
    for (const Burst& burst : *heard)
        EXPECT_NEAR(report.bins[std::size_t(Peaks::BinAt(burst.start + 0.05))].max, 0.8 * 127, 8);

    // Progress only grows, to the whole track, before Finished.
    ASSERT_FALSE(report.ready.empty());
    for (std::size_t i = 1; i < report.ready.size(); ++i)
        EXPECT_GE(report.ready[i].done, report.ready[i - 1].done);
    EXPECT_DOUBLE_EQ(report.ready.back().done, 1.0);
}

TEST_P(EveryKind, SlicesOnOneOrEightThreadsGiveThePeaksOfOnePass)
{
    const QString path = Media();
    ASSERT_FALSE(path.isEmpty());
    // One slice for the whole track: read front to back, never a seek.
    const EngineRun::Report pass = EngineRun::Run(path, EngineRun::Uncached(1, 1000));
    const EngineRun::Report one = EngineRun::Run(path, EngineRun::Uncached(1), 2.0);
    const EngineRun::Report eight = EngineRun::Run(path, EngineRun::Uncached(8), 2.0);
    ASSERT_TRUE(pass.finished && one.finished && eight.finished);
    EXPECT_EQ(one.bins, eight.bins);
    EXPECT_EQ(one.bins, pass.bins);
}

INSTANTIATE_TEST_SUITE_P(Media, EveryKind,
                         ::testing::Values(Kind::AacMkv, Kind::Ac3Mp4, Kind::OpusMp4, Kind::Mp3Mkv, Kind::VorbisOgg,
                                           Kind::FlacMkv, Kind::PcmWav),
                         [](const auto& info) { return std::string(SoundMedia::KindName(info.param)); });

struct NoiseCase {
    Kind kind;
    // How far a bin may lie from one pass: AAC's decoder makes up the noise
    // of noisy bands from one generator that runs through the whole file,
    // so after a seek it makes up other noise. Nothing else may differ.
    int apart;
};
void PrintTo(const NoiseCase& c, std::ostream* out) { *out << SoundMedia::KindName(c.kind); }

class CodecNoise : public ::testing::TestWithParam<NoiseCase> {};

TEST_P(CodecNoise, DecodesTheSameOnAnyThreadsAndAsInOnePass)
{
    QString error;
    const QString path = SoundMedia::Noise(GetParam().kind, &error);
    ASSERT_FALSE(path.isEmpty()) << error.toStdString();
    const EngineRun::Report pass = EngineRun::Run(path, EngineRun::Uncached(1, 1000));
    const EngineRun::Report one = EngineRun::Run(path, EngineRun::Uncached(1), 3.0);
    const EngineRun::Report eight = EngineRun::Run(path, EngineRun::Uncached(8), 3.0);
    ASSERT_TRUE(pass.finished && one.finished && eight.finished);
    EXPECT_EQ(one.bins, eight.bins);
    ASSERT_EQ(one.bins.size(), pass.bins.size());
    int most = 0;
    for (std::size_t i = 0; i < one.bins.size(); ++i) {
        ASSERT_EQ(one.bins[i].HasSound(), pass.bins[i].HasSound()) << i;
        most = std::max({most, std::abs(one.bins[i].min - pass.bins[i].min), std::abs(one.bins[i].max - pass.bins[i].max)});
    }
    EXPECT_LE(most, GetParam().apart);
}

INSTANTIATE_TEST_SUITE_P(Media, CodecNoise,
                         ::testing::Values(NoiseCase{Kind::AacMkv, 3}, NoiseCase{Kind::Ac3Mp4, 0},
                                           NoiseCase{Kind::OpusMp4, 0}),
                         [](const auto& info) { return std::string(SoundMedia::KindName(info.param.kind)); });

class StampGap : public ::testing::TestWithParam<Kind> {};

TEST_P(StampGap, StaysAGapSoTheSoundIsDrawnWhereItIsHeard)
{
    QString error;
    const QString path = SoundMedia::GapInStamps(GetParam(), &error);
    ASSERT_FALSE(path.isEmpty()) << error.toStdString();
    const auto heard = SoundMedia::FfmpegBursts(path, &error);
    ASSERT_TRUE(heard && heard->size() == 2) << error.toStdString();
    // Made at 3.0 s, stamped a second later: counting samples would draw it at 3.0.
    EXPECT_NEAR((*heard)[1].start, 4.0, 0.05);

    for (const int threads : {1, 8}) {
        SCOPED_TRACE(threads);
        const EngineRun::Report report = EngineRun::Run(path, EngineRun::Uncached(threads), 3.5);
        ASSERT_TRUE(report.finished);
        ExpectSameBursts(EngineRun::Loud(report.bins), *heard);
        EXPECT_EQ(Holes(report.bins, 0, 2.0), 0);
        EXPECT_EQ(Holes(report.bins, 2.05, 2.95), Peaks::BinAt(2.95) - Peaks::BinAt(2.05));
        EXPECT_EQ(Holes(report.bins, 3.05, 4.9), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Media, StampGap, ::testing::Values(Kind::AacMkv, Kind::OpusMp4),
                         [](const auto& info) { return std::string(SoundMedia::KindName(info.param)); });

TEST(SoundDecoding, ARateAndLayoutChangeMidStreamLeavesNoHole)
{
    QString error;
    const QString path = SoundMedia::RateAndLayoutChange(&error);
    ASSERT_FALSE(path.isEmpty()) << error.toStdString();
    const auto heard = SoundMedia::FfmpegBursts(path, &error);
    ASSERT_TRUE(heard) << error.toStdString();
    ASSERT_EQ(heard->size(), 2u) << Text(*heard);
    EXPECT_NEAR((*heard)[1].start, 3.0, 0.05);
    for (const int threads : {1, 8}) {
        SCOPED_TRACE(threads);
        const EngineRun::Report report = EngineRun::Run(path, EngineRun::Uncached(threads));
        ASSERT_TRUE(report.finished);
        ExpectSameBursts(EngineRun::Loud(report.bins), *heard);
        // 32 kHz frames placed as if they were 48 kHz would cover a third
        // less time than they last, leaving holes between them.
        EXPECT_EQ(Holes(report.bins, 0, 3.95), 0);
    }
}

struct BadFileCase {
    const char* name;
    std::function<QString(const QTemporaryDir& folder)> make;
    SoundError error;
    const char* saying; // part of the English message
};
void PrintTo(const BadFileCase& c, std::ostream* out) { *out << c.name; }

class UnusableFile : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(UnusableFile, IsReportedOnceWithWhy)
{
    const QTemporaryDir folder;
    const QString path = GetParam().make(folder);
    ASSERT_FALSE(path.isEmpty());
    QTemporaryDir cache;
    PeakEngine::Options options = EngineRun::Uncached(8);
    options.useCache = true;
    options.cacheFolder = cache.path();
    const EngineRun::Report report = EngineRun::Run(path, options);
    ASSERT_TRUE(report.failed);
    EXPECT_EQ(report.failures, 1);
    EXPECT_FALSE(report.finished);
    EXPECT_EQ(report.error, GetParam().error);
    EXPECT_TRUE(report.errorText.contains(QFileInfo(path).fileName())) << report.errorText.toStdString();
    EXPECT_TRUE(report.errorText.contains(QLatin1String(GetParam().saying))) << report.errorText.toStdString();
    EXPECT_TRUE(QDir(cache.path()).isEmpty());
}

QString Written(const QTemporaryDir& folder, const char* name, const QByteArray& bytes)
{
    const QString path = folder.filePath(QString::fromLatin1(name));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() ? path : QString();
}

QByteArray Noise(int size)
{
    std::mt19937 random(11);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& c : bytes)
        c = char(random());
    return bytes;
}

// The FLAC bursts with the codec's name in the Matroska header changed to
// one that no FFmpeg knows.
QString UnknownCodec(const QTemporaryDir& folder)
{
    QFile flac(SoundMedia::Bursts(Kind::FlacMkv));
    if (!flac.open(QIODevice::ReadOnly))
        return QString();
    QByteArray bytes = flac.readAll();
    if (bytes.count("A_FLAC") != 1)
        return QString();
    return Written(folder, "unknown-codec.mkv", bytes.replace("A_FLAC", "A_QQQQ"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnusableFile,
    ::testing::Values(
        BadFileCase{"PictureOnly", [](const QTemporaryDir&) { return SoundMedia::PictureOnly(); }, SoundError::NoSound,
                    "has no sound"},
        BadFileCase{"UnknownCodec", UnknownCodec, SoundError::CodecUnsupported, "not known here"},
        BadFileCase{"Garbage", [](const QTemporaryDir& f) { return Written(f, "garbage.mkv", Noise(300000)); },
                    SoundError::NotMedia, "cannot be read"},
        BadFileCase{"Text", [](const QTemporaryDir& f) { return Written(f, "captions.mp4", "First line\r\nSecond\r\n"); },
                    SoundError::NotMedia, "cannot be read"},
        BadFileCase{"Empty", [](const QTemporaryDir& f) { return Written(f, "empty.mp4", QByteArray()); },
                    SoundError::NotMedia, "cannot be read"},
        BadFileCase{"Missing", [](const QTemporaryDir& f) { return f.filePath(QStringLiteral("gone.mkv")); },
                    SoundError::FileMissing, "does not exist"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SoundDecoding, DamageInTheMiddleCostsNoMoreThanFfmpegLoses)
{
    for (const Kind kind : {Kind::AacMkv, Kind::OpusMp4, Kind::Mp3Mkv, Kind::Ac3Mp4}) {
        SCOPED_TRACE(SoundMedia::KindName(kind));
        const QString made = SoundMedia::Bursts(kind);
        ASSERT_FALSE(made.isEmpty());
        QFile file(made);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        // A tenth of the file, from 40 % on, turned to noise: between the
        // bursts, as the sound lies evenly through the file.
        const QByteArray noise = Noise(int(bytes.size() / 10));
        bytes.replace(int(bytes.size() * 0.4), noise.size(), noise);
        const QTemporaryDir folder;
        const QString damaged = Written(folder, "damaged.bin", bytes);
        const auto heard = SoundMedia::FfmpegBursts(damaged);
        ASSERT_TRUE(heard);
        const EngineRun::Report report = EngineRun::Run(damaged, EngineRun::Uncached(8));
        ASSERT_TRUE(report.finished);
        // The noise decodes to noise, differently in each decoder; the
        // bursts on either side of it are where ffmpeg still hears them.
        const auto loud = EngineRun::Loud(report.bins);
        ASSERT_FALSE(loud.empty() || heard->empty()) << Text(*heard);
        EXPECT_NEAR(loud.front().start, heard->front().start, kBin + 1e-6) << Text(loud) << "\n" << Text(*heard);
        EXPECT_NEAR(loud.back().start, heard->back().start, kBin + 1e-6) << Text(loud) << "\n" << Text(*heard);
        EXPECT_NEAR(loud.back().end, heard->back().end, kBin + 1e-6) << Text(loud) << "\n" << Text(*heard);
    }
}

} // namespace
