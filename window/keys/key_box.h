// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Text1, the key box: a one-line text box that reports every key going down in it once, a
// letter key as its Latin letter whatever the keyboard layout.
#pragma once

#include <QLineEdit>
#include <cstdint>

#include "window/keys/keymap_cache.h"

class QKeyEvent;

namespace window {

class KeymapWatch;

class KeyBox final : public QLineEdit {
    Q_OBJECT

public:
    explicit KeyBox(QWidget* parent = nullptr);

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    // Where the keyboard's keymap is read from: the X server's or the Wayland
    // compositor's, by default.
    void setKeymapSource(KeymapCache::Source source);
    // Whether the box keeps Tab for itself rather than moving the focus on.
    void setKeepsTab(bool keep) { keepsTab_ = keep; }

signals:
    // A key went down, as translateKey gives it.
    void keyDown(std::int16_t keyCode, std::int16_t shift);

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
    bool keepsTab_ = false;
};

}  // namespace window
