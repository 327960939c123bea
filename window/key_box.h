// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Text1, the key box: a one-line text box that reports every key going down in it, a letter
// key as its Latin letter whatever the keyboard layout.
#pragma once

#include <QLineEdit>
#include <cstdint>
#include <functional>
#include <memory>

#include "window/layout_letters.h"

class QKeyEvent;

namespace window {

class WaylandKeymap;
class X11KeymapWatch;

class KeyBox final : public QLineEdit {
public:
    using KeyDownHandler = std::function<void(std::int16_t keyCode, std::int16_t shift)>;
    // True while the box keeps Tab for itself rather than moving the focus on.
    using HoldsKeyboard = std::function<bool()>;

    KeyBox(KeyDownHandler onKeyDown, HoldsKeyboard holdsKeyboard, QWidget* parent);
    ~KeyBox() override;
    KeyBox(const KeyBox&) = delete;
    KeyBox& operator=(const KeyBox&) = delete;

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    // Where the keyboard's keymap is read from: the X server's or the Wayland
    // compositor's, by default.
    void setKeymapSource(LayoutLetters::Source source);

protected:
    bool event(QEvent* event) override;

private:
    std::optional<std::int16_t> keyCodeOf(const QKeyEvent& key);

    KeyDownHandler onKeyDown_;
    HoldsKeyboard holdsKeyboard_;
    LayoutLetters letters_;
    std::unique_ptr<X11KeymapWatch> keymapWatch_;
    std::unique_ptr<WaylandKeymap> waylandKeymap_;  // on Wayland only
};

}  // namespace window
