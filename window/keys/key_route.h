// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The way of every key typed into the window or one of its boxes: named once (a letter key as
// its Latin letter whatever the layout, a held key's repeats told apart) and handed to the
// form before any widget sees it. The form's answer says whether the widget still gets it.
#pragma once

#include <QObject>
#include <functional>
#include <optional>

#include "form/drill_form.h"
#include "form/form_controls.h"
#include "form/key_press.h"
#include "window/keys/keymap_cache.h"

class QKeyEvent;
class QWidget;

namespace window {

class KeymapWatch;

class KeyRoute final : public QObject {
public:
    // The control of the window a widget is, if it is one that takes the focus.
    using ControlOf = std::function<std::optional<form::ControlId>(const QObject*)>;

    // Watches every key of the application from now on, for as long as `window` lives.
    KeyRoute(QWidget* window, form::DrillForm& form, ControlOf controlOf);
    ~KeyRoute() override;
    KeyRoute(const KeyRoute&) = delete;
    KeyRoute& operator=(const KeyRoute&) = delete;

    // Where the keyboard's keymap is read from: the X server's or the Wayland compositor's,
    // by default.
    void setKeymapSource(KeymapCache::Source source);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Place { Elsewhere, Control, Box };
    Place placeOf(const QObject* watched, std::optional<form::ControlId>& control) const;
    // The key went down again only because it is held.
    bool isRepeat(const QKeyEvent& press) const;
    bool handle(QKeyEvent& key, Place place, std::optional<form::ControlId> control);

    // The last key that came up, by its native scan code and the window system's time.
    struct Release {
        quint32 keycode = 0;
        quint64 time = 0;
        friend bool operator==(const Release&, const Release&) = default;
    };

    QWidget* window_;
    form::DrillForm& form_;
    ControlOf controlOf_;
    KeymapWatch* watch_;  // a child
    KeymapCache keymap_;
    Release lastRelease_;
};

}  // namespace window
