// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// One measurement of one program on the X display: each starts the program, drives it with
// real X events, reads what it needs from /proc and ends it. Each throws std::runtime_error
// when the figure cannot be taken; none returns a made-up value.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bench/xbench/child_process.h"
#include "bench/xbench/x_session.h"

namespace xbench {

// A program as it is started: its command and what its environment gets on top.
struct Program {
    std::string name;
    std::vector<std::string> argv;
    EnvironmentChanges environment;
};

double median(std::vector<double> values);

struct StartupResult {
    double ms = 0;  // fork to the MapNotify of its first top-level window
    // Fork to the last drawing of its first frame (the window then stayed still a while);
    // nothing when the window never stayed still within the settle time (it animates).
    std::optional<double> firstFrameMs;
    std::optional<double> firstFrameCpuMs;  // CPU time up to it, all threads
    // Up to the map, all threads: time on a CPU, and time waiting for one.
    double cpuMs = 0;
    double waitMs = 0;
    long hwmKb = 0;
    long rssKb = 0;
    std::string smaps;  // /proc/PID/smaps after the settle time, when asked for
};
// Exec to the first window mapped, then the peak and present RSS `settleMs` later.
StartupResult measureStartup(XSession& x, const Program& program, int settleMs,
                             bool keepSmaps = false);

struct CountdownResult {
    double countdownMs = 0;  // Enter on Start to the time-over box mapped
    double idleCpuPct = 0;   // CPU of the running drill, left alone
};
CountdownResult measureCountdown(XSession& x, const Program& program, double idleFromS,
                                 double idleForS);

struct DrillResult {
    int keys = 0;
    std::vector<double> latenciesMs;  // key press to changed prompt pixels
    long hwmFirstKb = 0;              // at the first window
    long hwmFirstKeyKb = 0;
    long hwmLastKeyKb = 0;
    long hwmAfterKb = 0;  // 0.5 s after the time-over box maps
    long rssAfterKb = 0;
    double drillMs = 0;
    std::string smapsAfter;
};
// A whole drill with the right key every `keyEveryMs`; listItem >= 0 picks that duration
// from the list with keys first.
DrillResult measureDrill(XSession& x, const Program& probe, int keyEveryMs, int listItem,
                         int timeoutS);

// CPU used by a program left alone, in % of one core.
double measureIdle(XSession& x, const Program& program, double idleForS);

// Key press to changed prompt pixels, for any program that says where its prompt is.
std::vector<double> measureKeyPixel(XSession& x, const Program& program, int samples);

struct BurstResult {
    int sent = 0;
    long long seen = 0;
    long long judged = 0;
    double sendMs = 0;
    double judgeMs = 0;
    double keysPerS = 0;
};
BurstResult measureBurst(XSession& x, const Program& probe, int keys);

}  // namespace xbench
