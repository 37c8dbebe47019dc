/*
 * Plays scripted events into a CaptioningSession and records what comes back, so a test can
 * compare whole sequences without a window or player. A test builds a Rig from starting lines and
 * passes Run a list of events; each puts its frame on screen, if it has one, and then makes one
 * call on the session or changes the focus. The session writes captions through FakeSheet, which
 * gathers the rows changed per undo step, while its signals fill the Rig's logs. State carries
 * over from one Run to the next.
 */
#pragma once
// The captioning session as the window drives it, without a window: a caption
// sheet that keeps its lines in a list and notes which rows each undo step
// changed, and the events a test plays (the player's state, the frame on
// screen, presses, releases, ticks, the Manual keys and the focus).
#include "timing/CaptioningSession.h"

#include "captions/CaptionLine.h"
#include "timing/CaptionSheet.h"

#include <QList>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace timing {
// GoogleTest finds this by argument-dependent lookup when an assertion on StampingButtons fails,
// so it has to stay in the namespace of that type.
inline void PrintTo(const StampingButtons& b, std::ostream* os)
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

// Caption formatting is passed on to the captions functions, so the lines a test expects follow
// the real format rules and not a copy of them.
class FakeSheet : public timing::CaptionSheet {
public:
    Lines lines;
    int selected = 0;
    Lines committed; // as the last completed stamp left them
    Steps steps;     // the rows each completed stamp changed

    int Count() const override { return int(lines.size()); }
    // A row outside the list, -1 included, gives an empty line rather than an assertion.
    QByteArray Line(int row) const override { return lines.value(row); }
    int SelectedRow() const override { return selected; }
    // Any row outside the list, such as the one after the last caption, becomes -1, meaning no
    // selection.
    void SelectRow(int row) override { selected = row >= 0 && row < Count() ? row : -1; }
    void StampLine(int row, const QByteArray& line) override
    {
        // A bad row fails the test but does not stop it, and the lines stay as they were.
        if (row < 0 || row >= Count())
            ADD_FAILURE() << "stamp of row " << row << " out of range";
        else
            lines[row] = line;
    }
    void EndStamp() override
    {
        // The step is found by comparing with the last commit, not by logging StampLine calls. If
        // row 0 is closed and row 1 opened before one EndStamp, the step is {0, 1}; a row stamped
        // with the text it already had is left out.
        QList<int> changed;
        for (int i = 0; i < Count(); ++i)
            if (lines[i] != committed.value(i))
                changed.append(i);
        // A stamp that changed nothing adds no step, so the size of steps counts real changes.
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

enum class Op { Play, Pause, Press, Release, Tick, Next, End, Manual, PressMode, KeyDown, KeyUp, Focus, PreviewMode, Enable };
// frame >= 0: that frame is on screen before the step.
struct Event {
    Op op;
    int frame = -1;
    ManualKey key = ManualKey::None;
    StampingButton button = StampingButton::None;
};
// These carry frame -1, so the picture stays at the frame of the event before.
const Event Play{Op::Play}, Pause{Op::Pause}, Manual{Op::Manual};
Event Press(int f) { return {Op::Press, f}; }
Event Release(int f) { return {Op::Release, f}; }
Event Tick(int f) { return {Op::Tick, f}; }
Event Next(int f) { return {Op::Next, f}; }
Event End(int f) { return {Op::End, f}; }
Event ToManual(int f) { return {Op::Manual, f}; }
Event ToPress(int f) { return {Op::PressMode, f}; }
Event ToPreview(int f) { return {Op::PreviewMode, f}; }
// The window enables the working controls again (another file opened).
const Event Enable{Op::Enable};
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
    // The lines are copied to committed as well, so the first step holds just the rows that were
    // stamped and not the whole starting list.
    Rig(Lines start, int row, bool limit, bool immediate = true)
    {
        sheet.lines = sheet.committed = start;
        sheet.selected = row;
        // The probes read the members at the moment the session asks, and they capture this, so a
        // Rig has to stay where it was built.
        session.SetPlayingProbe([this] { return playing; });
        session.SetFocusProbe([this] { return focus; });
        session.SetLimitEnabled(limit);
        session.SetImmediate(immediate);
        session.CalculateFrames(25, 800, 3000);
        // Connected before Apply is enabled, so signals sent by that call are logged too; those
        // sent by the setters above are not.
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
            // The frame goes in first, so Press(40) means frame 40 is already showing when
            // ButtonDown runs. Frame 0 counts as a frame.
            if (e.frame >= 0)
                session.FrameTick(e.frame);
            switch (e.op) {
            case Op::Play:
            case Op::Pause:
                // Set before the call, so that the playing probe agrees with the state being
                // announced.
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
            // Plays the user moving the focus: the probe sees it, but focusLog does not, as that
            // holds the session's own requests.
            case Op::Focus: focus = e.button; break;
            case Op::PreviewMode: session.PreviewClicked(); break;
            case Op::Enable: session.SetApplyEnabled(true); break;
            }
        }
    }

    FakeSheet sheet;
    // Declared after sheet, because it takes its address and must be destroyed before it.
    CaptioningSession session{&sheet};
    bool playing = false;
    StampingButton focus = StampingButton::None;
    // The latest button state alone; earlier ones are overwritten.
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

} // namespace
