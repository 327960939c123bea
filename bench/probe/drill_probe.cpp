#include "drill_probe.h"

#include <QString>
#include <QWidget>
#include <cstdio>

#include "judged_key_filter.h"
#include "main_window.h"

namespace {

constexpr int kQuietMs = 300;
constexpr int kStartPollMs = 20;

std::int64_t nanoseconds(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

void report(const char* line) {
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace

DrillProbe::DrillProbe(const window::MainWindow& window) : window_(window) {
    filter_ = std::make_unique<JudgedKeyFilter>(
        window_.findChild<QWidget*>(QStringLiteral("Text1")), [this] { afterKey(); });
    quiet_.setSingleShot(true);
    quiet_.setInterval(kQuietMs);
    QObject::connect(&quiet_, &QTimer::timeout, [this] { reportBurst(); });
    // Slow, and only until the first prompt is drawn, so that it costs the drill nothing.
    startPoll_.setInterval(kStartPollMs);
    QObject::connect(&startPoll_, &QTimer::timeout, [this] { reportExpected(); });
    startPoll_.start();
}

DrillProbe::~DrillProbe() = default;

void DrillProbe::afterKey() {
    // steady_clock is CLOCK_MONOTONIC, the clock the driver stamps its key events with.
    const auto now = std::chrono::steady_clock::now();
    const auto& session = window_.session();
    const std::int64_t counts = std::int64_t{session.correctCount} + session.wrongCount;
    if (keys_ == 0) {
        first_ = now;
        countsAtFirst_ = counts - 1;
    }
    last_ = now;
    ++keys_;
    // A correct key or Esc drew a new prompt, whose key may be the same as before.
    if (session.correctCount != correctCount_ || counts - lastCounts_ == 2) {
        expectedKey_ = 0;
        reportExpected();
    }
    correctCount_ = session.correctCount;
    lastCounts_ = counts;
    quiet_.start();
}

void DrillProbe::reportExpected() {
    const int expected = window_.session().expectedKey;
    if (expected == expectedKey_) return;
    expectedKey_ = expected;
    startPoll_.stop();
    char line[64];
    std::snprintf(line, sizeof line, "expected %d", expected);
    report(line);
}

void DrillProbe::reportBurst() {
    const auto& session = window_.session();
    const std::int64_t judged =
        std::int64_t{session.correctCount} + session.wrongCount - countsAtFirst_;
    char line[160];
    std::snprintf(line, sizeof line, "burst keys=%lld judged=%lld first_ns=%lld last_ns=%lld",
                  static_cast<long long>(keys_), static_cast<long long>(judged),
                  static_cast<long long>(nanoseconds(first_)),
                  static_cast<long long>(nanoseconds(last_)));
    report(line);
    keys_ = 0;
}
