// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/probe/drill_probe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGlyphRun>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRawFont>
#include <QStringList>
#include <QTextLayout>
#include <cstdio>

#include "drill/drill_session.h"
#include "layout/form1_names.h"
#include "tests/support/probe/judged_key_filter.h"
#include "window/main_window.h"

namespace {

constexpr int kPollMs = 10;
constexpr int kQuietMs = 300;
// The controls a driver clicks, types into or watches.
constexpr const char* kReportedControls[] = {layout::names::kImage3,   layout::names::kImage1,
                                             layout::names::kCommand1, layout::names::kCommand2,
                                             layout::names::kCombo1,   layout::names::kText1,
                                             layout::names::kLabel3};

void report(const QString& line) {
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

std::int64_t nanoseconds(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

}  // namespace

DrillProbe::DrillProbe(const window::MainWindow& window, const drill::DrillSession& session)
    : window_(window), session_(session) {
    filter_ = std::make_unique<JudgedKeyFilter>(
        window_.findChild<QWidget*>(QLatin1StringView(layout::names::kText1)),
        [this] { afterKey(); });
    // Connected after the window's own handler, so the new prompt's key is already set.
    if (const auto* start =
            window_.findChild<const QPushButton*>(QLatin1StringView(layout::names::kCommand1))) {
        QObject::connect(start, &QPushButton::clicked, this, [this] { reportExpected(); });
    }
    const_cast<window::MainWindow&>(window_).installEventFilter(this);
    quiet_.setSingleShot(true);
    quiet_.setInterval(kQuietMs);
    QObject::connect(&quiet_, &QTimer::timeout, this, [this] { reportBurst(); });
    if (qEnvironmentVariableIntValue("CANGJIE_PROBE_QUIET") == 0) {
        // Every change as it happens: a tick may give the focus back before a poll sees it
        // gone.
        QObject::connect(qApp, &QApplication::focusChanged, this,
                         [this](QWidget*, QWidget* now) { reportFocus(now); });
        poll_.setInterval(kPollMs);
        QObject::connect(&poll_, &QTimer::timeout, this, [this] { look(); });
        poll_.start();
    }
}

DrillProbe::~DrillProbe() {
    for (const char* const labelName : layout::names::kLabels) {
        const QString name = QLatin1StringView(labelName);
        if (const auto* label = window_.findChild<const QLabel*>(name)) {
            report(QStringLiteral("%1=%2").arg(name, label->text()));
        }
    }
    report(QStringLiteral("ended %1").arg(window_.programEnded() ? "yes" : "no"));
}

bool DrillProbe::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::Show) {
        reportRects();
        reportFaces();
    }
    return false;
}

void DrillProbe::reportRects() {
    const qreal ratio = window_.devicePixelRatioF();
    report(QStringLiteral("platform %1 %2").arg(QGuiApplication::platformName()).arg(ratio));
    for (const char* name : kReportedControls) {
        const auto* control = window_.findChild<const QWidget*>(QString::fromLatin1(name));
        if (control == nullptr) continue;
        const QRect rect(control->mapTo(&window_, QPoint(0, 0)), control->size());
        report(QStringLiteral("rect %1 %2 %3 %4 %5")
                   .arg(QString::fromLatin1(name))
                   .arg(qRound(rect.x() * ratio))
                   .arg(qRound(rect.y() * ratio))
                   .arg(qRound(rect.width() * ratio))
                   .arg(qRound(rect.height() * ratio)));
    }
}

// Lays the text out as the control draws it, and names the faces Qt picked for it, font
// fallback included; a glyph 0 is a character no face had.
void DrillProbe::reportFaces() {
    for (const QWidget* const control : window_.findChildren<const QWidget*>()) {
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(control)) text = label->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
            text = button->text();
        }
        if (const auto* frame = qobject_cast<const QGroupBox*>(control)) text = frame->title();
        if (const auto* list = qobject_cast<const QComboBox*>(control)) {
            for (int i = 0; i < list->count(); ++i) text += list->itemText(i);
        }
        if (text.isEmpty() || control->objectName().isEmpty()) continue;
        QTextLayout layout(text, control->font(), const_cast<QWidget*>(control));
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        QStringList families;
        int missing = 0;
        for (const QGlyphRun& run : layout.glyphRuns()) {
            const QString family = run.rawFont().familyName();
            if (!families.contains(family)) families << family;
            missing += static_cast<int>(run.glyphIndexes().count(0));
        }
        report(QStringLiteral("face %1 missing=%2 %3")
                   .arg(control->objectName())
                   .arg(missing)
                   .arg(families.join(QLatin1Char(','))));
    }
}

void DrillProbe::reportFocus(const QWidget* focused) {
    const QString focus = focused != nullptr ? focused->objectName() : QStringLiteral("-");
    if (focus != focus_) {
        focus_ = focus;
        report(QStringLiteral("focus %1").arg(focus.isEmpty() ? QStringLiteral("?") : focus));
    }
}

void DrillProbe::look() {
    reportExpected();
    reportFocus(QApplication::focusWidget());
    const QWidget* const box = QApplication::activeModalWidget();
    const QString modal = box != nullptr ? box->windowTitle() : QString();
    if (modal != modal_) {
        modal_ = modal;
        report(modal.isEmpty() ? QStringLiteral("modal closed") : QStringLiteral("modal ") + modal);
    }
    for (std::size_t i = 0; i < counters_.size(); ++i) {
        const QString name = QLatin1StringView(layout::names::kLabels[i]);
        const auto* const label = window_.findChild<const QLabel*>(name);
        if (label == nullptr || label->text() == counters_[i]) continue;
        counters_[i] = label->text();
        report(QStringLiteral("shows %1=%2").arg(name, counters_[i]));
    }
}

void DrillProbe::afterKey() {
    // steady_clock is CLOCK_MONOTONIC, the clock the bench driver stamps its key events with.
    const auto now = std::chrono::steady_clock::now();
    const std::int64_t counts = std::int64_t{session_.correctCount} + session_.wrongCount;
    if (keys_ == 0) {
        first_ = now;
        countsAtFirst_ = counts - 1;
    }
    last_ = now;
    ++keys_;
    // A correct key or Esc drew a new prompt, whose key may be the same as before: say it
    // again, so that a driver waiting for the next prompt sees one.
    if (session_.correctCount != correctCount_ || counts - lastCounts_ == 2) {
        expectedKey_ = 0;
        reportExpected();
    }
    correctCount_ = session_.correctCount;
    lastCounts_ = counts;
    quiet_.start();
}

void DrillProbe::reportExpected() {
    const int expected = session_.expectedKey;
    if (expected == expectedKey_) return;
    expectedKey_ = expected;
    report(QStringLiteral("expected %1").arg(expected));
    if (pictureReported_ || expected == 0) return;
    const auto* const prompt =
        window_.findChild<const QLabel*>(QLatin1StringView(layout::names::kImage3));
    if (prompt == nullptr || prompt->pixmap().isNull()) return;
    pictureReported_ = true;
    report(QStringLiteral("pixmap %1 %2 %3")
               .arg(QLatin1StringView(layout::names::kImage3))
               .arg(prompt->pixmap().width())
               .arg(prompt->pixmap().height()));
}

void DrillProbe::reportBurst() {
    const std::int64_t judged =
        std::int64_t{session_.correctCount} + session_.wrongCount - countsAtFirst_;
    report(QStringLiteral("burst keys=%1 judged=%2 first_ns=%3 last_ns=%4")
               .arg(keys_)
               .arg(judged)
               .arg(nanoseconds(first_))
               .arg(nanoseconds(last_)));
    keys_ = 0;
}
