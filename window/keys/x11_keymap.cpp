// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/keys/x11_keymap.h"

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>
#include <QGuiApplication>

#include "window/keys/xkb_keymaps.h"

// The XKB protocol header names a structure field "explicit", a C++ keyword: renamed while
// the header is read.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wkeyword-macro"
#endif
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

namespace window {
namespace {

// Qt's own X connection, or null without a Qt GUI application or when Qt offers no X11 native
// interface.
xcb_connection_t* x11Connection() {
    auto* const app = qGuiApp;
    if (app == nullptr) return nullptr;
    auto* const x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

}  // namespace

std::optional<KeymapLetters> readX11Keymap() {
    xcb_connection_t* const connection = x11Connection();
    if (connection == nullptr) return std::nullopt;
    // XKB has to be set up on the connection before a device id or keymap can be asked for; a
    // server without a usable XKB version gives nothing.
    if (xkb_x11_setup_xkb_extension(
            connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
            XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr) == 0) {
        return std::nullopt;
    }
    // -1 means the server names no core keyboard.
    const std::int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
    if (device == -1) return std::nullopt;
    // The context reads no layout files, so the whole keymap comes from the server.
    const XkbContext context = newXkbContext();
    if (!context) return std::nullopt;
    const XkbKeymap keymap(xkb_x11_keymap_new_from_device(context.get(), connection, device,
                                                          XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (!keymap) return std::nullopt;
    // keymapLettersOf copies what it needs before the keymap and context handles release them at
    // scope end.
    return keymapLettersOf(keymap.get());
}

int x11XkbFirstEvent() {
    xcb_connection_t* const connection = x11Connection();
    if (connection == nullptr) return -1;
    // present is 0 where the server lacks XKB; first_event is the one event number all XKB event
    // kinds share.
    const xcb_query_extension_reply_t* const xkb = xcb_get_extension_data(connection, &xcb_xkb_id);
    if (xkb == nullptr || xkb->present == 0) return -1;
    return xkb->first_event;
}

bool isX11KeymapNotice(const QByteArray& eventType, const void* message, int xkbFirstEvent) {
    // Only XCB events carry this type name; any other native event type is passed over.
    if (xkbFirstEvent < 0 || eventType != "xcb_generic_event_t") return false;
    const auto* const event = static_cast<const xcb_generic_event_t*>(message);
    // The mask drops the top bit that marks an event sent by another client, so such events match
    // too: with first event 85, a response_type of 213 (85 + 128) still counts.
    if ((event->response_type & 0x7f) != xkbFirstEvent) return false;
    // Every XKB event starts like this one: its kind is in the second byte.
    const auto* const xkbEvent = static_cast<const xcb_xkb_new_keyboard_notify_event_t*>(message);
    // A new keyboard or a changed map both mean a new keymap; any other XKB kind does not.
    return xkbEvent->xkbType == XCB_XKB_NEW_KEYBOARD_NOTIFY ||
           xkbEvent->xkbType == XCB_XKB_MAP_NOTIFY;
}

}  // namespace window
