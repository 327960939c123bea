// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/keys/key_route.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <utility>

#include "window/keys/key_translation.h"
#include "window/keys/keymap_watch.h"

namespace window {

KeyRoute::KeyRoute(QWidget* window, form::DrillForm& form, ControlOf controlOf)
    : QObject(window),
      window_(window),
      form_(form),
      controlOf_(std::move(controlOf)),
      watch_(new KeymapWatch(this)),
      keymap_([watch = watch_] { return watch->read(); }) {
    connect(watch_, &KeymapWatch::changed, this, [this] { keymap_.keymapChanged(); });
    // On the application, so that a key is seen before any widget of the window (and before
    // the shortcut map) can act on it.
    QCoreApplication::instance()->installEventFilter(this);
}

KeyRoute::~KeyRoute() { QCoreApplication::instance()->removeEventFilter(this); }

void KeyRoute::setKeymapSource(KeymapCache::Source source) {
    keymap_ = KeymapCache(std::move(source));
}

KeyRoute::Place KeyRoute::placeOf(const QObject* watched,
                                  std::optional<form::ControlId>& control) const {
    const auto* const widget = qobject_cast<const QWidget*>(watched);
    if (widget == nullptr) return Place::Elsewhere;
    const QWidget* const top = widget->window();
    if (top == window_) {
        // Only the control itself: a key it lets go on reaches the window too, already told.
        control = controlOf_(widget);
        return control ? Place::Control : Place::Elsewhere;
    }
    // A box of the window's own, at the widget the key goes to first.
    const QWidget* const first = QApplication::focusWidget();
    const bool boxOfOurs = top->isModal() && top->parentWidget() == window_;
    if (boxOfOurs && (widget == first || (first == nullptr && widget == top))) return Place::Box;
    return Place::Elsewhere;
}

bool KeyRoute::isRepeat(const QKeyEvent& press) const {
    if (press.isAutoRepeat()) return true;
    // A held key repeats on X as a release and a press stamped with the same time. Qt
    // flags the pair only when the press is already queued as it reads the release, and
    // misses the pairs whose press comes a moment later: the time tells them all. Events
    // a program made up have no native codes, and a virtual keyboard's (wtype's on
    // Wayland) may all carry time 0: those have no time to tell by.
    return press.nativeScanCode() != 0 && press.timestamp() != 0 &&
           lastRelease_ == Release{press.nativeScanCode(), press.timestamp()};
}

bool KeyRoute::handle(QKeyEvent& key, Place place, std::optional<form::ControlId> control) {
    const bool down = key.type() == QEvent::KeyPress;
    const KeyFacts facts{key.key(), key.modifiers(), key.nativeVirtualKey(), key.nativeScanCode(),
                         down && isRepeat(key)};
    if (!down) lastRelease_ = {key.nativeScanCode(), key.timestamp()};
    // Text from an input method comes with no key.
    const auto named = translateKey(facts, keymap_);
    if (!named) return false;
    if (!down && key.isAutoRepeat()) return place == Place::Control;  // part of a repeat
    form::KeyOutcome outcome = form::KeyOutcome::PassedOn;
    if (place == Place::Box) {
        outcome = down ? form_.boxKeyDown(*named) : form_.boxKeyUp(named->code);
    } else {
        outcome = down ? form_.keyDown(*control, *named) : form_.keyUp(*control, named->code);
    }
    if (outcome == form::KeyOutcome::PassedOn) return false;
    key.accept();
    return true;
}

bool KeyRoute::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyboardLayoutChange) {
        keymap_.keymapChanged();
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
    std::optional<form::ControlId> control;
    const Place place = placeOf(watched, control);
    if (place == Place::Elsewhere) return false;
    return handle(*static_cast<QKeyEvent*>(event), place, control);
}

}  // namespace window
