// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Text1, the key box: a one-line text box that reports every key going down in it once, a
// letter key as its Latin letter whatever the keyboard layout.
#pragma once

#include <QLineEdit>
#include <functional>

#include "form/key_press.h"

#include "window/keys/keymap_cache.h"

class QKeyEvent;

namespace window {

class KeymapWatch;

class KeyBox final : public QLineEdit {
public:
    explicit KeyBox(QWidget* parent = nullptr);

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    // Where the keyboard's keymap is read from: the X server's or the Wayland
    // compositor's, by default.
    void setKeymapSource(KeymapCache::Source source);
    // Who is told of each key going down, as translateKey names it, and says whether the
    // box lets the key go on (Tab moving the focus) or keeps it.
    using Judge = std::function<form::KeyOutcome(const form::KeyPress&)>;
    void setJudge(Judge judge) { judge_ = std::move(judge); }

protected:
    bool event(QEvent* event) override;

private:
    // The key went down again only because it is held.
    bool isRepeat(const QKeyEvent& press) const;

    // The last key that came up, by its native scan code and the window system's time.
    struct Release {
        quint32 keycode = 0;
        quint64 time = 0;
        friend bool operator==(const Release&, const Release&) = default;
    };

    KeymapWatch* watch_;  // a child
    KeymapCache keymap_;
    Release lastRelease_;
    Judge judge_;
};

}  // namespace window
