// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Text1, the key box: a one-line text box that reports every key going down in it.
#pragma once

#include <QLineEdit>
#include <cstdint>
#include <functional>

namespace window {

class KeyBox final : public QLineEdit {
public:
    using KeyDownHandler = std::function<void(std::int16_t keyCode, std::int16_t shift)>;
    // True while the box keeps Tab for itself rather than moving the focus on.
    using HoldsKeyboard = std::function<bool()>;

    KeyBox(KeyDownHandler onKeyDown, HoldsKeyboard holdsKeyboard, QWidget* parent);

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    bool event(QEvent* event) override;

private:
    KeyDownHandler onKeyDown_;
    HoldsKeyboard holdsKeyboard_;
};

}  // namespace window
