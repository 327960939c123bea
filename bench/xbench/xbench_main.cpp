// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// xbench: starts programs on the X display in $DISPLAY and times them with real X events.
//
//   xbench table --bin DIR --logs DIR --work DIR [--runs N] [--soak 1]
//       every figure, each against its floor and the peers, N start-ups of each in turn;
//       prints the Markdown tables and exits non-zero when any figure could not be taken
//
// One measurement alone, printed as a line of name=value pairs:
//
//   xbench startup   [--settle MS] PROGRAM...     exec to the first top-level window mapped
//                                                 and to its first frame whole, then peak
//                                                 and present RSS MS after the map
//   xbench countdown [--idle-from S] [--idle-for S] PROGRAM...
//                                                 Enter on Start to the time-over box mapped,
//                                                 and the CPU used while the drill runs idle
//   xbench drill     [--key-every MS] [--list-item N] [--timeout S] PROBE_PROGRAM...
//                                                 a whole drill with the right key every MS
//   xbench idle      [--idle-for S] PROGRAM...    CPU used by a program left alone
//   xbench keypixel  [--samples N] PROGRAM...     key press to changed pixels, any program
//   xbench burst     [--keys N] PROBE_PROGRAM...  keys judged per second under a burst
//
// The pixels watched are those of the prompt box, whose rectangle the program prints when
// its window shows: "rect Image3 X Y W H" in window device pixels (the drill's probe does,
// and so does floor-window for its label).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/xbench/measurements.h"
#include "bench/xbench/table.h"
#include "bench/xbench/x_session.h"

namespace {

struct Options {
    std::string mode;
    std::map<std::string, std::string> values;
    std::vector<std::string> program;

    std::string text(const std::string& name) const {
        const auto it = values.find(name);
        if (it == values.end()) throw std::invalid_argument("--" + name + " is needed");
        return it->second;
    }
    double number(const std::string& name, double fallback) const {
        const auto it = values.find(name);
        return it != values.end() ? std::strtod(it->second.c_str(), nullptr) : fallback;
    }
    int whole(const std::string& name, int fallback) const {
        return static_cast<int>(number(name, fallback));
    }
};

Options parse(int argc, char** argv) {
    Options options;
    if (argc < 2) throw std::invalid_argument("usage: xbench MODE [--name VALUE]... [PROGRAM...]");
    options.mode = argv[1];
    int i = 2;
    for (; i + 1 < argc && std::strncmp(argv[i], "--", 2) == 0; i += 2) {
        options.values[argv[i] + 2] = argv[i + 1];
    }
    for (; i < argc; ++i) options.program.emplace_back(argv[i]);
    if (options.program.empty() && options.mode != "table") {
        throw std::invalid_argument("no program given");
    }
    return options;
}

int runOne(XSession& x, const Options& options) {
    const xbench::Program program{options.program.front(), options.program, {}};
    const std::string& mode = options.mode;
    if (mode == "startup") {
        const auto r = xbench::measureStartup(x, program, options.whole("settle", 1000));
        std::printf(
            "startup_ms=%.2f first_frame_ms=%s cpu_ms=%.2f first_frame_cpu_ms=%s hwm_kb=%ld "
            "rss_kb=%ld\n",
            r.ms, r.firstFrameMs ? std::to_string(*r.firstFrameMs).c_str() : "never-still", r.cpuMs,
            r.firstFrameCpuMs ? std::to_string(*r.firstFrameCpuMs).c_str() : "never-still", r.hwmKb,
            r.rssKb);
    } else if (mode == "countdown") {
        const auto r = xbench::measureCountdown(x, program, options.number("idle-from", 5),
                                                options.number("idle-for", 20));
        std::printf("countdown_ms=%.2f idle_cpu_pct=%.3f\n", r.countdownMs, r.idleCpuPct);
    } else if (mode == "drill") {
        const auto r =
            xbench::measureDrill(x, program, options.whole("key-every", 200),
                                 options.whole("list-item", -1), options.whole("timeout", 90));
        std::printf(
            "keys=%d e2e_samples=%zu e2e_median_ms=%.3f hwm_first_kb=%ld hwm_first_key_kb=%ld "
            "hwm_last_key_kb=%ld hwm_after_kb=%ld rss_after_kb=%ld drill_ms=%.1f\n",
            r.keys, r.latenciesMs.size(),
            r.latenciesMs.empty() ? 0.0 : xbench::median(r.latenciesMs), r.hwmFirstKb,
            r.hwmFirstKeyKb, r.hwmLastKeyKb, r.hwmAfterKb, r.rssAfterKb, r.drillMs);
    } else if (mode == "idle") {
        std::printf("idle_cpu_pct=%.3f\n",
                    xbench::measureIdle(x, program, options.number("idle-for", 20)));
    } else if (mode == "keypixel") {
        const auto latencies = xbench::measureKeyPixel(x, program, options.whole("samples", 30));
        std::printf("e2e_samples=%zu e2e_median_ms=%.3f\n", latencies.size(),
                    xbench::median(latencies));
    } else if (mode == "burst") {
        const auto r = xbench::measureBurst(x, program, options.whole("keys", 5000));
        std::printf("sent=%d seen=%lld judged=%lld send_ms=%.1f judge_ms=%.1f keys_per_s=%.0f\n",
                    r.sent, r.seen, r.judged, r.sendMs, r.judgeMs, r.keysPerS);
    } else {
        throw std::invalid_argument("unknown mode " + mode);
    }
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const Options options = parse(argc, argv);
        XSession x;
        if (options.mode == "table") {
            xbench::TableOptions table;
            table.binDir = options.text("bin");
            table.logDir = options.text("logs");
            table.workDir = options.text("work");
            table.startupRuns = options.whole("runs", table.startupRuns);
            table.soak = options.whole("soak", 0) != 0;
            return xbench::runTable(x, table);
        }
        return runOne(x, options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "xbench: %s\n", e.what());
    }
    return EXIT_FAILURE;
}
