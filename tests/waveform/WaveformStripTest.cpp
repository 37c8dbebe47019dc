// The strip drawing a real video's sound: tone bursts made at known times
// appear at their places in the strip's pixels, zoomed out and in; the
// captions' bands, the selected one, the one held growing and those that
// break a timing rule marked as the rules and the list change; and what it
// says of a video without sound and of a file that is no media.
#include "waveform/WaveformStrip.h"

#include "audio/PeakEngine.h"
#include "captions/CaptionDocument.h"
#include "captions/CaptionTableModel.h"
#include "support/EventWait.h"
#include "support/TestVideo.h"
#include "timing/CaptioningSession.h"

#include <QFile>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace {

struct Loud {
    int from, to; // pixel columns, inclusive
};

// 6 s at 25 fps with a 1 kHz tone at 0.8 of full scale in three bursts.
constexpr double kBursts[][2] = {{1.0, 1.5}, {3.0, 3.2}, {4.6, 5.0}};

QString BurstVideo(QString* error)
{
    QString tone = QStringLiteral("0.8*sin(2*PI*1000*t)*(0");
    for (const auto& b : kBursts)
        tone += QStringLiteral("+between(t,%1,%2)").arg(b[0]).arg(b[1]);
    tone += QLatin1Char(')');
    return TestVideo::Generated(
        QStringLiteral("waveform-bursts.mp4"),
        {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("testsrc2=size=320x240:rate=25:d=6"),
         QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
         QStringLiteral("aevalsrc='%1':s=48000:d=6").arg(tone), QStringLiteral("-c:v"), QStringLiteral("libx264"),
         QStringLiteral("-preset"), QStringLiteral("veryfast"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
         QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-shortest")},
        error);
}

class WaveformStripTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        strip.SetEngine(&engine);
        strip.SetRate(25);
        strip.resize(600, 120);
        strip.show();
    }
    // Opens `path` and waits for its sound, or for the failure.
    void OpenSound(const QString& path)
    {
        engine.Open(path, 0);
        ASSERT_TRUE(WaitFor([&] { return engine.IsFinished() || engine.Error() != audio::SoundError::None; }));
        Settle(20); // the queued reports reach the strip
    }
    QImage Picture(double left, double span, qint32 frame)
    {
        session.mCurrentFrame = frame; // the position line stays out of the sound's way
        strip.Window().SetSpan(span);
        strip.Window().SetLeft(left);
        return strip.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The columns where the drawing reaches a quarter of the way to full
    // scale above the middle line, in runs.
    std::vector<Loud> LoudRuns(const QImage& image) const
    {
        const int top = strip.RulerHeight();
        const int h = image.height() - top;
        const int quarter = top + h / 2 - h / 4;
        std::vector<Loud> runs;
        for (int x = 0; x < image.width(); ++x) {
            const bool loud = image.pixel(x, quarter) != image.pixel(x, top + 1);
            if (!loud)
                continue;
            if (!runs.empty() && runs.back().to == x - 1)
                runs.back().to = x;
            else
                runs.push_back({x, x});
        }
        return runs;
    }

    CaptionDocument doc;
    timing::CaptioningSession session{&doc};
    audio::PeakEngine engine;
    waveform::WaveformStrip strip{&doc, &session};
};

struct ViewCase {
    const char* name;
    double left, span;
    qint32 frame;              // the position, in silence
    std::vector<int> bursts;   // which of kBursts are in view
};
void PrintTo(const ViewCase& c, std::ostream* out) { *out << c.name; }

class BurstsInTheStrip : public WaveformStripTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(BurstsInTheStrip, AppearWhereTheyAreHeard)
{
    const ViewCase& c = GetParam();
    QString error;
    const QString path = BurstVideo(&error);
    ASSERT_FALSE(path.isEmpty()) << error.toStdString();
    ASSERT_NO_FATAL_FAILURE(OpenSound(path));
    ASSERT_TRUE(engine.IsFinished()) << engine.ErrorText().toStdString();
    EXPECT_EQ(strip.Progress(), 1);

    const QImage image = Picture(c.left, c.span, c.frame);
    const std::vector<Loud> runs = LoudRuns(image);
    ASSERT_EQ(runs.size(), c.bursts.size());
    // Within 20 ms: two 10 ms bins, and the codec's own smearing.
    const double pixelsPerSecond = image.width() / c.span;
    const double slack = 0.02 * pixelsPerSecond + 1;
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& burst = kBursts[c.bursts[i]];
        EXPECT_NEAR(runs[i].from, (burst[0] - c.left) * pixelsPerSecond, slack);
        EXPECT_NEAR(runs[i].to + 1, (burst[1] - c.left) * pixelsPerSecond, slack);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Views, BurstsInTheStrip,
    ::testing::Values(ViewCase{"WholeVideo", 0, 6, 62, {0, 1, 2}},
                      ViewCase{"ZoomedInOnTheMiddleOne", 2.5, 2, 95, {1}},
                      ViewCase{"TwoOfThem", 0.9, 3, 57, {0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WaveformStripTest, CaptionsAreBandsTheSelectedAndTheHeldOneApart)
{
    // 6 s over 600 px: frame f at x = 4 f.
    doc.Show({"{25}{50}One", "{100}{112}Two", "{125}{}Three"}, QStringLiteral("/tmp/captions.txt"), false, std::nullopt);
    doc.SelectRow(1);
    QImage image = Picture(0, 6, 137);
    const int y = strip.RulerHeight() + 3;
    const QRgb background = image.pixel(250, y);
    const QRgb band = image.pixel(150, y);
    const QRgb selected = image.pixel(420, y);
    EXPECT_NE(band, background);
    EXPECT_NE(selected, background);
    EXPECT_NE(selected, band);
    EXPECT_EQ(image.pixel(90, y), background) << "the band starts before its start frame";
    EXPECT_EQ(image.pixel(210, y), background) << "the band ends after its end frame";
    // Only a start and not held: a mark at the start, no band.
    EXPECT_EQ(image.pixel(520, y), background);

    // Held, the open caption grows up to the position (frame 137, x 548).
    doc.SelectRow(2);
    session.mCaptionOpen = true;
    image = Picture(0, 6, 137);
    const QRgb held = image.pixel(530, y);
    EXPECT_NE(held, background);
    EXPECT_NE(held, band);
    EXPECT_EQ(image.pixel(560, y), background) << "the held caption runs ahead of the position";
}

// The bands of the captions that break a rule carry a bar in the table's
// warning colour along their foot; it follows the rules and the list as they
// change, without anything else asking the strip to redraw.
TEST_F(WaveformStripTest, BandsOfCaptionsThatBreakARuleAreMarked)
{
    CaptionTableModel table(doc.Captions());
    table.SetFrameRate(25);
    strip.ShowProblems(&table);
    // 6 s over 600 px: frame f at x = 4 f. One lasts 1 s, Two 0.4 s: only Two
    // is shorter than the program's 800 ms.
    doc.Show({"{25}{50}One", "{100}{110}Two"}, QStringLiteral("/tmp/captions.txt"), false, std::nullopt);
    Picture(0, 6, 137);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
    const QRgb warning = QColor(QString::fromLatin1(CaptionTableModel::kWarningColour)).rgb();
    const auto onScreen = [&] {
        Settle(50);
        return strip.screen()->grabWindow(strip.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const int foot = strip.height() - 2;
    const int body = strip.RulerHeight() + 3;
    struct Marks {
        bool one, two;
    };
    const auto expectMarks = [&](const char* when, Marks marks) {
        SCOPED_TRACE(when);
        const QImage image = onScreen();
        EXPECT_EQ(image.pixel(150, foot) == warning, marks.one) << "One";
        EXPECT_EQ(image.pixel(420, foot) == warning, marks.two) << "Two";
        EXPECT_NE(image.pixel(150, body), warning) << "the mark hides the band";
        EXPECT_NE(image.pixel(250, foot), warning) << "a mark between the bands";
    };
    expectMarks("the program's rules", {false, true});

    timing::TimingRules longer;
    longer.minDurationMs = 1200;
    table.SetRules(longer);
    expectMarks("at least 1.2 s", {true, true});

    doc.ReplaceCaption(1, "{100}{150}Two");
    expectMarks("Two made 2 s long", {true, false});

    doc.ReplaceCaption(0, "{25}{75}One");
    table.SetRules(timing::PresetRules(timing::RulePreset::ProgramDefaults));
    expectMarks("none too short, none too long", {false, false});
}

struct Silent {
    const char* name;
    std::function<QString(const QTemporaryDir&, QString*)> make;
    audio::SoundError error;
};
void PrintTo(const Silent& c, std::ostream* out) { *out << c.name; }

class NothingToDraw : public WaveformStripTest, public ::testing::WithParamInterface<Silent> {};

TEST_P(NothingToDraw, TheStripSaysWhy)
{
    const QTemporaryDir dir;
    QString error;
    const QString path = GetParam().make(dir, &error);
    ASSERT_FALSE(path.isEmpty()) << error.toStdString();
    const QImage before = Picture(0, 6, 0);
    ASSERT_NO_FATAL_FAILURE(OpenSound(path));
    EXPECT_EQ(engine.Error(), GetParam().error);
    EXPECT_FALSE(strip.Message().isEmpty());
    EXPECT_EQ(strip.Message(), engine.ErrorText());
    // The text is drawn: light pixels in the middle where there were none.
    const QImage after = Picture(0, 6, 0);
    int changed = 0;
    for (int y = strip.RulerHeight(); y < after.height(); ++y)
        for (int x = 20; x < after.width() - 20; ++x)
            changed += qGray(after.pixel(x, y)) > 150 && after.pixel(x, y) != before.pixel(x, y);
    EXPECT_GT(changed, 50);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NothingToDraw,
    ::testing::Values(
        Silent{"NoSound",
               [](const QTemporaryDir&, QString* error) {
                   return TestVideo::Generated(QStringLiteral("waveform-silent.mp4"),
                                               {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                                QStringLiteral("testsrc2=size=160x120:rate=25:d=2"), QStringLiteral("-c:v"),
                                                QStringLiteral("libx264"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p")},
                                               error);
               },
               audio::SoundError::NoSound},
        Silent{"NotMedia",
               [](const QTemporaryDir& dir, QString*) {
                   const QString path = dir.filePath(QStringLiteral("notes.mp4"));
                   QFile file(path);
                   if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(4096, 'x')) != 4096)
                       return QString();
                   return path;
               },
               audio::SoundError::NotMedia}),
    [](const auto& info) { return std::string(info.param.name); });

// The sound drawn to the track's own loudness: a quiet recording fills the
// strip as a loud one does, a quiet part beside a loud one stays small, and
// one click does not shrink the rest.
struct Stretch {
    double from, to;        // seconds, in view
    double least, most;     // how far up the drawing reaches there, of the half height
};
struct LoudnessCase {
    const char* name;
    const char* sound;      // aevalsrc's expression
    int seconds;
    std::vector<Stretch> stretches;
};
void PrintTo(const LoudnessCase& c, std::ostream* out) { *out << c.name; }

class DrawnToItsLoudness : public WaveformStripTest, public ::testing::WithParamInterface<LoudnessCase> {};

TEST_P(DrawnToItsLoudness, FillsTheStripByTheLoudPart)
{
    const LoudnessCase& c = GetParam();
    QString error;
    const QString path = TestVideo::Generated(
        QStringLiteral("waveform-loudness-%1.mp4").arg(QLatin1String(c.name)),
        {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
         QStringLiteral("testsrc2=size=160x120:rate=25:d=%1").arg(c.seconds), QStringLiteral("-f"),
         QStringLiteral("lavfi"), QStringLiteral("-i"),
         QStringLiteral("aevalsrc='%1':s=48000:d=%2").arg(QLatin1String(c.sound)).arg(c.seconds),
         QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("veryfast"),
         QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-c:a"), QStringLiteral("aac"),
         QStringLiteral("-b:a"), QStringLiteral("128k"), QStringLiteral("-shortest")},
        &error);
    ASSERT_FALSE(path.isEmpty()) << error.toStdString();
    // The strip without sound, then with it; the line at 5.96 s, past the stretches.
    const qint32 away = 149;
    const QImage empty = Picture(0, 6, away);
    ASSERT_NO_FATAL_FAILURE(OpenSound(path));
    ASSERT_TRUE(engine.IsFinished()) << engine.ErrorText().toStdString();
    const QImage image = Picture(0, 6, away);

    const int top = strip.RulerHeight();
    const double half = (image.height() - top) / 2.0;
    const int middle = int(top + half);
    const double pixelsPerSecond = image.width() / 6.0;
    for (const Stretch& s : c.stretches) {
        SCOPED_TRACE(s.from);
        // A tenth of a second in from each end, clear of the codec's smearing.
        for (int x = int((s.from + 0.1) * pixelsPerSecond); x < int((s.to - 0.1) * pixelsPerSecond); ++x) {
            int y = top;
            while (y < middle && image.pixel(x, y) == empty.pixel(x, y))
                ++y;
            const double reach = (middle - y) / half;
            ASSERT_GE(reach, s.least) << "column " << x;
            ASSERT_LE(reach, s.most) << "column " << x;
        }
    }
}

// -30 dB of full scale is 0.0316; 0.8 is about -2 dB.
INSTANTIATE_TEST_SUITE_P(
    Levels, DrawnToItsLoudness,
    ::testing::Values(
        LoudnessCase{"QuietTone", "0.0316*sin(2*PI*440*t)", 6, {{0, 5.9, 0.7, 1}}},
        LoudnessCase{"LoudTone", "0.8*sin(2*PI*440*t)", 6, {{0, 5.9, 0.7, 1}}},
        LoudnessCase{"QuietThenLoud", "(0.0316+0.7684*gte(t,3))*sin(2*PI*440*t)", 6,
                     {{0, 3, 0.01, 0.15}, {3, 5.9, 0.7, 1}}},
        // A full-scale click of 5 ms at 20 s in 40 s of the quiet tone.
        LoudnessCase{"QuietToneWithAClick", "0.0316*sin(2*PI*440*t)+0.95*between(t,20.05,20.055)", 40,
                     {{0, 5.9, 0.7, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

// While playing only the columns the line crossed are drawn again: what is
// on screen after a run of such redraws is what a whole redraw draws.
TEST_F(WaveformStripTest, RedrawsWhilePlayingLeaveNoTrail)
{
    QString error;
    const QString path = BurstVideo(&error);
    ASSERT_FALSE(path.isEmpty()) << error.toStdString();
    ASSERT_NO_FATAL_FAILURE(OpenSound(path));
    doc.Show({"{10}{20}One", "{25}{}Held"}, QStringLiteral("/tmp/captions.txt"), false, std::nullopt);
    doc.SelectRow(1);
    session.mCaptionOpen = true;
    session.mCurrentFrame = 30;
    strip.Window().SetSpan(6);
    strip.Window().SetLeft(0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
    strip.SetPlaying(true);
    for (qint32 frame = 30; frame <= 120; ++frame) {
        session.mCurrentFrame = frame;
        Settle(8);
    }
    Settle(100); // the line comes to rest just short of frame 121
    const QImage screen = strip.screen()->grabWindow(strip.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage whole = strip.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(screen.size(), whole.size());
    int differing = 0;
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x)
            differing += screen.pixel(x, y) != whole.pixel(x, y);
    EXPECT_EQ(differing, 0);
    // And the line moved: the held caption's band reaches it.
    const int y = strip.RulerHeight() + 3;
    EXPECT_NE(whole.pixel(470, y), whole.pixel(500, y)) << "the held caption did not grow to frame 120";
    strip.SetPlaying(false);
}

TEST_F(WaveformStripTest, NeverTakesTheKeyboardFocus)
{
    EXPECT_EQ(strip.focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(strip.accessibleName(), QStringLiteral("Waveform"));
}

} // namespace
