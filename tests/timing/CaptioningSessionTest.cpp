// The captioning steps without a window: presses and releases, the limits,
// Manual mode, mode switches, the focus on the stamping buttons, no selection
// and a second release, played on a session over a caption sheet.
#include "timing/SessionRig.h"

namespace {

// Each row plays its events on a fresh session with the limits off. A release at a later frame
// completes the caption and selects the next one; a release at the very frame of the press takes
// the start away again, records no step and keeps the selection.
TEST(CaptioningSessionTest, PressAndReleaseStampTheSelectedCaption)
{
    struct Row {
        const char* name;
        int row;
        std::vector<Event> events;
        Lines lines;
        int selected;
        Steps steps;
        Lines previews;
        // One entry per change of the open state, true at a press and false at its release. It
        // must not be empty, because the check below calls last() on it.
        QList<bool> opened;
        // Rows in the order they were scrolled to: a press scrolls to the rows after the caption
        // first and to the caption itself last. A press on row 0 of three gives 1, 2, 0, and the
        // release that then selects row 1 adds 2, 1.
        QList<int> scrolled;
    } const rows[] = {
        {"playing: stamped, the next caption selected", 1, {Play, Press(100), Release(160)},
         {"{}{}One", "{100}{160}Two|lines", "{}{}Three"}, 2, {{1}}, {"Two|lines", "-"}, {true, false}, {2, 1, 2}},
        {"the last caption keeps the selection", 2, {Play, Press(300), Release(340)},
         {"{}{}One", "{}{}Two|lines", "{300}{340}Three"}, 2, {{2}}, {"Three", "-"}, {true, false}, {2, 2}},
        {"a press again re-times it", 2, {Play, Press(300), Release(340), Press(400)},
         {"{}{}One", "{}{}Two|lines", "{400}{}Three"}, 2, {{2}}, {"Three", "-", "Three"}, {true, false, true},
         {2, 2, 2}},
        {"paused at one frame: untimed again", 0, {Press(100), Release(100)}, kThree, 0, {}, {"One", "-"},
         {true, false}, {1, 2, 0, 0}},
        {"paused, stepped between", 0, {Press(100), Release(120)}, {"{100}{120}One", "{}{}Two|lines", "{}{}Three"}, 1,
         {{0}}, {"One", "-"}, {true, false}, {1, 2, 0, 2, 1}},
        {"held", 0, {Play, Press(100)}, {"{100}{}One", "{}{}Two|lines", "{}{}Three"}, 0, {}, {"One"}, {true},
         {1, 2, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Rig rig(kThree, r.row, false);
        rig.Run(r.events);
        EXPECT_EQ(Joined(rig.sheet.lines), Joined(r.lines));
        EXPECT_EQ(rig.sheet.selected, r.selected);
        EXPECT_EQ(rig.sheet.steps, r.steps);
        EXPECT_EQ(Joined(rig.previews), Joined(r.previews));
        EXPECT_EQ(rig.opened, r.opened);
        EXPECT_EQ(rig.session.mCaptionOpen, r.opened.last());
        EXPECT_EQ(rig.scrolled, r.scrolled);
    }
}

// With the limits on and the video playing, a release under 20 frames after the press is held back
// until a tick past the minimum, and a tick past 75 frames ends a long hold. For a press at 1000,
// the tick at 1020 leaves a held-back release waiting and 1021 ends it; 1075 leaves a hold open
// and 1076 ends it. A release arriving at 1020 itself stamps at once.
TEST(CaptioningSessionTest, TheLimitsHoldBackAnEarlyReleaseAndEndALongHold)
{
    struct Row {
        const char* name;
        std::vector<Event> events;
        Lines lines;
        int selected;
        bool open, pending, timing;
        Lines focus;
        Steps steps;
    } const rows[] = {
        {"a release before the minimum waits", {Play, Press(1000), Release(1010)}, {"{1000}{}One", "{}{}Two"}, 0,
         true, true, true, {}, {}},
        {"through the minimum", {Play, Press(1000), Release(1010), Tick(1011), Tick(1019), Tick(1020)},
         {"{1000}{}One", "{}{}Two"}, 0, true, true, true, {}, {}},
        {"one frame past the minimum", {Play, Press(1000), Release(1010), Tick(1011), Tick(1020), Tick(1021)},
         {"{1000}{1021}One", "{}{}Two"}, 1, false, false, false, {}, {{0}}},
        {"a release at the minimum", {Play, Press(1000), Release(1020)}, {"{1000}{1020}One", "{}{}Two"}, 1, false,
         false, false, {}, {{0}}},
        {"held while paused: no limit", {Press(1000)}, {"{1000}{}One", "{}{}Two"}, 0, true, false, false, {}, {}},
        {"paused: no minimum", {Press(1000), Release(1010)}, {"{1000}{1010}One", "{}{}Two"}, 1, false, false, false,
         {}, {{0}}},
        {"held to the maximum", {Play, Press(1000), Tick(1021), Tick(1075)}, {"{1000}{}One", "{}{}Two"}, 0, true,
         false, true, {}, {}},
        {"one frame past the maximum", {Play, Press(1000), Tick(1075), Tick(1076)}, {"{1000}{1076}One", "{}{}Two"}, 1,
         false, false, false, {}, {{0}}},
        {"a release completed while paused settles the one held back",
         {Play, Press(1000), Release(1010), Pause, Press(1012), Release(1015), Play, Press(2000), Tick(2021)},
         {"{1012}{1015}One", "{2000}{}Two"}, 1, true, false, true, {}, {{0}}},
        {"a pause stops the limit", {Play, Press(1000), Pause}, {"{1000}{}One", "{}{}Two"}, 0, true, false, false, {},
         {}},
        {"playing again before a tick", {Play, Press(1000), Pause, Play}, {"{1000}{}One", "{}{}Two"}, 0, true, false,
         false, {}, {}},
        {"playing again after a tick", {Play, Press(1000), Tick(1001), Pause, Play}, {"{1000}{}One", "{}{}Two"}, 0,
         true, false, true, {}, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Rig rig({"{}{}One", "{}{}Two"}, 0, true);
        // The frame numbers in the rows are worked out from these two limits. ASSERT leaves the
        // test at once when they differ, instead of letting the rows fail one by one.
        ASSERT_EQ(rig.session.mMinFrames, 20);
        ASSERT_EQ(rig.session.mMaxFrames, 75);
        rig.Run(r.events);
        EXPECT_EQ(Joined(rig.sheet.lines), Joined(r.lines));
        EXPECT_EQ(rig.sheet.selected, r.selected);
        EXPECT_EQ(rig.session.mCaptionOpen, r.open);
        // The row that settles a held-back release ends with a tick 21 frames after the press at
        // 2000. Were the release from 1010 still pending, that tick would end the new caption; it
        // stays open because the release at 1015 cleared the flag.
        EXPECT_EQ(rig.session.mReleasePending, r.pending);
        // Pausing stops the timer, and playing again restarts it if a tick had come since the
        // press: the row with Tick(1001) ends with the timer running, the one without a tick ends
        // with it stopped.
        EXPECT_EQ(rig.session.LimitTimer()->isActive(), r.timing);
        EXPECT_EQ(Joined(rig.focusLog), Joined(r.focus));
        EXPECT_EQ(rig.sheet.steps, r.steps);
        EXPECT_EQ(rig.shown, kApplyOnly);
    }

    // The tick count stops at its largest instead of wrapping to "no tick yet".
    Rig rig({"{}{}One"}, 0, true);
    rig.Run({Play, Press(100)});
    // Set directly to one below the largest value, so the first tick reaches 32767 and the second
    // would go beyond it. Frames 101 and 102 are far below the maximum and do not end the caption.
    rig.session.mLimitTicks = 32766;
    rig.Run({Tick(101), Tick(102), Pause, Play});
    EXPECT_EQ(rig.session.mLimitTicks, 32767);
    // A count back at zero would read as a press without a tick, and playing again would leave the
    // timer stopped.
    EXPECT_TRUE(rig.session.LimitTimer()->isActive());
}

// In Manual, Start opens a caption, Next ends it and opens the following one, and End closes it
// without opening another. A key does nothing while its button is disabled: with a caption open
// since 200, Begin down at 220 leaves the start at 200. Begin's key up ends a caption in Press and
// hold but is ignored in Manual.
TEST(CaptioningSessionTest, ManualModeStartsNextAndEnds)
{
    using K = ManualKey;
    struct Row {
        const char* name;
        // With immediate set and the video playing, Next at 250 ends one caption at 250 and starts
        // the following one at 251, so they share no frame. Paused, or without immediate, both get
        // 250.
        bool immediate, limit;
        // The first event also tells the checks which mode to expect, so a Manual row has to begin
        // with Manual and no row may be empty.
        std::vector<Event> events;
        // Next at 1010 comes only 10 frames after the start at 1000, so the caption is not ended
        // but starts over at 1010. The minimum then counts from the new start: the tick at 1030
        // leaves it open and 1031 ends it.
        Lines lines;
        int selected;
        bool open;
        StampingButtons buttons;
        Steps steps;
    } const rows[] = {
        {"chosen", true, false, {Manual}, kThree, 0, false, kApplyOnly, {}},
        {"Start", true, false, {Manual, Play, Press(200)}, {"{200}{}One", "{}{}Two|lines", "{}{}Three"}, 0, true,
         kNextAndEnd, {}},
        // Each caption is one step, from its Start or Next to its Next or End.
        {"Next right after the end", true, false, {Manual, Play, Press(200), Next(250)},
         {"{200}{250}One", "{251}{}Two|lines", "{}{}Three"}, 1, true, kNextAndEnd, {{0}}},
        {"Next without immediate change", false, false, {Manual, Play, Press(200), Next(250)},
         {"{200}{250}One", "{250}{}Two|lines", "{}{}Three"}, 1, true, kNextAndEnd, {{0}}},
        {"Next paused", true, false, {Manual, Press(200), Next(250)},
         {"{200}{250}One", "{250}{}Two|lines", "{}{}Three"}, 1, true, kNextAndEnd, {{0}}},
        {"End", true, false, {Manual, Play, Press(200), Next(250), End(300)},
         {"{200}{250}One", "{251}{300}Two|lines", "{}{}Three"}, 2, false, kApplyOnly, {{0}, {1}}},
        {"the Next and End keys before Start", true, false, {Manual, Play, KeyDown(K::Next, 100), KeyDown(K::End, 100)},
         kThree, 0, false, kApplyOnly, {}},
        {"Begin's key up and key down while Start is disabled", true, false,
         {Manual, Play, KeyDown(K::Begin, 200), KeyUp(K::Begin, 210), KeyDown(K::Begin, 220)},
         {"{200}{}One", "{}{}Two|lines", "{}{}Three"}, 0, true, kNextAndEnd, {}},
        {"the keys Begin, Next and End", true, false,
         {Manual, Play, KeyDown(K::Begin, 200), KeyDown(K::Next, 250), KeyDown(K::End, 300)},
         {"{200}{250}One", "{251}{300}Two|lines", "{}{}Three"}, 2, false, kApplyOnly, {{0}, {1}}},
        {"Begin's key up while Apply is enabled", true, false, {Play, Press(200), KeyUp(K::Begin, 260)},
         {"{200}{260}One", "{}{}Two|lines", "{}{}Three"}, 1, false, kApplyOnly, {{0}}},
        {"the maximum ends it", true, true, {Manual, Play, Press(1000), Tick(1076)},
         {"{1000}{1076}One", "{}{}Two|lines", "{}{}Three"}, 1, false, kApplyOnly, {{0}}},
        {"Next before the minimum restarts the same caption", true, true,
         {Manual, Play, Press(1000), Next(1010), Tick(1030)}, {"{1010}{}One", "{}{}Two|lines", "{}{}Three"}, 0, true,
         kNextAndEnd, {}},
        {"which ends past its own minimum", true, true, {Manual, Play, Press(1000), Next(1010), Tick(1031)},
         {"{1010}{1031}One", "{}{}Two|lines", "{}{}Three"}, 1, false, kApplyOnly, {{0}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Rig rig(kThree, 0, r.limit, r.immediate);
        rig.Run(r.events);
        EXPECT_EQ(Joined(rig.sheet.lines), Joined(r.lines));
        EXPECT_EQ(rig.sheet.selected, r.selected);
        EXPECT_EQ(rig.session.mCaptionOpen, r.open);
        EXPECT_EQ(rig.shown, r.buttons);
        EXPECT_EQ(rig.session.Buttons(), r.buttons);
        EXPECT_EQ(rig.sheet.steps, r.steps);
        EXPECT_EQ(rig.session.mManualMode, r.events.front().op == Op::Manual);
        // The constructor takes a count and a value: one true in Manual rows, an empty list
        // otherwise. Starting and ending captions must not announce the mode again.
        EXPECT_EQ(rig.modes, QList<bool>(rig.session.mManualMode ? 1 : 0, true));
    }
}

// A mode switch acts on an open caption like a release at the current frame: pressed at 100 and
// switched at 130, it becomes {100}{130}. Pressed at 200 and switched at 205 with the limits on,
// it is too short, so the mode changes right away while the caption stays open until a tick past
// the minimum, here 221, ends it.
TEST(CaptioningSessionTest, SwitchingModeEndsAnOpenCaptionOrLeavesItPending)
{
    struct Row {
        const char* name;
        bool limit;
        std::vector<Event> events;
        QByteArray line;
        int selected;
        bool open, pending, manual;
    } const rows[] = {
        {"to Manual", false, {Play, Press(100), ToManual(130)}, "{100}{130}One", 1, false, false, true},
        {"to Press and hold", false, {Manual, Play, Press(100), ToPress(130)}, "{100}{130}One", 1, false, false, false},
        {"to Press and hold before the minimum", true, {Manual, Play, Press(200), ToPress(205)}, "{200}{}One", 0, true,
         true, false},
        {"to Manual before the minimum", true, {Play, Press(200), ToManual(205)}, "{200}{}One", 0, true, true, true},
        {"which the limit then ends", true, {Play, Press(200), ToManual(205), Tick(221)}, "{200}{221}One", 1, false,
         false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Rig rig(kThree, 0, r.limit);
        rig.Run(r.events);
        EXPECT_EQ(rig.sheet.lines[0], r.line);
        EXPECT_EQ(rig.sheet.selected, r.selected);
        EXPECT_EQ(rig.session.mCaptionOpen, r.open);
        EXPECT_EQ(rig.session.mReleasePending, r.pending);
        EXPECT_EQ(rig.session.mManualMode, r.manual);
        ASSERT_FALSE(rig.modes.isEmpty());
        EXPECT_EQ(rig.modes.last(), r.manual);
        // Even in Manual with the caption still open, Next and End are not offered while its
        // release is pending.
        EXPECT_EQ(rig.shown, kApplyOnly);
    }
}

// The focus has to follow the buttons as Manual changes them: Start hands it from Apply to Next,
// and End or the maximum hands it back. When it is not on a stamping button it is left alone, and
// in Press and hold it stays on Apply.
TEST(CaptioningSessionTest, TheFocusStaysOnTheStampingButtons)
{
    using B = StampingButton;
    struct Row {
        const char* name;
        std::vector<Event> events;
        // The moves made by the session, in order; the Focus event that sets up a row is not among
        // them. Next at 150 adds no entry because the focus is already on Next.
        Lines focus;
    } const rows[] = {
        {"Start moves it from Start to Next", {Manual, Focus(B::Apply), Play, Press(100)}, {"Next"}},
        {"Next keeps it on Next", {Manual, Focus(B::Apply), Play, Press(100), Next(150)}, {"Next"}},
        {"End moves it from Next to Start", {Manual, Play, Press(100), Focus(B::Next), End(200)}, {"Apply"}},
        {"End moves it from End to Start", {Manual, Play, Press(100), Focus(B::End), End(200)}, {"Apply"}},
        {"Press and hold moves it from End to Start", {Manual, Play, Press(100), Focus(B::End), ToPress(150)},
         {"Apply"}},
        {"elsewhere it stays", {Manual, Play, Press(100), Next(150), End(200)}, {}},
        {"Apply keeps it in Press and hold", {Focus(B::Apply), Play, Press(100), Release(150)}, {}},
        {"the maximum keeps it on Apply", {Focus(B::Apply), Play, Press(1000), Tick(1076)}, {}},
        {"in Manual the maximum gives it back to Start", {Manual, Focus(B::Apply), Play, Press(1000), Tick(1076)},
         {"Next", "Apply"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Rig rig(kThree, 0, true);
        rig.Run(r.events);
        EXPECT_EQ(Joined(rig.focusLog), Joined(r.focus));
    }
}

// A press held past the maximum: the caption ends there, and the release of
// that press ends nothing, whatever the next caption holds; the next press
// stamps the next caption.
TEST(CaptioningSessionTest, TheReleaseOfAPressTheMaximumEndedEndsNothing)
{
    using K = ManualKey;
    struct Row {
        const char* name;
        // Chosen so that a stray release would show: on {40}{} it would store 1090 as the end, and
        // on {40}{50} it would move the selection on to the third caption.
        QByteArray next; // the caption after the one held
        // Where a new press comes before the old release, that press has to end the ignoring of
        // releases; otherwise the release at 1160 would be dropped and the second caption left
        // open.
        std::vector<Event> events;
        Lines lines;
        int selected;
        Steps steps;
    } const rows[] = {
        {"released: the next caption is as it was", "{40}{}Two", {Play, Press(1000), Tick(1076), Release(1090)},
         {"{1000}{1076}One", "{40}{}Two", "{}{}Three"}, 1, {{0}}},
        {"a timed next caption keeps the selection", "{40}{50}Two", {Play, Press(1000), Tick(1076), Release(1090)},
         {"{1000}{1076}One", "{40}{50}Two", "{}{}Three"}, 1, {{0}}},
        {"released, pressed and released again: the next caption", "{}{}Two",
         {Play, Press(1000), Tick(1076), Release(1090), Press(1120), Release(1160)},
         {"{1000}{1076}One", "{1120}{1160}Two", "{}{}Three"}, 2, {{0}, {1}}},
        {"a new press before the release arrived", "{}{}Two",
         {Play, Press(1000), Tick(1076), Press(1120), Release(1160)},
         {"{1000}{1076}One", "{1120}{1160}Two", "{}{}Three"}, 2, {{0}, {1}}},
        {"Manual: the key up of a held B", "{}{}Two",
         {Manual, Play, KeyDown(K::Begin, 1000), Tick(1076), KeyUp(K::Begin, 1090), KeyDown(K::Begin, 1120)},
         {"{1000}{1076}One", "{1120}{}Two", "{}{}Three"}, 1, {{0}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Rig rig({"{}{}One", r.next, "{}{}Three"}, 0, true);
        rig.Run(r.events);
        EXPECT_EQ(Joined(rig.sheet.lines), Joined(r.lines));
        EXPECT_EQ(rig.sheet.selected, r.selected);
        EXPECT_EQ(rig.sheet.steps, r.steps);
    }
}

// A press with no line selected must not open a caption or start the limit timer: a later release
// or tick would then have no line to stamp.
TEST(CaptioningSessionTest, NothingSelectedMeansNothingHappens)
{
    struct Row {
        const char* name;
        bool limit;
        std::vector<Event> events;
    } const rows[] = {
        {"Press and hold", false, {Play, Press(10), Release(90)}},
        {"with the limit", true, {Play, Press(10), Release(90)}},
        {"Manual", true, {Manual, Play, Press(10), Next(50), End(90)}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Rig rig(kThree, -1, r.limit);
        rig.Run(r.events);
        EXPECT_EQ(Joined(rig.sheet.lines), Joined(kThree));
        EXPECT_EQ(rig.sheet.selected, -1);
        EXPECT_TRUE(rig.sheet.steps.isEmpty());
        EXPECT_FALSE(rig.session.mCaptionOpen);
        EXPECT_FALSE(rig.session.LimitTimer()->isActive());
        EXPECT_TRUE(rig.previews.isEmpty());
        EXPECT_TRUE(rig.scrolled.isEmpty());
        EXPECT_TRUE(rig.opened.isEmpty());
        // This holds for the Manual row too: a press that finds no caption does not switch the
        // buttons to Next and End.
        EXPECT_EQ(rig.shown, kApplyOnly);
    }
}

// A release without an open caption goes by what the selected line holds: an untimed line stays as
// it is, a line with just a start gets its end, and a timed line is left alone while the selection
// moves on. A release whose press was ended by the maximum does nothing.
TEST(CaptioningSessionTest, ASecondReleaseActsOnTheSelectedCaption)
{
    const Lines start{"{}{}a", "{}{}b", "{40}{}c", "{50}{60}d", "{}{}e"};
    struct Row {
        const char* name;
        bool limit;
        int row;
        std::vector<Event> events;
        // With two releases after one press, the first ends b at 150 and selects c, so the second,
        // at 160, lands on c and gives {40}{160}.
        Lines lines;
        int selected;
        Steps steps;
    } const rows[] = {
        {"untimed: stays untimed and selected", false, 1, {Play, Release(70)}, start, 1, {}},
        {"only a start: gets the end", false, 2, {Play, Release(70)},
         {"{}{}a", "{}{}b", "{40}{70}c", "{50}{60}d", "{}{}e"}, 3, {{2}}},
        {"timed: unchanged, the selection moves on", false, 3, {Play, Release(70)}, start, 4, {}},
        {"after a press and its release", false, 1, {Play, Press(100), Release(150), Release(160)},
         {"{}{}a", "{100}{150}b", "{40}{160}c", "{50}{60}d", "{}{}e"}, 3, {{1}, {2}}},
        {"after the maximum", true, 0, {Play, Press(1000), Tick(1076), Release(1090)},
         {"{1000}{1076}a", "{}{}b", "{40}{}c", "{50}{60}d", "{}{}e"}, 1, {{0}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Rig rig(start, r.row, r.limit);
        rig.Run(r.events);
        EXPECT_EQ(Joined(rig.sheet.lines), Joined(r.lines));
        EXPECT_EQ(rig.sheet.selected, r.selected);
        EXPECT_EQ(rig.sheet.steps, r.steps);
        EXPECT_FALSE(rig.session.mCaptionOpen);
    }
}

} // namespace

// Preview only stamps nothing, whatever is pressed, clicked or typed, and
// leaves the list as it was; a caption open when it is chosen is ended first.
TEST(CaptioningSessionTest, PreviewOnlyStampsNothing)
{
    // The press at 110 and its release at 120 are closer than the minimum, so a caption wrongly
    // opened there could be left waiting. The tick at 300 lies past both limits for all these
    // presses and would end such a caption, making it show in the lines.
    const std::vector<Event> everyStamp{Press(110),
                                        Release(120),
                                        Next(130),
                                        End(140),
                                        KeyDown(ManualKey::Begin, 150),
                                        KeyUp(ManualKey::Begin, 155),
                                        KeyDown(ManualKey::Next, 160),
                                        KeyDown(ManualKey::End, 170),
                                        Enable,
                                        Press(180),
                                        Release(190),
                                        Tick(300)};
    struct Row {
        const char* name;
        // Brings the session into Preview only. A caption pressed at 70 is 30 frames long at the
        // switch and ends there; one pressed at 90 is only 10 frames long at 100, so it needs the
        // tick at 111.
        std::vector<Event> before;
        Lines lines;
        Steps steps;
    } const rows[] = {
        {"from Press and hold", {Play, ToPreview(100)}, kThree, {}},
        {"from Manual", {Manual, Play, ToPreview(100)}, kThree, {}},
        {"with a caption open", {Play, Press(70), ToPreview(100)}, {"{70}{100}One", kThree[1], kThree[2]}, {{0}}},
        // Released before the minimum: the limit ends it, no later release.
        {"with a release held back", {Play, Press(90), ToPreview(100), Tick(111)},
         {"{90}{111}One", kThree[1], kThree[2]}, {{0}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Rig rig(kThree, 0, true);
        rig.Run(r.before);
        // Read after the switch, because ending an open caption has already moved the selection
        // from the first line to the second. From here on it must not move.
        const int selected = rig.sheet.selected;
        rig.Run(everyStamp);
        EXPECT_EQ(Joined(rig.sheet.lines), Joined(r.lines));
        EXPECT_EQ(rig.sheet.steps, r.steps);
        EXPECT_EQ(rig.sheet.selected, selected);
        EXPECT_TRUE(rig.session.PreviewMode());
        EXPECT_FALSE(rig.session.mCaptionOpen);
        EXPECT_EQ(rig.shown, StampingButtons{});
        EXPECT_EQ(rig.session.Buttons(), StampingButtons{});
    }
}

// Leaving Preview only gives back each mode's buttons, and stamping works again.
TEST(CaptioningSessionTest, LeavingPreviewOnlyStampsAgain)
{
    struct Row {
        const char* name;
        // The event that leaves Preview only. Its frame, 100, must not appear in the line, since
        // no caption is open at that point.
        Event mode;
        StampingButtons buttons;
        bool manual;
    } const rows[] = {
        {"Press and hold", ToPress(100), kApplyOnly, false},
        {"Manual", ToManual(100), kApplyOnly, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Rig rig(kThree, 0, false);
        rig.Run({Play, ToPreview(90), r.mode});
        EXPECT_FALSE(rig.session.PreviewMode());
        EXPECT_EQ(rig.session.mManualMode, r.manual);
        EXPECT_EQ(rig.shown, r.buttons);
        // Each mode closes the caption in its own way, Manual with End and Press and hold with the
        // release, and both must give the same line.
        rig.Run({Press(110), r.manual ? End(130) : Release(130)});
        EXPECT_EQ(rig.sheet.lines[0], "{110}{130}One");
    }
}
