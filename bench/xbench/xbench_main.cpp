// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// xbench: starts a program on the X display in $DISPLAY and times it with real X events.
//
//   xbench startup   [--settle MS] PROGRAM...     exec to the first top-level window mapped,
//                                                 then peak and present RSS after MS
//   xbench countdown [--idle-from S] [--idle-for S] PROGRAM...
//                                                 Enter on Start to the time-over box mapped,
//                                                 and the CPU used while the drill runs idle
//   xbench drill     [--key-every MS] [--list-item N] [--timeout S] PROBE_PROGRAM...
//                                                 a whole drill with the right key every MS:
//                                                 key press to changed prompt pixels, RSS
//                                                 at the first window and after the drill;
//                                                 the duration list's item N is chosen with
//                                                 keys first (none: the default minute)
//   xbench idle      [--idle-for S] PROGRAM...    CPU used by a program left alone
//   xbench keypixel  [--samples N] PROGRAM...     key press to changed pixels, any program
//   xbench burst     [--keys N] PROBE_PROGRAM...  keys judged per second under a burst
//
// Each prints one line of name=value pairs. The pixels watched are those of the prompt box,
// whose rectangle the program prints when its window shows: "rect Image3 X Y W H" in window
// device pixels (the drill's probe does, and so does floor-window for its label).
#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/xbench/child_process.h"
#include "bench/xbench/x_session.h"

namespace {

const std::string kPromptRectLine = "rect Image3 ";
constexpr auto kMapTimeout = std::chrono::seconds(30);
constexpr auto kChangeTimeout = std::chrono::milliseconds(150);
const std::string kTimeOverTitle = "Cangjie Drill";

using Ms = std::chrono::duration<double, std::milli>;

struct Options {
    std::string mode;
    std::map<std::string, double> values;
    std::vector<std::string> program;

