// Which key presses stamp, the Manual letters by their place, and telling a
// held key's repeats from real presses and releases by the events alone.
#include "timing/HeldKeys.h"
#include "timing/KeyRules.h"

#include <gtest/gtest.h>

namespace {

using keys::ManualKey;

TEST(KeyRulesTest, ModifiersChordsAndNavigationDoNotPressApply)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool presses;
    } const cases[] = {
        {Qt::Key_Space, Qt::NoModifier, true},
        {Qt::Key_A, Qt::NoModifier, true},
        {Qt::Key_A, Qt::ShiftModifier, true}, // a capital letter is still a key of its own
        {Qt::Key_Return, Qt::KeypadModifier, true},
        {Qt::Key_Escape, Qt::NoModifier, true},
        {Qt::Key_Space, Qt::MetaModifier, true},
        {Qt::Key_Space, Qt::GroupSwitchModifier, true}, // AltGr held types a character
        {Qt::Key_Shift, Qt::ShiftModifier, false},
        {Qt::Key_Control, Qt::ControlModifier, false},
        {Qt::Key_Alt, Qt::AltModifier, false},
        {Qt::Key_AltGr, Qt::NoModifier, false},
        {Qt::Key_Meta, Qt::MetaModifier, false},
        {Qt::Key_Super_L, Qt::NoModifier, false},
        {Qt::Key_Super_R, Qt::NoModifier, false},
        {Qt::Key_Hyper_L, Qt::NoModifier, false},
        {Qt::Key_Mode_switch, Qt::NoModifier, false},
        {Qt::Key_CapsLock, Qt::NoModifier, false},
        {Qt::Key_NumLock, Qt::NoModifier, false},
        {Qt::Key_S, Qt::ControlModifier, false},
        {Qt::Key_Space, Qt::AltModifier, false},
        {Qt::Key_Space, Qt::ControlModifier | Qt::ShiftModifier, false},
        {Qt::Key_Tab, Qt::NoModifier, false},
        {Qt::Key_Backtab, Qt::ShiftModifier, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keys::PressesApply(c.key, c.modifiers), c.presses)
            << std::hex << "key 0x" << c.key << " modifiers 0x" << c.modifiers.toInt();
}

TEST(KeyRulesTest, ManualLettersActByTheirPlaceWhereTheScanCodeIsKnown)
{
    struct Case {
        bool xkb;
        quint32 scanCode;
        int key;
        Qt::KeyboardModifiers modifiers;
        ManualKey action;
    } const cases[] = {
        // US layout on X11: place and letter agree.
        {true, 52, Qt::Key_Z, Qt::NoModifier, ManualKey::Play},
        {true, 53, Qt::Key_X, Qt::NoModifier, ManualKey::Pause},
        {true, 54, Qt::Key_C, Qt::NoModifier, ManualKey::Stop},
        {true, 56, Qt::Key_B, Qt::NoModifier, ManualKey::Begin},
        {true, 57, Qt::Key_N, Qt::NoModifier, ManualKey::Next},
        {true, 58, Qt::Key_M, Qt::NoModifier, ManualKey::End},
        {true, 56, Qt::Key_B, Qt::ShiftModifier, ManualKey::Begin},
        // Russian layout: the keys give Cyrillic letters (и, т, ь).
        {true, 56, 0x418, Qt::NoModifier, ManualKey::Begin},
        {true, 57, 0x422, Qt::NoModifier, ManualKey::Next},
        {true, 58, 0x42c, Qt::NoModifier, ManualKey::End},
        // A layout with B elsewhere: the letter B at another place is not B's key.
        {true, 55, Qt::Key_B, Qt::NoModifier, ManualKey::None},
        {true, 65, Qt::Key_Space, Qt::NoModifier, ManualKey::None},
        // Ctrl or Alt: a menu shortcut, not a Manual key.
        {true, 56, Qt::Key_B, Qt::ControlModifier, ManualKey::None},
        {true, 52, Qt::Key_Z, Qt::AltModifier, ManualKey::None},
        // No scan code (a synthesized event), or scan codes of another kind: by the letter.
        {true, 0, Qt::Key_B, Qt::NoModifier, ManualKey::Begin},
        {true, 0, Qt::Key_N, Qt::ControlModifier, ManualKey::None},
        {false, 48, Qt::Key_B, Qt::NoModifier, ManualKey::Begin},
        {false, 56, Qt::Key_A, Qt::NoModifier, ManualKey::None},
        {false, 0, Qt::Key_C, Qt::NoModifier, ManualKey::Stop},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keys::ManualKeyOf(c.xkb, c.scanCode, c.key, c.modifiers), c.action)
            << "scan code " << c.scanCode << std::hex << " key 0x" << c.key;
}

