// The captioning steps without a window: a session over a caption sheet that
// keeps its lines in a list and notes which rows each undo step changed, with
// the player's state and the keyboard focus played by the test.
#include "timing/CaptioningSession.h"

#include "captions/CaptionLine.h"
#include "timing/CaptionSheet.h"

#include <QList>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace timing {
void PrintTo(const StampingButtons& b, std::ostream* os)
{
    *os << "{apply " << b.apply << ", next " << b.next << ", end " << b.end << "}";
}
} // namespace timing

namespace {

using keys::ManualKey;
using timing::CaptioningSession;
using timing::StampingButton;
using timing::StampingButtons;
using Lines = QList<QByteArray>;
using Steps = QList<QList<int>>;

class FakeSheet : public timing::CaptionSheet {
public:
    Lines lines;
    int selected = 0;
    Lines committed; // as the last completed stamp left them
    Steps steps;     // the rows each completed stamp changed

    int Count() const override { return int(lines.size()); }
    QByteArray Line(int row) const override { return lines.value(row); }
    int SelectedRow() const override { return selected; }
    void SelectRow(int row) override { selected = row >= 0 && row < Count() ? row : -1; }
    void StampLine(int row, const QByteArray& line) override
    {
        if (row < 0 || row >= Count())
            ADD_FAILURE() << "stamp of row " << row << " out of range";
        else
            lines[row] = line;
    }
    void EndStamp() override
    {
        QList<int> changed;
        for (int i = 0; i < Count(); ++i)
            if (lines[i] != committed.value(i))
                changed.append(i);
        if (!changed.isEmpty())
            steps.append(changed);
        committed = lines;
    }
    QByteArray CaptionText(const QByteArray& line) const override { return captions::CaptionText(line); }
    QByteArray OpenCaptionLine(qint32 s, const QByteArray& t) const override { return captions::OpenCaptionLine(s, t); }
    QByteArray CloseCaptionLine(const QByteArray& l, qint32 e) const override
    {
        return captions::CloseCaptionLine(l, e);
    }
    bool LastsNoFrame(const QByteArray& line, qint32 end) const override { return captions::LastsNoFrame(line, end); }
    QByteArray ResetCaptionLine(const QByteArray& text) const override { return captions::ResetCaptionLine(text); }
};

enum class Op { Play, Pause, Press, Release, Tick, Next, End, Manual, PressMode, KeyDown, KeyUp, Focus };
// frame >= 0: that frame is on screen before the step.
struct Event {
    Op op;
    int frame = -1;
    ManualKey key = ManualKey::None;
    StampingButton button = StampingButton::None;
};
const Event Play{Op::Play}, Pause{Op::Pause}, Manual{Op::Manual};
Event Press(int f) { return {Op::Press, f}; }
Event Release(int f) { return {Op::Release, f}; }
Event Tick(int f) { return {Op::Tick, f}; }
Event Next(int f) { return {Op::Next, f}; }
Event End(int f) { return {Op::End, f}; }
Event ToManual(int f) { return {Op::Manual, f}; }
Event ToPress(int f) { return {Op::PressMode, f}; }
Event KeyDown(ManualKey k, int f) { return {Op::KeyDown, f, k}; }
Event KeyUp(ManualKey k, int f) { return {Op::KeyUp, f, k}; }
Event Focus(StampingButton b) { return {Op::Focus, -1, ManualKey::None, b}; }

std::string Joined(const Lines& list)
{
    return list.join(", ").toStdString();
}

// The session as the window drives it: Apply enabled, the limits of 800 and
// 3000 ms at 25 fps. The focus follows what the session asks for.
struct Rig {
    Rig(Lines start, int row, bool limit, bool immediate = true)
    {
        sheet.lines = sheet.committed = start;
        sheet.selected = row;
        session.SetPlayingProbe([this] { return playing; });
        session.SetFocusProbe([this] { return focus; });
        session.SetLimitEnabled(limit);
        session.SetImmediate(immediate);
        session.CalculateFrames(25, 800, 3000);
        QObject::connect(&session, &CaptioningSession::ButtonsChanged, [this](StampingButtons b) { shown = b; });
        QObject::connect(&session, &CaptioningSession::FocusButton, [this](StampingButton b) {
            focus = b;
            focusLog << (b == StampingButton::Apply ? "Apply" : b == StampingButton::Next ? "Next" : "End");
        });
        QObject::connect(&session, &CaptioningSession::PreviewShown, [this](const QByteArray& t) { previews << t; });
        QObject::connect(&session, &CaptioningSession::PreviewCleared, [this] { previews << "-"; });
        QObject::connect(&session, &CaptioningSession::ScrollTo, [this](int row) { scrolled << row; });
        QObject::connect(&session, &CaptioningSession::CaptionOpenChanged, [this](bool open) { opened << open; });
        QObject::connect(&session, &CaptioningSession::ModeChanged, [this](bool manual) { modes << manual; });
        session.SetApplyEnabled(true);
    }

