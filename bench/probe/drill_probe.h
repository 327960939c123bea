// Bench builds only: tells the bench driver on stdout the key the drill expects, and after
// each burst of keys how many the key box judged and when the first and the last were done.
#pragma once

#include <QTimer>
#include <chrono>
#include <cstdint>
#include <memory>

class JudgedKeyFilter;

namespace window {
class MainWindow;
}

class DrillProbe {
public:
    explicit DrillProbe(const window::MainWindow& window);
    ~DrillProbe();
    DrillProbe(const DrillProbe&) = delete;
    DrillProbe& operator=(const DrillProbe&) = delete;

private:
    void afterKey();
    void reportExpected();
    void reportBurst();

    const window::MainWindow& window_;
    std::unique_ptr<JudgedKeyFilter> filter_;
    QTimer quiet_;      // a burst is over once no key came for a while
    QTimer startPoll_;  // the first prompt comes from Start, not from a key
    int expectedKey_ = 0;
    std::int64_t keys_ = 0;
    std::int64_t countsAtFirst_ = 0;
    std::int64_t lastCounts_ = 0;
    std::int32_t correctCount_ = 0;
    std::chrono::steady_clock::time_point first_;
    std::chrono::steady_clock::time_point last_;
};