// One key event fed to HeldKeys and what it must be taken for.
struct Step {
    bool press;
    quint32 scanCode;
    int key;
    Qt::KeyboardModifiers modifiers;
    bool autoRepeat;
    bool repeat;
    bool markApply; // the press pressed Apply
    bool pressWasPlain;
    bool pressedApply;
    quint64 time = 0; // the server's time of the event
};

void Feed(HeldKeys& held, const char* name, std::initializer_list<Step> steps)
{
    int i = 0;
    for (const Step& s : steps) {
        const HeldKeys::Event event{s.press, s.scanCode, s.key, s.modifiers, s.autoRepeat, s.time};
        const HeldKeys::Class c = held.Feed(event);
        EXPECT_EQ(c.repeat, s.repeat) << name << ", step " << i;
        if (!s.press && !c.repeat) {
            EXPECT_EQ(c.pressWasPlain, s.pressWasPlain) << name << ", step " << i;
            EXPECT_EQ(c.pressedApply, s.pressedApply) << name << ", step " << i;
        }
        if (s.markApply)
            held.MarkPressedApply(event);
        ++i;
    }
}

constexpr quint32 kSpace = 65, kCtrl = 37, kS = 39;
constexpr auto kNone = Qt::NoModifier;
constexpr auto kCtrlHeld = Qt::ControlModifier;

TEST(HeldKeysTest, WithPressesOnlyAPressOfAKeyDownIsARepeatAndEveryReleaseIsReal)
{
    HeldKeys held;
    held.SetPressesOnly(true);
    Feed(held, "held Space", {
        {true, kSpace, Qt::Key_Space, kNone, false, false, true, false, false},
        {true, kSpace, Qt::Key_Space, kNone, false, true, false, false, false},
        {true, kSpace, Qt::Key_Space, kNone, false, true, false, false, false},
        {false, kSpace, Qt::Key_Space, kNone, false, false, false, true, true},
        // Let go and pressed again, however late the events are handled.
        {true, kSpace, Qt::Key_Space, kNone, false, false, true, false, false},
        {false, kSpace, Qt::Key_Space, kNone, false, false, false, true, true},
    });
    Feed(held, "Ctrl down, S down, Ctrl up, S up", {
        {true, kCtrl, Qt::Key_Control, kCtrlHeld, false, false, false, false, false},
        {true, kS, Qt::Key_S, kCtrlHeld, false, false, false, false, false},
        {false, kCtrl, Qt::Key_Control, kCtrlHeld, false, false, false, false, false},
        {false, kS, Qt::Key_S, kNone, false, false, false, false, false},
    });
    Feed(held, "Space pressed alone, let go with Ctrl held", {
        {true, kSpace, Qt::Key_Space, kNone, false, false, true, false, false},
        {true, kCtrl, Qt::Key_Control, kCtrlHeld, false, false, false, false, false},
        {false, kSpace, Qt::Key_Space, kCtrlHeld, false, false, false, true, true},
        {false, kCtrl, Qt::Key_Control, kCtrlHeld, false, false, false, false, false},
    });
    Feed(held, "a release whose press was not seen", {
        {false, kSpace, Qt::Key_Space, kNone, false, false, false, false, false},
    });
    // Synthesized events carry no scan code: Qt's mark decides.
    Feed(held, "synthesized repeat pairs", {
        {true, 0, Qt::Key_Space, kNone, false, false, true, false, false},
        {false, 0, Qt::Key_Space, kNone, true, true, false, false, false},
        {true, 0, Qt::Key_Space, kNone, true, true, false, false, false},
        {false, 0, Qt::Key_Space, kNone, false, false, false, true, true},
    });
}

