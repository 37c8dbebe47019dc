// The frames a stamp takes, without a window: the closing of a short gap
// after the last end, only while the picture has not gone back since, and the
// one check every end passes, that no caption ends before it starts.
#include "timing/SessionRig.h"

namespace {

TEST(CaptioningSessionTest, ImmediateChangeClosesShortGaps)
{
    struct Row {
        const char* name;
        bool immediate, playing;
        std::vector<int> shown; // frames on screen between the release at 500 and the press
        int pressAt;
        int start;
    } const rows[] = {
        {"at the last end", true, true, {}, 500, 501},
        {"four frames after the last end", true, true, {}, 505, 501},
        {"nine frames after", true, true, {502, 506}, 509, 501},
        {"ten frames after", true, true, {}, 510, 510},
        {"before the last end", true, true, {}, 480, 480},
        {"a jump back, played on to just after the end", true, true, {100, 300, 504}, 505, 505},
        {"a step back of one frame", true, true, {499}, 503, 503},
        {"a jump far ahead and back into the gap", true, true, {3000, 503}, 505, 505},
        {"without immediate change", false, true, {}, 505, 505},
        {"paused", true, false, {}, 505, 505},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Rig rig(kThree, 0, false, r.immediate);
        if (r.playing)
            rig.Run({Play});
        rig.Run({Press(400), Release(500)});
        for (int frame : r.shown)
            rig.session.FrameTick(frame);
        rig.Run({Press(r.pressAt)});
        EXPECT_EQ(rig.session.mLastEndFrame, 500);
        EXPECT_EQ(rig.session.mStartFrame, r.start);
        EXPECT_EQ(rig.sheet.lines[1], "{" + QByteArray::number(r.start) + "}{}Two|lines");
    }

    // Without a caption ended yet there is no gap to close, even at the very start.
    Rig fresh(kThree, 0, false);
    fresh.Run({Play, Press(4)});
    EXPECT_EQ(fresh.sheet.lines[0], "{4}{}One");

    // A caption timed late, a jump back to frame 100 typed into the frame box,
    // and caption 1 held: it starts where it was pressed, and ends after it.
    Rig late(kThree, 1, false);
    late.Run({Play, Press(3027), Release(3065)});
    late.sheet.selected = 0;
    late.Run({Press(100), Release(165)});
    EXPECT_EQ(Joined(late.sheet.lines), Joined({"{100}{165}One", "{3027}{3065}Two|lines", "{}{}Three"}));
}

// Every end is stamped where a release closes the caption: one that would
// come before the caption's start leaves it untimed, whatever brought the
// line or the frame there, and the selection stays on it as after a release
// at the very frame of the press.
TEST(CaptioningSessionTest, NoCaptionIsStoredEndingBeforeItStarts)
{
    using K = ManualKey;
    struct Row {
        const char* name;
        Lines start;
        bool limit;
        std::vector<Event> events;
        Lines lines;
        int selected;
    } const rows[] = {
        {"held while the picture went back", kThree, false, {Play, Press(3027), Release(165)},
         kThree, 0},
        {"a gap closed past the frame of the release", kThree, false,
         {Play, Press(400), Release(500), Press(500), Release(500)},
         {"{400}{500}One", "{}{}Two|lines", "{}{}Three"}, 1},
        {"Manual: Next and End at one frame after the gap closed", kThree, false,
         {Manual, Play, Press(200), Next(250), End(250)},
         {"{200}{250}One", "{}{}Two|lines", "{}{}Three"}, 1},
        {"Manual: the keys after a jump back", kThree, false,
         {Manual, Play, KeyDown(K::Begin, 900), KeyDown(K::Next, 950), KeyDown(K::End, 120)},
         {"{900}{950}One", "{}{}Two|lines", "{}{}Three"}, 1},
        {"the limit's maximum, with a jump back between", kThree, true,
         {Play, Press(1000), Tick(1010), Tick(20), Tick(1076)}, {"{1000}{1076}One", "{}{}Two|lines", "{}{}Three"}, 1},
        {"the limit's held-back release, with a jump back between", kThree, true,
         {Play, Press(1000), Release(1005), Tick(500), Tick(1021)},
         {"{1000}{1021}One", "{}{}Two|lines", "{}{}Three"}, 1},
        {"the limit's held-back release settled while paused after a jump back", kThree, true,
         {Play, Press(1000), Release(1005), Pause, Release(500)}, kThree, 0},
        {"a release on a line edited or restored with a later start", {"{500}{}One", "{}{}Two"}, false,
         {Play, Release(100)}, {"{}{}One", "{}{}Two"}, 0},
        {"a release on a line with only a later end", {"{}{300}One", "{}{}Two"}, false, {Play, Release(400)},
         {"{}{}One", "{}{}Two"}, 0},
        {"a release on a line with only an earlier end", {"{}{300}One", "{}{}Two"}, false, {Play, Release(200)},
         {"{200}{300}One", "{}{}Two"}, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Rig rig(r.start, 0, r.limit);
        rig.Run(r.events);
        EXPECT_EQ(Joined(rig.sheet.lines), Joined(r.lines));
        EXPECT_EQ(rig.sheet.selected, r.selected);
        EXPECT_FALSE(rig.session.mCaptionOpen);
        for (const QByteArray& line : rig.sheet.lines)
            EXPECT_FALSE(captions::EndsBeforeStart(line)) << line.constData();
    }
}

} // namespace
