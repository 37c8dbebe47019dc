/*
 * Keeps the names of the libmpv functions in one macro list and builds from it a struct with a
 * pointer for each. The list takes another macro as X and applies it to each name, so its user
 * decides what happens per function; here that is declaring a pointer. A new function needs just
 * one more line in the list to get its pointer. The pointers start as null and nothing here fills
 * them, so they must be set before a call goes through them.
 */
#pragma once
// The libmpv functions the player calls, resolved from the library loaded at
// run time (MpvLibrary). Only the player's own files include this header: the
// mpv headers give the types and constants, never a link to libmpv.
#include <mpv/client.h>
#include <mpv/render.h>

// Every libmpv function the player uses; MpvLibrary resolves each by name.
#define CUEWRIGHT_MPV_FUNCTIONS(X)                                                                                    \
    X(mpv_create)                                                                                                      \
    X(mpv_initialize)                                                                                                  \
    X(mpv_terminate_destroy)                                                                                           \
    X(mpv_set_option_string)                                                                                           \
    X(mpv_set_property_string)                                                                                         \
    X(mpv_set_property_async)                                                                                          \
    X(mpv_get_property)                                                                                                \
    X(mpv_get_property_async)                                                                                          \
    X(mpv_observe_property)                                                                                            \
    X(mpv_command)                                                                                                     \
    X(mpv_command_ret)                                                                                                 \
    X(mpv_command_async)                                                                                               \
    X(mpv_free_node_contents)                                                                                          \
    X(mpv_wait_event)                                                                                                  \
    X(mpv_set_wakeup_callback)                                                                                         \
    X(mpv_error_string)                                                                                                \
    X(mpv_get_time_us)                                                                                                 \
    X(mpv_render_context_create)                                                                                       \
    X(mpv_render_context_free)                                                                                         \
    X(mpv_render_context_render)                                                                                       \
    X(mpv_render_context_update)                                                                                       \
    X(mpv_render_context_get_info)                                                                                     \
    X(mpv_render_context_set_update_callback)

// One pointer per function, named and typed as libmpv declares it.
struct MpvFunctions {
// The :: makes decltype look up the function declared by the mpv headers and not the member of the
// same name. decltype does not evaluate its operand, so this takes the type without needing the
// function at link time.
#define CUEWRIGHT_MPV_POINTER(name) decltype(&::name) name = nullptr;
    // X(mpv_create), for example, becomes decltype(&::mpv_create) mpv_create = nullptr; and so a
    // pointer to a function that takes nothing and returns an mpv_handle pointer. The semicolon
    // comes from the helper macro, so the list needs no separators.
    CUEWRIGHT_MPV_FUNCTIONS(CUEWRIGHT_MPV_POINTER)
#undef CUEWRIGHT_MPV_POINTER
};
