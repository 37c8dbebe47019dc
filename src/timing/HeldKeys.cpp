#include "timing/HeldKeys.h"

#include "timing/KeyRules.h"

#include <algorithm>

quint64 HeldKeys::Id(const Event& event)
{
    // The scan code names the key itself; a synthesized event has only its Qt key.
    if (event.nativeScanCode != 0)
        return event.nativeScanCode;
    return (quint64(1) << 32) | quint32(event.key);
}

std::vector<HeldKeys::Down>::iterator HeldKeys::Find(const Event& event)
{
    const quint64 id = Id(event);
    return std::find_if(mDown.begin(), mDown.end(), [id](const Down& d) { return d.id == id; });
}

bool HeldKeys::IsDown(const Event& event) const
{
    const quint64 id = Id(event);
    return std::any_of(mDown.begin(), mDown.end(), [id](const Down& d) { return d.id == id; });
}

quint32 HeldKeys::RepeatWindowFor(int delay, int interval, bool enabled)
{
    // A server busy with other clients sends a repeat late, stamped when it is sent.
    constexpr int kLateness = 500;
    return enabled ? quint32(std::max({delay, interval, 0}) + kLateness) : 0;
}

bool HeldKeys::IsRepeatOf(const Event& press, const Down& down) const
{
    // The server's clock is 32 bits of milliseconds and wraps.
    return !mRepeatWindow || quint32(press.timestamp - down.lastPress) <= *mRepeatWindow;
}

HeldKeys::Class HeldKeys::Feed(const Event& event)
{
    const bool byServer = mPressesOnly && event.nativeScanCode != 0;
    auto down = Find(event);
    Class result;
    if (event.press) {
        result.repeat = event.autoRepeat || (byServer && down != mDown.end() && IsRepeatOf(event, *down));
        if (result.repeat && down != mDown.end()) {
            down->lastPress = event.timestamp;
        } else if (!result.repeat) {
            // A press of a key thought down is real here: its release was lost.
            const Down fresh{Id(event), !keys::IsChord(event.modifiers), false, event.timestamp};
            if (down == mDown.end())
                mDown.push_back(fresh);
            else
                *down = fresh;
        }
        return result;
    }
    result.repeat = !byServer && event.autoRepeat;
    if (!result.repeat && down != mDown.end()) {
        result.pressWasPlain = down->plain;
        result.pressedApply = down->pressedApply;
        mDown.erase(down);
    }
    return result;
}

void HeldKeys::MarkPressedApply(const Event& event)
{
    auto down = Find(event);
    if (down != mDown.end())
        down->pressedApply = true;
}
