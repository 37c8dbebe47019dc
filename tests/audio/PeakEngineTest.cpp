// What the waveform's engine does around the decoding: the cache used on
// reopening and rebuilt when damaged, the sound around the focus first,
// and cancelling by Close, by another file and by going away.
#include "audio/EngineRun.h"
#include "audio/PeakCache.h"
#include "audio/SoundMedia.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using audio::PeakEngine;
using audio::Peaks;
using SoundMedia::Kind;

PeakEngine::Options Cached(const QTemporaryDir& folder)
{
    PeakEngine::Options options = EngineRun::Uncached(8);
    options.useCache = true;
    options.cacheFolder = folder.path();
    return options;
}

QStringList Entries(const QTemporaryDir& folder)
{
    return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
}

TEST(PeakEngineCache, AFileOpenedAgainIsShownFromTheCache)
{
    const QString path = SoundMedia::Bursts(Kind::OpusMp4);
    ASSERT_FALSE(path.isEmpty());
    const QTemporaryDir folder;
    const EngineRun::Report first = EngineRun::Run(path, Cached(folder));
    ASSERT_TRUE(first.finished);
    EXPECT_FALSE(first.fromCache);
    ASSERT_EQ(Entries(folder).size(), 1);

    const EngineRun::Report again = EngineRun::Run(path, Cached(folder));
    ASSERT_TRUE(again.finished);
    EXPECT_TRUE(again.fromCache);
    EXPECT_TRUE(again.startedFromCache);
    EXPECT_EQ(again.bins, first.bins);
    // All of it at once, in one piece.
    ASSERT_EQ(again.ready.size(), 1u);
    EXPECT_EQ(again.ready[0].from, 0);
    EXPECT_DOUBLE_EQ(again.ready[0].to, double(first.bins.size()) / Peaks::kBinsPerSecond);

    // A cache of its own for each engine that asks for none: the user's.
    PeakEngine engine;
    EngineRun::Report byDefault;
    EngineRun::Record(engine, byDefault);
    engine.Open(path);
    EngineRun::Wait([&] { return byDefault.finished || byDefault.failed; });
    EXPECT_FALSE(byDefault.fromCache);
    EXPECT_EQ(QDir(audio::PeakCache::DefaultFolder()).entryList(QDir::Files).size(), 1);
}

struct EntryDamage {
    const char* name;
    std::function<QByteArray(QByteArray)> damage;
};
void PrintTo(const EntryDamage& c, std::ostream* out) { *out << c.name; }

class DamagedCache : public ::testing::TestWithParam<EntryDamage> {};

TEST_P(DamagedCache, IsDecodedAnewAndWrittenAgain)
{
    const QString path = SoundMedia::Bursts(Kind::AacMkv);
    ASSERT_FALSE(path.isEmpty());
    const QTemporaryDir folder;
    const EngineRun::Report first = EngineRun::Run(path, Cached(folder));
    ASSERT_TRUE(first.finished);
    ASSERT_EQ(Entries(folder).size(), 1);
    QFile entry(QDir(folder.path()).filePath(Entries(folder).front()));
    ASSERT_TRUE(entry.open(QIODevice::ReadWrite));
    const QByteArray damaged = GetParam().damage(entry.readAll());
    ASSERT_TRUE(entry.resize(0) && entry.seek(0) && entry.write(damaged) == damaged.size());
    entry.close();

    const EngineRun::Report rebuilt = EngineRun::Run(path, Cached(folder));
    ASSERT_TRUE(rebuilt.finished);
    EXPECT_FALSE(rebuilt.fromCache);
    EXPECT_EQ(rebuilt.bins, first.bins);
    const EngineRun::Report third = EngineRun::Run(path, Cached(folder));
    EXPECT_TRUE(third.fromCache);
    EXPECT_EQ(third.bins, first.bins);
}

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedCache,
    ::testing::Values(EntryDamage{"Truncated", [](QByteArray b) { return b.left(b.size() / 3); }},
                      EntryDamage{"OneBinChanged",
                                  [](QByteArray b) {
                                      b[b.size() - 300] = char(b[b.size() - 300] + 1);
                                      return b;
                                  }},
                      EntryDamage{"SomethingElse", [](QByteArray b) { return QByteArray(b.size(), 'x'); }}),
    [](const auto& info) { return std::string(info.param.name); });

class LongSound : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString error;
        mPath = SoundMedia::LongSound(&error);
        ASSERT_FALSE(mPath.isEmpty()) << error.toStdString();
    }
    // One thread and 10 s slices: what is decoded follows the plan one
    // slice after another.
    static PeakEngine::Options OneThread()
    {
        PeakEngine::Options options = EngineRun::Uncached(1, 10);
        return options;
    }
    QString mPath;
};

