// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Text1, the key box: a one-line text box that has the keyboard during a drill and takes no
// text of its own. Its keys are judged on their way to it (key_route.h); whatever the form
// lets go on passes it by.
#pragma once

#include <QLineEdit>

namespace window {

class KeyBox final : public QLineEdit {
public:
    explicit KeyBox(QWidget* parent = nullptr);

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};

}  // namespace window