    double get(const std::string& name, double fallback) const {
        const auto it = values.find(name);
        return it != values.end() ? it->second : fallback;
    }
};

Options parse(int argc, char** argv) {
    Options options;
    if (argc < 3) throw std::invalid_argument("usage: xbench MODE [--name VALUE]... PROGRAM...");
    options.mode = argv[1];
    int i = 2;
    for (; i + 1 < argc && std::strncmp(argv[i], "--", 2) == 0; i += 2) {
        options.values[argv[i] + 2] = std::strtod(argv[i + 1], nullptr);
    }
    for (; i < argc; ++i) options.program.emplace_back(argv[i]);
    if (options.program.empty()) throw std::invalid_argument("no program given");
    return options;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 != 0 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// Sleeps while still reading the events, so that a map in the meantime is not missed.
std::optional<MappedWindow> sleepWatching(XSession& x, Clock::duration length,
                                          const std::string& title,
                                          const std::function<void()>& idle = {}) {
    return x.waitForMap(Clock::now() + length, title, idle);
}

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

Started start(XSession& x, const Options& options, Clock::duration settle) {
    x.drain();
    const auto t0 = Clock::now();
    auto child = std::make_unique<ChildProcess>(options.program);
    const auto mapped = x.waitForMap(t0 + kMapTimeout);
    if (!mapped) throw std::runtime_error("the program mapped no window");
    Started started{std::move(child), *mapped, mapped->at - t0, std::nullopt};
    // No window manager hands out the keyboard here: do what one would.
    x.focus(started.window.id);
    sleepWatching(x, settle, "\x01");  // a title no window has: just wait
    // Printed when the window showed, before anything else the program says.
    started.prompt = promptRect(*started.child);
    return started;
}

const Rect& promptOf(const Started& started) {
    if (!started.prompt) throw std::runtime_error("the program did not say where its prompt is");
    return *started.prompt;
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

int runStartup(XSession& x, const Options& options) {
    const Started started =
        start(x, options, std::chrono::milliseconds(static_cast<int>(options.get("settle", 1000))));
    std::printf("startup_ms=%.2f hwm_kb=%ld rss_kb=%ld\n", started.startup.count(),
                started.child->statusKb("VmHWM").value_or(-1),
                started.child->statusKb("VmRSS").value_or(-1));
    return EXIT_SUCCESS;
}

int runCountdown(XSession& x, const Options& options) {
    const Started started = start(x, options, std::chrono::milliseconds(1500));
    const auto idleFrom =
        std::chrono::milliseconds(static_cast<int>(options.get("idle-from", 5) * 1000));
    const auto idleFor =
        std::chrono::milliseconds(static_cast<int>(options.get("idle-for", 20) * 1000));
    // Start has the focus when the window opens: Enter starts the drill.
    x.key(XK_Return, true);
    x.flush();
    const auto t0 = Clock::now();
    x.key(XK_Return, false);
    x.flush();
    std::optional<MappedWindow> over = sleepWatching(x, idleFrom, kTimeOverTitle);
    const auto cpu0 = started.child->cpuSeconds();
    if (!over) over = sleepWatching(x, idleFor, kTimeOverTitle);
    const auto cpu1 = started.child->cpuSeconds();
    const double idleSeconds = std::chrono::duration<double>(idleFor).count();
    if (!over) over = x.waitForMap(t0 + std::chrono::seconds(600), kTimeOverTitle);
    if (!over) throw std::runtime_error("the time-over box did not open");
    std::printf("countdown_ms=%.2f idle_cpu_pct=%.3f\n", Ms(over->at - t0).count(),
                cpu0 && cpu1 ? (*cpu1 - *cpu0) / idleSeconds * 100 : -1.0);
    return EXIT_SUCCESS;
}

int runDrill(XSession& x, const Options& options) {
    const Started started = start(x, options, std::chrono::milliseconds(1000));
    ChildProcess& child = *started.child;
    const Rect& prompt = promptOf(started);
    const long hwmFirst = child.statusKb("VmHWM").value_or(-1);
    const long rssFirst = child.statusKb("VmRSS").value_or(-1);
    const auto every = std::chrono::milliseconds(static_cast<int>(options.get("key-every", 200)));
    const auto timeout = std::chrono::seconds(static_cast<int>(options.get("timeout", 90)));
    if (const int item = static_cast<int>(options.get("list-item", -1)); item >= 0) {
        // From Start, past Exit to the duration list; its first item, then down to N, and
        // back to Start. Spaced out, so that no two taps look like a held key.
        const auto press = [&x](KeySym keysym) {
            x.tap(keysym);
            sleepWatching(x, std::chrono::milliseconds(50), "\x01");
        };
        for (const KeySym keysym : {XK_Tab, XK_Tab, XK_Home}) press(keysym);
        for (int i = 0; i < item; ++i) press(XK_Down);
        x.key(XK_Shift_L, true);
        press(XK_Tab);
        press(XK_Tab);
        x.key(XK_Shift_L, false);
        x.flush();
    }

    x.tap(XK_Return);
    const auto t0 = Clock::now();
    std::optional<int> expected;
    // The first tick hands the keyboard to the key box.
    std::optional<MappedWindow> over =
        sleepWatching(x, std::chrono::milliseconds(300), kTimeOverTitle);
    std::vector<double> latencies;
    int presses = 0;
    long hwmFirstKey = -1;
    long hwmLastKey = -1;
    auto slot = Clock::now();
    while (!over && Clock::now() - t0 < timeout) {
        expected = expectedKey(child, expected);
        if (expected) {
            if (const auto latency =
                    keyToPixels(x, started.window.id, prompt, letterKeysym(*expected))) {
                latencies.push_back(latency->count());
            }
            ++presses;
            expected.reset();  // the next key waits for the next prompt's key
            // Where the peak stood once the drill ran (after the first key) and at the end,
            // before the time-over box: tells a leak from the first use of something.
            if (presses == 1) hwmFirstKey = child.statusKb("VmHWM").value_or(-1);
            hwmLastKey = child.statusKb("VmHWM").value_or(-1);
        }
        slot += every;
        over = x.waitForMap(slot, kTimeOverTitle);
    }
    if (!over) throw std::runtime_error("the time-over box did not open");
    sleepWatching(x, std::chrono::milliseconds(500), "\x01");
    std::printf(
        "keys=%d e2e_samples=%zu e2e_median_ms=%.3f hwm_first_kb=%ld rss_first_kb=%ld "
        "hwm_first_key_kb=%ld hwm_last_key_kb=%ld hwm_after_kb=%ld rss_after_kb=%ld "
        "drill_ms=%.1f\n",
        presses, latencies.size(), median(latencies), hwmFirst, rssFirst, hwmFirstKey, hwmLastKey,
        child.statusKb("VmHWM").value_or(-1), child.statusKb("VmRSS").value_or(-1),
        Ms(over->at - t0).count());
    return EXIT_SUCCESS;
}

int runIdle(XSession& x, const Options& options) {
    const Started started = start(x, options, std::chrono::milliseconds(1500));
    const auto idleFor =
        std::chrono::milliseconds(static_cast<int>(options.get("idle-for", 20) * 1000));
    const auto cpu0 = started.child->cpuSeconds();
    sleepWatching(x, idleFor, "\x01");
    const auto cpu1 = started.child->cpuSeconds();
    std::printf("idle_cpu_pct=%.3f\n",
                cpu0 && cpu1
                    ? (*cpu1 - *cpu0) / std::chrono::duration<double>(idleFor).count() * 100
                    : -1.0);
    return EXIT_SUCCESS;
}

int runKeyPixel(XSession& x, const Options& options) {
    const Started started = start(x, options, std::chrono::milliseconds(1000));
    const int samples = static_cast<int>(options.get("samples", 30));
    const Rect& prompt = promptOf(started);
    std::vector<double> latencies;
    for (int i = 0; i < samples; ++i) {
        if (const auto latency =
                keyToPixels(x, started.window.id, prompt, i % 2 != 0 ? XK_b : XK_a)) {
            latencies.push_back(latency->count());
        }
        sleepWatching(x, std::chrono::milliseconds(100), "\x01");
    }
    std::printf("e2e_samples=%zu e2e_median_ms=%.3f\n", latencies.size(), median(latencies));
    return EXIT_SUCCESS;
}

int runBurst(XSession& x, const Options& options) {
    const Started started = start(x, options, std::chrono::milliseconds(1000));
    ChildProcess& child = *started.child;
    const int keys = static_cast<int>(options.get("keys", 5000));
    x.tap(XK_Return);
    sleepWatching(x, std::chrono::milliseconds(500), "\x01");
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
        sleepWatching(x, std::chrono::milliseconds(20), "\x01");
    }
    if (!burst) throw std::runtime_error("the program reported no burst");
    long long seen = 0;
    long long judged = 0;
    long long firstNs = 0;
    long long lastNs = 0;
    std::sscanf(burst->c_str(), "burst keys=%lld judged=%lld first_ns=%lld last_ns=%lld", &seen,
                &judged, &firstNs, &lastNs);
    const long long sentNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(sent0.time_since_epoch()).count();
    const double seconds = static_cast<double>(lastNs - sentNs) / 1e9;
    std::printf("sent=%d seen=%lld judged=%lld send_ms=%.1f judge_ms=%.1f keys_per_s=%.0f\n", keys,
                seen, judged, Ms(sent - sent0).count(), seconds * 1000,
                seconds > 0 ? static_cast<double>(judged) / seconds : 0.0);
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const Options options = parse(argc, argv);
        XSession x;
        if (options.mode == "startup") return runStartup(x, options);
        if (options.mode == "countdown") return runCountdown(x, options);
        if (options.mode == "drill") return runDrill(x, options);
        if (options.mode == "idle") return runIdle(x, options);
        if (options.mode == "keypixel") return runKeyPixel(x, options);
        if (options.mode == "burst") return runBurst(x, options);
        std::fprintf(stderr, "xbench: unknown mode %s\n", options.mode.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "xbench: %s\n", e.what());
    }
    return EXIT_FAILURE;
}
