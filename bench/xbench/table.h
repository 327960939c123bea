// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Every figure of the benchmark in one run: each measured against its floor (and the
// peers, where they are installed) as many times as asked, reduced to medians here, and
// printed as Markdown tables on stdout. A figure that cannot be taken prints as FAILED.
#pragma once

#include <string>

#include "bench/xbench/x_session.h"

namespace xbench {

struct TableOptions {
    std::string binDir;   // cangjie-drill, cangjie-drill-probe, floor-window, key-to-picture-bench
    std::string logDir;   // each run's raw values, the programs' stderr, smaps
    std::string workDir;  // the homes the programs get; scratch
    int startupRuns = 11;
    bool soak = false;  // adds a 30-minute drill
};

// The exit status: 0 when every figure was taken (met or not), 1 otherwise.
int runTable(XSession& x, const TableOptions& options);

}  // namespace xbench
