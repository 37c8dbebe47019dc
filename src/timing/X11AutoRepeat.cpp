/*
 * Talks XKB to the X server over the connection Qt already holds. Each request here waits for its
 * reply, whose memory belongs to the caller and is freed once the needed fields are copied out.
 * Without an X11 connection or a reply, the functions report false or nullopt.
 */
#include "timing/X11AutoRepeat.h"

#include <QGuiApplication>
#include <cstdlib>
#include <xcb/xcb.h>
// xkb.h names a field "explicit", a C++ keyword.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

namespace {

xcb_connection_t* QtConnection()
{
    // Null while there is no application object, and on a platform plugin other than X11, such as
    // Wayland.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

} // namespace

bool EnableDetectableAutoRepeat()
{
    xcb_connection_t* connection = QtConnection();
    if (!connection)
        return false;
    // Qt has set up XKB on its connection already; asking again is harmless
    // and keeps this correct on its own.
    xcb_xkb_use_extension_reply_t* use = xcb_xkb_use_extension_reply(
        connection, xcb_xkb_use_extension(connection, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION), nullptr);
    const bool supported = use && use->supported;
    std::free(use);
    if (!supported)
        return false;
    constexpr uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    // The flag is passed twice, as the mask of bits to change and as their new value, so other
    // per-client flags stay as they are.
    xcb_xkb_per_client_flags_reply_t* reply = xcb_xkb_per_client_flags_reply(
        connection, xcb_xkb_per_client_flags(connection, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0), nullptr);
    // The reply carries the flags as they stand after the request, so this reports what took
    // effect rather than what was asked.
    const bool on = reply && (reply->supported & flag) && (reply->value & flag);
    std::free(reply);
    return on;
}

std::optional<AutoRepeatTiming> ServerAutoRepeatTiming()
{
    xcb_connection_t* connection = QtConnection();
    if (!connection)
        return std::nullopt;
    xcb_xkb_get_controls_reply_t* reply =
        xcb_xkb_get_controls_reply(connection, xcb_xkb_get_controls(connection, XCB_XKB_ID_USE_CORE_KBD), nullptr);
    if (!reply)
        return std::nullopt;
    const AutoRepeatTiming timing{reply->repeatDelay, reply->repeatInterval,
                                  (reply->enabledControls & XCB_XKB_BOOL_CTRL_REPEAT_KEYS) != 0};
    std::free(reply);
    return timing;
}