// A press of a key thought down is a repeat only within the server's repeat
// window of that key's press or last repeat; later, its release was lost (a
// dialog closed on the press, and the release went to no window of the
// program) and the press is real.
TEST(HeldKeysTest, WithPressesOnlyAPressLaterThanTheRepeatWindowIsReal)
{
    EXPECT_EQ(HeldKeys::RepeatWindowFor(660, 40, true), 1160u);
    EXPECT_EQ(HeldKeys::RepeatWindowFor(250, 30, true), 750u);
    EXPECT_EQ(HeldKeys::RepeatWindowFor(100, 600, true), 1100u);
    EXPECT_EQ(HeldKeys::RepeatWindowFor(660, 40, false), 0u);

    constexpr quint32 kReturn = 36;
    constexpr int R = Qt::Key_Return;
    struct Scenario {
        const char* name;
        quint32 window;
        std::initializer_list<Step> steps;
    } const scenarios[] = {
        {"held: repeats after the delay, then at the interval", 1160, {
             {true, kReturn, R, kNone, false, false, true, false, false, 1000},
             {true, kReturn, R, kNone, false, true, false, false, false, 1660},
             {true, kReturn, R, kNone, false, true, false, false, false, 1700},
             {true, kReturn, R, kNone, false, true, false, false, false, 2850}, // late, within the margin
             {false, kReturn, R, kNone, false, false, false, true, true, 3000},
         }},
        {"the release lost, pressed again later", 1160, {
             {true, kReturn, R, kNone, false, false, true, false, false, 1000},
             {true, kReturn, R, kNone, false, false, false, false, false, 4000},
             {true, kReturn, R, kNone, false, true, false, false, false, 4660},
             {false, kReturn, R, kNone, false, false, false, true, false, 4700},
         }},
        {"after repeats, the window counts from the last one", 1160, {
             {true, kReturn, R, kNone, false, false, false, false, false, 1000},
             {true, kReturn, R, kNone, false, true, false, false, false, 1660},
             {true, kReturn, R, kNone, false, true, false, false, false, 2800},
             {true, kReturn, R, kNone, false, false, false, false, false, 3961},
         }},
        {"the server's clock wraps", 1160, {
             {true, kReturn, R, kNone, false, false, false, false, false, 0xFFFFFF00u},
             {true, kReturn, R, kNone, false, true, false, false, false, 0x100u},
             {true, kReturn, R, kNone, false, false, false, false, false, 0x100u + 1161},
         }},
        {"keys do not repeat", 0, {
             {true, kReturn, R, kNone, false, false, false, false, false, 1000},
             {true, kReturn, R, kNone, false, false, false, false, false, 1040},
         }},
    };
    for (const Scenario& sc : scenarios) {
        HeldKeys held;
        held.SetPressesOnly(true);
        held.SetRepeatWindow(sc.window);
        Feed(held, sc.name, sc.steps);
    }
}

TEST(HeldKeysTest, ALostReleaseEatsNoLaterPress)
{
    HeldKeys held;
    held.SetPressesOnly(true);
    const HeldKeys::Event press{true, kSpace, Qt::Key_Space, kNone, false};
    EXPECT_FALSE(held.Feed(press).repeat);
    held.MarkPressedApply(press);
    held.Forget(); // the program lost the keyboard; the release went to another program
    EXPECT_FALSE(held.IsDown(press));
    const HeldKeys::Class again = held.Feed(press);
    EXPECT_FALSE(again.repeat);
    const HeldKeys::Class release = held.Feed({false, kSpace, Qt::Key_Space, kNone, false});
    EXPECT_FALSE(release.repeat);
    EXPECT_FALSE(release.pressedApply) << "the press after the loss did not press Apply";
}

TEST(HeldKeysTest, WithoutPressesOnlyQtsMarkTellsTheRepeatPairs)
{
    HeldKeys held;
    Feed(held, "held Space as release-and-press pairs", {
        {true, kSpace, Qt::Key_Space, kNone, false, false, true, false, false},
        {false, kSpace, Qt::Key_Space, kNone, true, true, false, false, false},
        {true, kSpace, Qt::Key_Space, kNone, true, true, false, false, false},
        {false, kSpace, Qt::Key_Space, kNone, false, false, false, true, true},
    });
    // A release never seen: the next real press is real and starts afresh.
    Feed(held, "a press after a lost release", {
        {true, kSpace, Qt::Key_Space, kNone, false, false, true, false, false},
        {true, kSpace, Qt::Key_Space, kCtrlHeld, false, false, false, false, false},
        {false, kSpace, Qt::Key_Space, kNone, false, false, false, false, false},
    });
}

} // namespace
