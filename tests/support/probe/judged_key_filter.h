// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Test and bench builds only: sees every key the key box judges, right after it was judged.
#pragma once

#include <QObject>
#include <functional>

class JudgedKeyFilter final : public QObject {
public:
    using AfterKey = std::function<void()>;
    // Watches the application's events for key presses that reach keyBox.
    JudgedKeyFilter(QObject* keyBox, AfterKey afterKey);
    ~JudgedKeyFilter() override;
    JudgedKeyFilter(const JudgedKeyFilter&) = delete;
    JudgedKeyFilter& operator=(const JudgedKeyFilter&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QObject* keyBox_;
    AfterKey afterKey_;
    bool delivering_ = false;
};