    void Run(const std::vector<Event>& events)
    {
        for (const Event& e : events) {
            if (e.frame >= 0)
                session.FrameTick(e.frame);
            switch (e.op) {
            case Op::Play:
            case Op::Pause:
                playing = e.op == Op::Play;
                session.PlaybackStateChanged(playing);
                break;
            case Op::Press: session.ButtonDown(); break;
            case Op::Release: session.ButtonUp(); break;
            case Op::Tick: session.LimitTick(); break;
            case Op::Next: session.NextClicked(); break;
            case Op::End: session.EndClicked(); break;
            case Op::Manual: session.ManualClicked(); break;
            case Op::PressMode: session.PressClicked(); break;
            case Op::KeyDown: session.KeyDown(e.key); break;
            case Op::KeyUp: session.KeyUp(e.key); break;
            case Op::Focus: focus = e.button; break;
            }
        }
    }

    FakeSheet sheet;
    CaptioningSession session{&sheet};
    bool playing = false;
    StampingButton focus = StampingButton::None;
    StampingButtons shown;
    Lines focusLog; // FocusButton by name
    Lines previews; // the texts shown, "-" for each clearing
    QList<int> scrolled;
    QList<bool> opened;
    QList<bool> modes;
};

const Lines kThree{"{}{}One", "{}{}Two|lines", "{}{}Three"};
constexpr StampingButtons kApplyOnly{true, false, false};
constexpr StampingButtons kNextAndEnd{false, true, true};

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
        QList<bool> opened;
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
        ASSERT_EQ(rig.session.mMinFrames, 20);
        ASSERT_EQ(rig.session.mMaxFrames, 75);
        rig.Run(r.events);
        EXPECT_EQ(Joined(rig.sheet.lines), Joined(r.lines));
        EXPECT_EQ(rig.sheet.selected, r.selected);
        EXPECT_EQ(rig.session.mCaptionOpen, r.open);
        EXPECT_EQ(rig.session.mReleasePending, r.pending);
        EXPECT_EQ(rig.session.LimitTimer()->isActive(), r.timing);
        EXPECT_EQ(Joined(rig.focusLog), Joined(r.focus));
        EXPECT_EQ(rig.sheet.steps, r.steps);
        EXPECT_EQ(rig.shown, kApplyOnly);
    }

    // The tick count stops at its largest instead of wrapping to "no tick yet".
    Rig rig({"{}{}One"}, 0, true);
    rig.Run({Play, Press(100)});
    rig.session.mLimitTicks = 32766;
    rig.Run({Tick(101), Tick(102), Pause, Play});
    EXPECT_EQ(rig.session.mLimitTicks, 32767);
    EXPECT_TRUE(rig.session.LimitTimer()->isActive());
}

TEST(CaptioningSessionTest, ManualModeStartsNextAndEnds)
{
    using K = ManualKey;
    struct Row {
        const char* name;
        bool immediate, limit;
        std::vector<Event> events;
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
        EXPECT_EQ(rig.modes, QList<bool>(rig.session.mManualMode ? 1 : 0, true));
    }
}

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
        EXPECT_EQ(rig.shown, kApplyOnly);
    }
}

TEST(CaptioningSessionTest, TheFocusStaysOnTheStampingButtons)
{
    using B = StampingButton;
    struct Row {
        const char* name;
        std::vector<Event> events;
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
        QByteArray next; // the caption after the one held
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
        EXPECT_EQ(rig.shown, kApplyOnly);
    }
}

TEST(CaptioningSessionTest, ASecondReleaseActsOnTheSelectedCaption)
{
    const Lines start{"{}{}a", "{}{}b", "{40}{}c", "{50}{60}d", "{}{}e"};
    struct Row {
        const char* name;
        bool limit;
        int row;
        std::vector<Event> events;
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
