// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/xbench/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const EnvironmentChanges& environment) {
    if (argv.empty()) throw std::invalid_argument("no program to start");
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    // Built before the fork: the child only calls async-signal-safe functions.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<std::string> variables;
    for (char** v = environ; *v != nullptr; ++v) {
        const std::string variable(*v);
        const std::string name = variable.substr(0, variable.find('='));
        const bool changed =
            std::any_of(environment.begin(), environment.end(),
                        [&name](const auto& change) { return change.first == name; });
        if (!changed) variables.push_back(variable);
    }
    for (const auto& [name, value] : environment) variables.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& v : variables) envp.push_back(v.data());
    envp.push_back(nullptr);

    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        setpgid(0, 0);
        dup2(fds[1], STDOUT_FILENO);
        if (stderrFd_ >= 0) dup2(stderrFd_, STDERR_FILENO);
        execve(args[0], args.data(), envp.data());
        _exit(127);
    }
    // Also here, so that the group exists before either side goes on.
    setpgid(pid_, pid_);
    close(fds[1]);
    readFd_ = fds[0];
    fcntl(readFd_, F_SETFL, fcntl(readFd_, F_GETFL) | O_NONBLOCK);
}

ChildProcess::~ChildProcess() {
    stop();
    if (readFd_ >= 0) close(readFd_);
}

void ChildProcess::readAvailable() {
    char buffer[4096];
    for (ssize_t n; (n = read(readFd_, buffer, sizeof buffer)) > 0;) {
        partial_.append(buffer, static_cast<std::size_t>(n));
    }
}

std::vector<std::string> ChildProcess::takeLines() {
    readAvailable();
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = partial_.find('\n', start)) != std::string::npos;
         start = end + 1) {
        lines.push_back(partial_.substr(start, end - start));
    }
    partial_.erase(0, start);
    return lines;
}

bool ChildProcess::running() {
    if (pid_ <= 0) return false;
    // Looked at without reaping: while the child is a zombie its id cannot be reused, so
    // what it left behind in its group can go with it safely.
    siginfo_t info{};
    if (waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0) {
        pid_ = -1;  // not a child of ours (any more)
        return false;
    }
    if (info.si_pid != pid_) return true;
    kill(-pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    if (WIFEXITED(status)) exitStatus_ = WEXITSTATUS(status);
    pid_ = -1;
    return false;
}

std::optional<int> ChildProcess::waitForExit(std::chrono::seconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (running() && std::chrono::steady_clock::now() < deadline) {
        pollfd fd{readFd_, POLLIN, 0};
        poll(&fd, 1, 50);
        readAvailable();
    }
    stop();
    return exitStatus_;
}

std::string ChildProcess::takeOutput() {
    readAvailable();
    return std::exchange(partial_, {});
}

std::optional<long> ChildProcess::statusKb(const char* field) const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    const std::string prefix = std::string(field) + ":";
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(prefix, 0) == 0)
            return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
    }
    return std::nullopt;
}

std::optional<double> ChildProcess::cpuSeconds() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string text;
    std::getline(stat, text);
    // The command name is in parentheses and may hold blanks: count fields after it.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    // After the name: state is field 3 of the line, utime 14 and stime 15.
    for (int i = 3; i < 14 && fields >> field; ++i) {
    }
    unsigned long long utime = 0;
    unsigned long long stime = 0;
    if (!(fields >> utime >> stime)) return std::nullopt;
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::optional<ChildProcess::SchedTimes> ChildProcess::schedTimes() const {
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid_) + "/task";
    SchedTimes times;
    bool any = false;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream stat(task.path() / "schedstat");
        long long run = 0;
        long long wait = 0;
        if (stat >> run >> wait) {
            times.runNs += run;
            times.waitNs += wait;
            any = true;
        }
    }
    if (!any) return std::nullopt;
    return times;
}

void ChildProcess::stop() {
    if (!running()) return;
    kill(-pid_, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (!running()) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(-pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}