TEST_F(LongSound, TheSoundAroundTheFocusComesFirstAndFollowsAMovedFocus)
{
    PeakEngine engine(OneThread());
    EngineRun::Report report;
    EngineRun::Record(engine, report);
    engine.Open(mPath, 20 * 60);
    EngineRun::Wait([&] { return !report.ready.empty() || report.failed; });
    ASSERT_FALSE(report.ready.empty());
    // The slice under the focus, within the 30 s around it.
    EXPECT_GE(report.ready[0].to, 20 * 60 - 15);
    EXPECT_LE(report.ready[0].from, 20 * 60 + 15);

    // The user moves to 5 minutes: the 30 s there come before the start of
    // the track, which the first focus would have reached before them.
    engine.SetFocus(5 * 60);
    const auto around = [](const EngineRun::Report::Ready& r) { return r.from < 5 * 60 + 15 && r.to > 5 * 60 - 15; };
    EngineRun::Wait([&] { return std::any_of(report.ready.begin(), report.ready.end(), around) || report.finished; });
    const auto first = std::find_if(report.ready.begin(), report.ready.end(), around);
    ASSERT_NE(first, report.ready.end());
    EXPECT_TRUE(std::none_of(report.ready.begin(), first, [](const auto& r) { return r.from < 4 * 60; }));
    EXPECT_FALSE(report.finished);
}

TEST_F(LongSound, CloseStopsTheDecodingAndSilencesIt)
{
    QTemporaryDir folder;
    PeakEngine::Options options = OneThread();
    options.useCache = true;
    options.cacheFolder = folder.path();
    PeakEngine engine(options);
    EngineRun::Report report;
    EngineRun::Record(engine, report);
    engine.Open(mPath, 0);
    EngineRun::Wait([&] { return !report.ready.empty() || report.failed; });
    ASSERT_FALSE(report.ready.empty());
    const std::shared_ptr<const Peaks> peaks = engine.Current();
    ASSERT_TRUE(peaks);
    engine.Close();
    const std::size_t reported = report.ready.size();
    engine.WaitForThreads();
    QCoreApplication::processEvents();
    EXPECT_EQ(report.ready.size(), reported);
    EXPECT_FALSE(report.finished || report.failed);
    EXPECT_FALSE(engine.Current());
    EXPECT_FALSE(engine.IsBusy());
    // It stopped long before the end of the 30 minutes, and left no cache entry.
    qint64 decoded = 0;
    for (const auto& [from, to] : peaks->Decoded())
        decoded += to - from;
    EXPECT_LT(decoded, peaks->BinCount() / 4);
    EXPECT_TRUE(Entries(folder).isEmpty());
}

TEST_F(LongSound, AnotherFileTakesItsPlace)
{
    const QString other = SoundMedia::Bursts(Kind::OpusMp4);
    ASSERT_FALSE(other.isEmpty());
    const EngineRun::Report alone = EngineRun::Run(other, OneThread());
    ASSERT_TRUE(alone.finished);

    PeakEngine engine(OneThread());
    EngineRun::Report report;
    EngineRun::Record(engine, report);
    engine.Open(mPath, 0);
    EngineRun::Wait([&] { return !report.ready.empty() || report.failed; });
    ASSERT_FALSE(report.ready.empty());
    report = EngineRun::Report();
    engine.Open(other, 0);
    EngineRun::Wait([&] { return report.finished || report.failed; });
    engine.WaitForThreads();
    QCoreApplication::processEvents();
    ASSERT_TRUE(report.finished);
    EXPECT_EQ(engine.Path(), other);
    EXPECT_EQ(report.bins, alone.bins);
    // Nothing of the first file arrives after it was replaced.
    for (const auto& ready : report.ready)
        EXPECT_LE(ready.to, double(alone.bins.size()) / Peaks::kBinsPerSecond);
}

TEST_F(LongSound, SlicesLongerThanAPieceAreReadInPiecesByOneThreadAtATime)
{
    // 100 s slices come from the reader in pieces of about 30 s; the other
    // threads must wait for the last piece before the reader is theirs.
    const EngineRun::Report pieces = EngineRun::Run(mPath, EngineRun::Uncached(8, 100), 600);
    const EngineRun::Report whole = EngineRun::Run(mPath, EngineRun::Uncached(8, 10), 600);
    ASSERT_TRUE(pieces.finished && whole.finished);
    EXPECT_EQ(pieces.bins, whole.bins);
}

TEST_F(LongSound, AnEngineGoingAwayWaitsForItsThreads)
{
    std::shared_ptr<const Peaks> peaks;
    EngineRun::Report::Ready first{};
    {
        PeakEngine engine(EngineRun::Uncached(8, 10));
        EngineRun::Report report;
        EngineRun::Record(engine, report);
        engine.Open(mPath, 600);
        EngineRun::Wait([&] { return !report.ready.empty() || report.failed; });
        ASSERT_FALSE(report.ready.empty());
        peaks = engine.Current();
        first = report.ready.front();
    }
    // What it handed out stays valid, part decoded.
    QCoreApplication::processEvents();
    ASSERT_TRUE(peaks);
    EXPECT_FALSE(peaks->IsComplete());
    EXPECT_TRUE(peaks->IsDecoded(Peaks::BinAt(first.from), Peaks::BinAt(first.to)));
}

} // namespace
