// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Test and bench builds only: reports on stdout what a driver outside the process cannot
// read off the screen. One line each:
//   platform NAME RATIO the window system Qt runs on and the window's device pixel ratio,
//                       when the window shows
//   rect NAME X Y W H   where a control lies in the window, in the window's device pixels
//   face NAME missing=N FAMILY[,FAMILY...]   the faces that draw a control's text (a
//                       list box's items), in order, and how many of its characters none
//                       has; when the window shows
//   pixmap Image3 W H   the size of the first prompt's picture as the box holds it
//   expected N          the key the drill expects, whenever it changes
//   focus NAME          the control with the keyboard focus, whenever it changes
//   modal TITLE         a modal box opened ("modal closed" when it closes)
//   shows LabelN=TEXT   the live counters Label1 and Label2, whenever they change
//   burst keys=.. judged=.. first_ns=.. last_ns=..   after each burst of keys
//   LabelN=TEXT, ended yes|no   when the program ends
// With CANGJIE_PROBE_QUIET=1 nothing is polled (focus, modal and shows lines are left out), so
// that the probe costs a running drill nothing between keys.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>

class JudgedKeyFilter;

namespace drill {
struct DrillSession;
}
namespace window {
class MainWindow;
}

class DrillProbe final : public QObject {
public:
    DrillProbe(const window::MainWindow& window, const drill::DrillSession& session);
    ~DrillProbe() override;
    DrillProbe(const DrillProbe&) = delete;
    DrillProbe& operator=(const DrillProbe&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void look();
    void reportFocus(const QWidget* focused);
    void afterKey();
    void reportExpected();
    void reportRects();
    void reportFaces();
    void reportBurst();

    const window::MainWindow& window_;
    const drill::DrillSession& session_;
    std::unique_ptr<JudgedKeyFilter> filter_;
    QTimer poll_;   // focus and open box
    QTimer quiet_;  // a burst is over once no key came for a while
    int expectedKey_ = 0;
    bool pictureReported_ = false;
    QString focus_;
    QString modal_;
    std::array<QString, 2> counters_;  // Label1 and Label2 as last reported
    std::int64_t keys_ = 0;
    std::int64_t countsAtFirst_ = 0;
    std::int64_t lastCounts_ = 0;
    std::int32_t correctCount_ = 0;
    std::chrono::steady_clock::time_point first_;
    std::chrono::steady_clock::time_point last_;
};
