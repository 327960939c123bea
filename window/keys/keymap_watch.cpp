// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/keys/keymap_watch.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include "window/keys/wayland_keymap.h"
#include "window/keys/x11_keymap.h"

namespace window {

// On Wayland no keymap event reaches this object, so becoming the active application stands in for
// one; the early return leaves xkbFirstEvent_ at -1, so the destructor removes no filter.
KeymapWatch::KeymapWatch(QObject* parent) : QObject(parent) {
    if (onWayland()) {
        wayland_ = std::make_unique<WaylandKeymap>();
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) {
                    if (state == Qt::ApplicationActive) emit changed();
                });
        return;
    }
    xkbFirstEvent_ = x11XkbFirstEvent();
    // The filter is installed only where XKB events exist; off both X and Wayland no hook is set
    // and changed() never fires.
    if (xkbFirstEvent_ >= 0) QCoreApplication::instance()->installNativeEventFilter(this);
}

KeymapWatch::~KeymapWatch() {
    // Only a watch that installed the filter removes it, and only while an application object
    // still exists.
    if (xkbFirstEvent_ >= 0 && QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
}

std::optional<KeymapLetters> KeymapWatch::read() {
    // wayland_ is set only on Wayland; every other platform goes to the X reader, which gives
    // nothing without an X connection.
    if (wayland_) return wayland_->read();
    return readX11Keymap();
}

bool KeymapWatch::nativeEventFilter(const QByteArray& eventType, void* message,
                                    qintptr* /*result*/) {
    if (isX11KeymapNotice(eventType, message, xkbFirstEvent_)) emit changed();
    return false;  // Qt reads the new keymap too
}

}  // namespace window
