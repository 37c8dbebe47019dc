// The SubRip text the player hands libmpv for the captions over the picture,
// and the excerpt of a long list that it hands over at a time, without a
// player: every time lies between the frame before and the frame itself, to
// the exact rational rate; text stays on its cue's one line; an excerpt
// holds the captions about the frame, at most a thousand, and is made again
// only when the list changes or playback nears its end.
#include "player/OverlayCaptions.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

struct Cue {
    qint64 start;
    qint64 end;
    QByteArray text;
};

// The cues of SubRip text, as a reader of the format takes them.
std::vector<Cue> Cues(const QByteArray& srt)
{
    std::vector<Cue> cues;
    static const QRegularExpression cue(QStringLiteral("(\\d+)\\n(\\d\\d+):(\\d\\d):(\\d\\d),(\\d\\d\\d) --> "
                                                       "(\\d\\d+):(\\d\\d):(\\d\\d),(\\d\\d\\d)\\n([^\\n]*)\\n\\n"));
    qsizetype at = 0;
    const QString text = QString::fromUtf8(srt);
    for (auto it = cue.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        EXPECT_EQ(m.capturedStart(), at) << "something between cues";
        at = m.capturedEnd();
        EXPECT_EQ(m.captured(1).toInt(), int(cues.size()) + 1) << "cues numbered from 1";
        const auto ms = [&](int first) {
            return ((m.captured(first).toLongLong() * 60 + m.captured(first + 1).toLongLong()) * 60
                    + m.captured(first + 2).toLongLong()) * 1000 + m.captured(first + 3).toLongLong();
        };
        cues.push_back({ms(2), ms(6), m.captured(10).toUtf8()});
    }
    EXPECT_EQ(at, text.size()) << "something after the last cue";
    return cues;
}

struct Rate {
    qint64 num;
    qint64 den;
    double Value() const { return double(num) / double(den); }
};

// Frame `frame`'s time in milliseconds at the exact rate, as a fraction
// `ticks` / `num`: frame * 1000 * den / num.
bool TimeIsFor(qint64 ms, qint64 frame, Rate rate)
{
    // ms <= frame's time, and ms > the frame before's time
    const qint64 ticks = frame * 1000 * rate.den;
    const qint64 before = (frame - 1) * 1000 * rate.den;
    return ms * rate.num <= ticks && (frame == 0 || ms * rate.num > before);
}

TEST(SubRipText, EveryTimeLiesAfterTheFrameBeforeAndNotAfterTheFrameItself)
{
    const Rate rates[] = {{24000, 1001}, {24, 1}, {25, 1}, {30000, 1001}, {30, 1}, {50, 1}, {60000, 1001}, {60, 1}};
    for (const Rate rate : rates) {
        SCOPED_TRACE(rate.Value());
        // Frames from the start to past ten hours, a whole number of
        // milliseconds apart or not.
        QList<OverlayCaption> captions;
        for (qint64 frame = 0; frame < 3600000; frame += 997)
            captions.append({frame, frame + 1 + frame % 7, QStringLiteral("x")});
        const std::vector<Cue> cues = Cues(SubRipText(captions, rate.Value()));
        ASSERT_EQ(cues.size(), size_t(captions.size()));
        for (size_t i = 0; i < cues.size(); ++i) {
            EXPECT_TRUE(TimeIsFor(cues[i].start, captions[i].start, rate)) << "start " << captions[i].start;
            EXPECT_TRUE(TimeIsFor(cues[i].end, captions[i].end, rate)) << "end " << captions[i].end;
        }
    }
}

