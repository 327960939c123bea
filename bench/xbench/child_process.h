// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A program started for a measurement: its stdout read line by line, its memory and CPU
// time read from /proc, and ended when this object goes.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Variables set (or replaced) in a child's environment.
using EnvironmentChanges = std::vector<std::pair<std::string, std::string>>;

class ChildProcess {
public:
    // Forks and executes argv[0] with argv in a process group of its own, with this
    // process's environment changed as given; the child's stdout comes back through a pipe.
    explicit ChildProcess(const std::vector<std::string>& argv,
                          const EnvironmentChanges& environment = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Where the children started from now on write their stderr (-1: where this process
    // writes its own).
    static void sendStderrTo(int fd) { stderrFd_ = fd; }

    pid_t pid() const { return pid_; }
    int stdoutFd() const { return readFd_; }
    // Complete lines read so far without blocking; they are handed out once.
    std::vector<std::string> takeLines();
    bool running();

    // From /proc/<pid>/status, in KiB: peak and present resident set.
    std::optional<long> statusKb(const char* field) const;
    // From /proc/<pid>/stat: user plus system time of all threads, in seconds.
    std::optional<double> cpuSeconds() const;
    // From /proc/<pid>/task/*/schedstat, summed over its threads, in nanoseconds: time on a
    // CPU, and time spent runnable but waiting for one (what other load on the machine cost).
    struct SchedTimes {
        long long runNs = 0;
        long long waitNs = 0;
    };
    std::optional<SchedTimes> schedTimes() const;

    // Reads the child's stdout until it exits, at most until the timeout; the status it
    // exited with (nullopt: killed, or still running at the timeout and then stopped).
    std::optional<int> waitForExit(std::chrono::seconds timeout);
    // The rest of its stdout so far, partial last line included.
    std::string takeOutput();

    // SIGTERM to its process group (what it started and left behind goes too), then
    // SIGKILL if it does not go within a second; waits for it.
    void stop();

private:
    // Appends what the pipe holds now to partial_, without blocking.
    void readAvailable();

    static inline int stderrFd_ = -1;
    pid_t pid_ = -1;
    std::optional<int> exitStatus_;  // once reaped, when it exited by itself
    int readFd_ = -1;
    std::string partial_;
};
