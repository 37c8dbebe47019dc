/*
 * Adds the X server's key map to Qt's auto-repeat mark: a release the server contradicts is a
 * repeat, and its scan code is kept until the matching press arrives.
 */
#include "timing/KeyRepeat.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <cstdlib>
#include <xcb/xcb.h>

bool KeyHeldOnServer(unsigned nativeScanCode)
{
    // The key map has 256 bits, so a larger code would index past its 32 bytes.
    if (nativeScanCode == 0 || nativeScanCode > 255)
        return false;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return false;
    xcb_connection_t* connection = x11->connection();
    xcb_query_keymap_reply_t* reply = xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr);
    // One bit per keycode: 52 is byte 6, bit 4. No reply counts as not down.
    const bool down = reply && (reply->keys[nativeScanCode / 8] & (1u << (nativeScanCode % 8)));
    std::free(reply);
    return down;
}

bool KeyRepeat::IsRepeat(const QKeyEvent* event)
{
    if (event->isAutoRepeat())
        return true;
    const unsigned code = event->nativeScanCode();
    if (event->type() == QEvent::KeyRelease) {
        if (KeyHeldOnServer(code)) {
            mRepeatingScanCode = code;
            return true;
        }
        mRepeatingScanCode = 0;
        return false;
    }
    if (code != 0 && code == mRepeatingScanCode) {
        // One release excuses one press; the next needs its own.
        mRepeatingScanCode = 0;
        return true;
    }
    return false;
}
