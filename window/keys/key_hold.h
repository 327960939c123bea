// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Holds back the keys typed into one window while it is told to, from a drill's Start to
// its first tick.
#pragma once

#include <QObject>

class QWidget;

namespace window {

class KeyHold final : public QObject {
public:
    explicit KeyHold(QWidget* window);

    // From now on every key going to a control of the window is dropped: none reaches a
    // button, the list or the key box. Boxes and popups of their own keep theirs.
    void hold();
    void release();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    bool holding_ = false;
};

}  // namespace window
