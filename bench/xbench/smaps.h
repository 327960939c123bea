// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Where a process's resident memory lies, from the text of /proc/PID/smaps, by kind of
// mapping: each font file on its own, libraries, heap, shared memory and the rest.
#pragma once

#include <map>
#include <string>

namespace xbench {

// Resident KiB by kind of mapping.
std::map<std::string, long> residentByKind(const std::string& smaps);

// Resident KiB by mapped file (libraries and fonts by their path, the rest by kind), for
// the logs.
std::map<std::string, long> residentByMapping(const std::string& smaps);

}  // namespace xbench