TEST(SubRipText, WritesEachCueInTheOrderGiven)
{
    const QList<OverlayCaption> captions = {
        {10, 20, QStringLiteral("XXXX")},
        {250, 251, QStringLiteral("one frame")},
        {5, 8, QStringLiteral("earlier, later in the list")},
        {90000 * 25 + 1, 90000 * 25 + 26, QStringLiteral("after 25 hours")},
    };
    EXPECT_EQ(SubRipText(captions, 25), QByteArray("1\n00:00:00,400 --> 00:00:00,800\nXXXX\n\n"
                                                   "2\n00:00:10,000 --> 00:00:10,040\none frame\n\n"
                                                   "3\n00:00:00,200 --> 00:00:00,320\nearlier, later in the list\n\n"
                                                   "4\n25:00:00,040 --> 25:00:01,040\nafter 25 hours\n\n"));
}

TEST(SubRipText, TextStaysOnItsCuesLineAndWhatShowsNothingIsLeftOut)
{
    struct Case {
        const char* name;
        OverlayCaption caption;
        QByteArray text; // empty: no cue
    };
    const Case cases[] = {
        {"two lines", {1, 2, QStringLiteral("top\nbottom")}, "top\\Nbottom"},
        {"a blank line between", {1, 2, QStringLiteral("a\n\nb")}, "a\\N\\Nb"},
        {"carriage returns", {1, 2, QStringLiteral("a\r\nb\r")}, "a\\Nb"},
        {"in its own letters", {1, 2, QStringLiteral("Άλφα ünï 字幕")}, "\xce\x86\xce\xbb\xcf\x86\xce\xb1 "
                                                                       "\xc3\xbcn\xc3\xaf \xe5\xad\x97\xe5\xb9\x95"},
        // libmpv's reader would take these for the next cue's times.
        {"times as the text", {1, 2, QStringLiteral("00:00:01,000 --> 00:00:02,000")},
         "{}00:00:01,000 --> 00:00:02,000"},
        {"times on a line of it", {1, 2, QStringLiteral("0\n0:0:1,0 --> 0:0:2,0")}, "{}0\\N0:0:1,0 --> 0:0:2,0"},
        {"no text", {1, 2, QString()}, ""},
        {"only line breaks", {1, 2, QStringLiteral("\n\r\n")}, ""},
        {"no frames", {7, 7, QStringLiteral("x")}, ""},
        {"ends before it starts", {9, 7, QStringLiteral("x")}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Between two plain cues, so that a broken one shows in its neighbours.
        const std::vector<Cue> cues
            = Cues(SubRipText({{0, 1, QStringLiteral("before")}, c.caption, {3, 4, QStringLiteral("after")}}, 25));
        ASSERT_EQ(cues.size(), c.text.isEmpty() ? 2u : 3u);
        EXPECT_EQ(cues.front().text, "before");
        EXPECT_EQ(cues.back().text, "after");
        if (!c.text.isEmpty())
            EXPECT_EQ(cues[1].text, c.text);
    }
    EXPECT_TRUE(SubRipText({{1, 2, QStringLiteral("x")}}, 0).isEmpty()) << "no rate, no times";
}

// Captions of two seconds with gaps of one, from the start of a two-hour
// video at 25 fps: 2,400 captions.
QList<OverlayCaption> Film()
{
    QList<OverlayCaption> captions;
    for (qint64 start = 0; start < 2 * 3600 * 25; start += 75)
        captions.append({start, start + 50, QStringLiteral("caption at %1").arg(start)});
    return captions;
}

std::vector<qint64> Starts(const QByteArray& srt, double fps)
{
    std::vector<qint64> starts;
    for (const Cue& cue : Cues(srt))
        starts.push_back(qint64(std::ceil(cue.start * fps / 1000)));
    return starts;
}

TEST(OverlayTrack, AnExcerptHoldsTheCaptionsAboutTheFrame)
{
    OverlayTrack track;
    track.SetCaptions(Film());
    const auto text = track.Update(50000, 25);
    ASSERT_TRUE(text.has_value());
    const std::vector<qint64> starts = Starts(*text, 25);
    ASSERT_FALSE(starts.empty());
    // From the caption still on screen 30 s before to the last starting
    // within 120 s after.
    EXPECT_EQ(starts.front(), (50000 - 30 * 25 - 50) / 75 * 75 + 75);
    EXPECT_EQ(starts.back(), (50000 + 120 * 25 - 1) / 75 * 75);
    EXPECT_EQ(track.ExcerptFrom(), 50000 - 30 * 25);
    EXPECT_EQ(track.ExcerptTo(), 50000 + 120 * 25);
}

TEST(OverlayTrack, ItIsMadeAgainOnlyWhenTheListChangesOrTheFrameLeavesItsFirstPart)
{
    OverlayTrack track;
    track.SetCaptions(Film());
    ASSERT_TRUE(track.Update(50000, 25).has_value());
    const qint64 renew = 50000 + 120 * 25 - 120 * 25 / 4;
    struct Case {
        const char* what;
        double frame;
        bool anew;
    };
    const Case cases[] = {
        {"the same frame", 50000, false},
        {"played on", 51000, false},
        {"just before three quarters", double(renew - 1), false},
        {"at three quarters", double(renew), true},
        {"then, played on", double(renew + 100), false},
        {"sought far back", 1000, true},
        {"just before the excerpt's start", 1000 - 30 * 25 - 1, true},
        {"sought to the end", 2 * 3600 * 25 - 1, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(track.Update(c.frame, 25).has_value(), c.anew) << c.what;

    // The same list again changes nothing; a change does, unless the text
    // about the frame stays as it was.
    const double at = 2 * 3600 * 25 - 1;
    track.SetCaptions(Film());
    EXPECT_FALSE(track.Update(at, 25).has_value());
    QList<OverlayCaption> changed = Film();
    changed[0].text = QStringLiteral("far away");
    track.SetCaptions(changed);
    EXPECT_FALSE(track.Update(at, 25).has_value()) << "the excerpt reads as before";
    changed.last().end += 1;
    track.SetCaptions(changed);
    EXPECT_TRUE(track.Update(at, 25).has_value());
    // Another rate is other times.
    EXPECT_TRUE(track.Update(at, 24).has_value());
    // Forgotten (a new video), it is given again as it is.
    track.Forget();
    EXPECT_TRUE(track.Update(at, 24).has_value());
    EXPECT_FALSE(track.Update(at, 24).has_value());
}

TEST(OverlayTrack, ACrowdedListIsCutToTheThousandAboutTheFrame)
{
    // 32,767 captions of one frame each, one after the other.
    QList<OverlayCaption> captions;
    for (qint64 frame = 0; frame < 32767; ++frame)
        captions.append({frame, frame + 1, QStringLiteral("%1").arg(frame)});
    OverlayTrack track;
    track.SetCaptions(captions);
    for (const qint64 at : {0, 15000, 32766}) {
        SCOPED_TRACE(at);
        const auto text = track.Update(double(at), 25);
        ASSERT_TRUE(text.has_value());
        const std::vector<Cue> cues = Cues(*text);
        EXPECT_LE(cues.size(), size_t(OverlayTrack::kMostCaptions));
        EXPECT_GE(cues.size(), size_t(OverlayTrack::kMostCaptions / 8)) << "cut down too far";
        const auto here
            = std::find_if(cues.begin(), cues.end(), [&](const Cue& c) { return c.text.toLongLong() == at; });
        EXPECT_NE(here, cues.end()) << "the caption at the frame is in it";
        EXPECT_LT(track.ExcerptFrom(), at + 1);
        EXPECT_GT(track.ExcerptTo(), at);
    }
}

TEST(OverlayTrack, NoCaptionAboutTheFrameIsAnEmptyText)
{
    OverlayTrack track;
    track.SetCaptions({{100000, 100050, QStringLiteral("much later")}});
    const auto text = track.Update(0, 25);
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(text->isEmpty());
    EXPECT_FALSE(track.Update(10, 25).has_value());
    // Nothing to show without a rate.
    track.SetCaptions({{0, 50, QStringLiteral("x")}});
    EXPECT_FALSE(track.Update(10, 0).has_value());
}

} // namespace
