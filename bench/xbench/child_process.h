// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A program started for a measurement: its stdout read line by line, its memory and CPU
// time read from /proc, and ended when this object goes.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

class ChildProcess {
public:
    // Forks and executes argv[0] with argv; the child's stdout comes back through a pipe.
    explicit ChildProcess(const std::vector<std::string>& argv);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    int stdoutFd() const { return readFd_; }
    // Complete lines read so far without blocking; they are handed out once.
    std::vector<std::string> takeLines();
    bool running();

    // From /proc/<pid>/status, in KiB: peak and present resident set.
    std::optional<long> statusKb(const char* field) const;
    // From /proc/<pid>/stat: user plus system time of all threads, in seconds.
    std::optional<double> cpuSeconds() const;

    // SIGTERM, then SIGKILL if it does not go within a second; waits for it.
    void stop();

private:
    pid_t pid_ = -1;
    int readFd_ = -1;
    std::string partial_;
};
