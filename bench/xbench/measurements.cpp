// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/xbench/measurements.h"

#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "layout/form1_names.h"

namespace xbench {

namespace {

const std::string kPromptRectLine = std::string("rect ") + layout::names::kImage3 + " ";
constexpr auto kMapTimeout = std::chrono::seconds(30);
constexpr auto kChangeTimeout = std::chrono::milliseconds(150);
// A window not drawn into for this long after its last drawing shows its first frame whole.
// Longer than any gap between the parts of one toolkit's first frame, shorter than settle.
constexpr auto kStillAfterFrame = std::chrono::milliseconds(250);
const std::string kTimeOverTitle = "Cangjie Drill";
const std::string kNoTitle = "\x01";  // a title no window has: a wait that only waits

using Ms = std::chrono::duration<double, std::milli>;

// Sleeps while still reading the events, so that a map in the meantime is not missed.
std::optional<MappedWindow> sleepWatching(XSession& x, Clock::duration length,
                                          const std::string& title) {
    return x.waitForMap(Clock::now() + length, title);
}

// Sleeps, reading the events.
void sleepFor(XSession& x, Clock::duration length) { sleepWatching(x, length, kNoTitle); }

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The program's first window: started, mapped, given the keyboard and left to paint.
struct Started {
    std::unique_ptr<ChildProcess> child;
    MappedWindow window;
    Ms startup{};
    std::optional<Ms> firstFrame;  // exec to the first frame whole, when it stayed still
    std::optional<ChildProcess::SchedTimes> toFirstFrame;
    ChildProcess::SchedTimes toMap;
    std::optional<Rect> prompt;  // when the program said where its prompt box is
};

std::optional<Rect> promptRect(ChildProcess& child) {
    std::optional<Rect> rect;
    for (const std::string& line : child.takeLines()) {
        Rect r;
        if (line.rfind(kPromptRectLine, 0) == 0 &&
            std::sscanf(line.c_str() + kPromptRectLine.size(), "%d %d %d %d", &r.x, &r.y, &r.width,
                        &r.height) == 4 &&
            r.width > 0 && r.height > 0) {
            rect = r;
        }
    }
    return rect;
}

Started start(XSession& x, const Program& program, Clock::duration settle) {
    x.drain();
    const auto t0 = Clock::now();
    auto child = std::make_unique<ChildProcess>(program.argv, program.environment);
    const auto mapped = x.waitForMap(t0 + kMapTimeout);
    if (!mapped) throw std::runtime_error(program.name + " mapped no window");
    const auto toMap = child->schedTimes();
    if (!toMap) throw std::runtime_error("no /proc/PID/task/*/schedstat");
    Started started{std::move(child), *mapped, mapped->at - t0, {}, {}, *toMap, std::nullopt};
    // Before the focus, whose change some toolkits draw (a focus frame on a button). The
    // CPU time is read as each drawing is seen: the last one read is the first frame's.
    std::optional<ChildProcess::SchedTimes> atDrawing;
    const auto frame = x.waitForStill(mapped->id, mapped->at, kStillAfterFrame, mapped->at + settle,
                                      [&] { atDrawing = started.child->schedTimes(); });
    if (frame && atDrawing) {
        started.firstFrame = *frame - t0;
        started.toFirstFrame = atDrawing;
    }
    // No window manager hands out the keyboard here: do what one would.
    x.focus(started.window.id);
    sleepWatching(x, mapped->at + settle - Clock::now(), kNoTitle);
    if (!started.child->running()) throw std::runtime_error(program.name + " ended by itself");
    // Printed when the window showed, before anything else the program says.
    started.prompt = promptRect(*started.child);
    return started;
}

const Rect& promptOf(const Started& started) {
    if (!started.prompt) throw std::runtime_error("the program did not say where its prompt is");
    return *started.prompt;
}

long statusKb(const ChildProcess& child, const char* field) {
    const auto kb = child.statusKb(field);
    if (!kb) throw std::runtime_error(std::string("no ") + field + " in /proc/PID/status");
    return *kb;
}

double cpuSeconds(const ChildProcess& child) {
    const auto seconds = child.cpuSeconds();
    if (!seconds) throw std::runtime_error("no CPU times in /proc/PID/stat");
    return *seconds;
}

std::string smapsOf(const ChildProcess& child) {
    std::ifstream file("/proc/" + std::to_string(child.pid()) + "/smaps");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (text.empty()) throw std::runtime_error("no /proc/PID/smaps");
    return text;
}

// Presses a key and waits for the prompt box's pixels to change.
std::optional<Ms> keyToPixels(XSession& x, Window window, const Rect& prompt, KeySym keysym) {
    if (!x.grab(window, prompt.x, prompt.y, prompt.width, prompt.height)) return std::nullopt;
    const std::vector<char> before(x.pixels(), x.pixels() + x.pixelBytes());
    x.key(keysym, true);
    x.flush();
    const auto pressed = Clock::now();
    std::optional<Ms> latency;
    while (Clock::now() - pressed < kChangeTimeout) {
        if (!x.grab(window, prompt.x, prompt.y, prompt.width, prompt.height)) break;
        if (std::memcmp(before.data(), x.pixels(), before.size()) != 0) {
            latency = Clock::now() - pressed;
            break;
        }
    }
    x.key(keysym, false);
    x.flush();
    return latency;
}

std::optional<int> expectedKey(ChildProcess& child, std::optional<int> last) {
    for (const std::string& line : child.takeLines()) {
        if (line.rfind("expected ", 0) == 0) last = std::atoi(line.c_str() + 9);
    }
    return last;
}

KeySym letterKeysym(int code) { return static_cast<KeySym>(XK_a + (code - 'A')); }

std::chrono::milliseconds seconds(double s) {
    return std::chrono::milliseconds(static_cast<long>(s * 1000));
}

// The CPU a program left alone uses over idleForS, in % of one core. A window titled
// `endsIt` opening meanwhile means the program was not left alone: that throws.
double idleCpuPercent(XSession& x, const ChildProcess& child, double idleForS,
                      const std::string& endsIt) {
    const double cpu0 = cpuSeconds(child);
    if (sleepWatching(x, seconds(idleForS), endsIt))
        throw std::runtime_error("the drill ended during its idle time");
    const double cpu1 = cpuSeconds(child);
    return (cpu1 - cpu0) / idleForS * 100;
}

// From Start, past Exit to the duration list; its first item, then down to the given one,
// and back to Start. Spaced out, so that no two taps look like a held key.
void chooseListItem(XSession& x, int listItem) {
    const auto press = [&x](KeySym keysym) {
        x.tap(keysym);
        sleepFor(x, std::chrono::milliseconds(50));
    };
    for (const KeySym keysym : {XK_Tab, XK_Tab, XK_Home}) press(keysym);
    for (int i = 0; i < listItem; ++i) press(XK_Down);
    x.key(XK_Shift_L, true);
    press(XK_Tab);
    press(XK_Tab);
    x.key(XK_Shift_L, false);
    x.flush();
}

}  // namespace

double median(std::vector<double> values) {
    if (values.empty()) throw std::runtime_error("the median of no values");
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 != 0 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

StartupResult measureStartup(XSession& x, const Program& program, int settleMs, bool keepSmaps) {
    const Started started = start(x, program, std::chrono::milliseconds(settleMs));
    StartupResult result;
    result.ms = started.startup.count();
    if (started.firstFrame) {
        result.firstFrameMs = started.firstFrame->count();
        result.firstFrameCpuMs = static_cast<double>(started.toFirstFrame->runNs) / 1e6;
    }
    result.cpuMs = static_cast<double>(started.toMap.runNs) / 1e6;
    result.waitMs = static_cast<double>(started.toMap.waitNs) / 1e6;
    result.hwmKb = statusKb(*started.child, "VmHWM");
    result.rssKb = statusKb(*started.child, "VmRSS");
    if (keepSmaps) result.smaps = smapsOf(*started.child);
    return result;
}

CountdownResult measureCountdown(XSession& x, const Program& program, double idleFromS,
                                 double idleForS) {
    const Started started = start(x, program, std::chrono::milliseconds(1500));
    // Start has the focus when the window opens: Enter starts the drill.
    x.key(XK_Return, true);
    x.flush();
    const auto t0 = Clock::now();
    x.key(XK_Return, false);
    x.flush();
    if (sleepWatching(x, seconds(idleFromS), kTimeOverTitle))
        throw std::runtime_error("the drill ended before its idle time");
    const double idleCpu = idleCpuPercent(x, *started.child, idleForS, kTimeOverTitle);
    const auto over = x.waitForMap(t0 + std::chrono::seconds(600), kTimeOverTitle);
    if (!over) throw std::runtime_error("the time-over box did not open");
    return {Ms(over->at - t0).count(), idleCpu};
}

DrillResult measureDrill(XSession& x, const Program& probe, int keyEveryMs, int listItem,
                         int timeoutS) {
    const Started started = start(x, probe, std::chrono::milliseconds(1000));
    ChildProcess& child = *started.child;
    const Rect& prompt = promptOf(started);
    DrillResult result;
    result.hwmFirstKb = statusKb(child, "VmHWM");
    const auto every = std::chrono::milliseconds(keyEveryMs);
    if (listItem >= 0) chooseListItem(x, listItem);

    x.tap(XK_Return);
    const auto t0 = Clock::now();
    std::optional<int> expected;
    // The first tick hands the keyboard to the key box.
    std::optional<MappedWindow> over =
        sleepWatching(x, std::chrono::milliseconds(300), kTimeOverTitle);
    auto slot = Clock::now();
    while (!over && Clock::now() - t0 < std::chrono::seconds(timeoutS)) {
        expected = expectedKey(child, expected);
        if (expected) {
            if (const auto latency =
                    keyToPixels(x, started.window.id, prompt, letterKeysym(*expected))) {
                result.latenciesMs.push_back(latency->count());
            }
            ++result.keys;
            expected.reset();  // the next key waits for the next prompt's key
            // Where the peak stood once the drill ran (after the first key) and at the end,
            // before the time-over box: tells a leak from the first use of something.
            if (result.keys == 1) result.hwmFirstKeyKb = statusKb(child, "VmHWM");
            result.hwmLastKeyKb = statusKb(child, "VmHWM");
        }
        slot += every;
        over = x.waitForMap(slot, kTimeOverTitle);
    }
    if (!over) throw std::runtime_error("the time-over box did not open");
    if (result.keys == 0) throw std::runtime_error("the probe never said which key to press");
    sleepFor(x, std::chrono::milliseconds(500));
    result.hwmAfterKb = statusKb(child, "VmHWM");
    result.rssAfterKb = statusKb(child, "VmRSS");
    result.drillMs = Ms(over->at - t0).count();
    result.smapsAfter = smapsOf(child);
    return result;
}

double measureIdle(XSession& x, const Program& program, double idleForS) {
    const Started started = start(x, program, std::chrono::milliseconds(1500));
    return idleCpuPercent(x, *started.child, idleForS, kNoTitle);
}

std::vector<double> measureKeyPixel(XSession& x, const Program& program, int samples) {
    const Started started = start(x, program, std::chrono::milliseconds(1000));
    const Rect& prompt = promptOf(started);
    std::vector<double> latencies;
    for (int i = 0; i < samples; ++i) {
        if (const auto latency =
                keyToPixels(x, started.window.id, prompt, i % 2 != 0 ? XK_b : XK_a)) {
            latencies.push_back(latency->count());
        }
        sleepFor(x, std::chrono::milliseconds(100));
    }
    if (latencies.empty()) throw std::runtime_error("no key changed the pixels");
    return latencies;
}

BurstResult measureBurst(XSession& x, const Program& probe, int keys) {
    const Started started = start(x, probe, std::chrono::milliseconds(1000));
    ChildProcess& child = *started.child;
    x.tap(XK_Return);
    sleepFor(x, std::chrono::milliseconds(500));
    child.takeLines();

    // Two keys that are never the answer, in turn: the same key pressed again at once
    // would look like a held key to the toolkit, which drops repeats.
    const auto sent0 = Clock::now();
    for (int i = 0; i < keys; ++i) {
        const KeySym keysym = i % 2 != 0 ? XK_x : XK_z;
        x.key(keysym, true);
        x.key(keysym, false);
        if (i % 64 == 63) x.flush();
    }
    x.sync();
    const auto sent = Clock::now();

    std::optional<std::string> burst;
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (!burst && Clock::now() < deadline) {
        for (const std::string& line : child.takeLines()) {
            if (line.rfind("burst ", 0) == 0) burst = line;
        }
        sleepFor(x, std::chrono::milliseconds(20));
    }
    if (!burst) throw std::runtime_error("the program reported no burst");
    BurstResult result;
    result.sent = keys;
    long long firstNs = 0;
    long long lastNs = 0;
    if (std::sscanf(burst->c_str(), "burst keys=%lld judged=%lld first_ns=%lld last_ns=%lld",
                    &result.seen, &result.judged, &firstNs, &lastNs) != 4) {
        throw std::runtime_error("the burst line cannot be read: " + *burst);
    }
    const long long sentNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(sent0.time_since_epoch()).count();
    const double judgeSeconds = static_cast<double>(lastNs - sentNs) / 1e9;
    if (judgeSeconds <= 0) throw std::runtime_error("the burst's last key came before the first");
    result.sendMs = Ms(sent - sent0).count();
    result.judgeMs = judgeSeconds * 1000;
    result.keysPerS = static_cast<double>(result.judged) / judgeSeconds;
    return result;
}

}  // namespace xbench
