// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/xbench/table.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <numeric>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "bench/xbench/measurements.h"
#include "bench/xbench/smaps.h"

namespace xbench {

namespace {

namespace fs = std::filesystem;

// Divisor that turns the KiB values from the measurements into MB for the cells; the MB targets
// are multiplied by it to compare in KiB, so 5 MB becomes 5120 KiB.
constexpr double kKb = 1024;  // KiB in a MiB
// Passed to measureStartup as its settle time in milliseconds for every start: warm-up, warm and
// cold alike.
constexpr int kStartupSettleMs = 1000;
// The targets: start-up and memory against the floor, set when the faces were built in.
constexpr double kMostStartupRatio = 1.1;
// Compared in KiB with ours minus the floor's median peak RSS: with a floor of 40000 KiB, ours
// passes up to 45120 KiB.
constexpr int kMostFirstWindowMb = 5;  // 2a, over the floor
// Bound on the drill's hwmAfterKb minus the floor's first-window median, so 8 MB allows 8192 KiB
// more than the floor.
constexpr int kMostAfterDrillMb = 8;   // 2b, over the floor
// Passed as --benchmark_repetitions; each repetition gives one CSV row per benchmark, and the 3a
// cells take the median of these rows.
constexpr int kKeyToPictureRepetitions = 9;
// A percentage of one core, compared with the countdown's idleCpuPct; the floor's idle figure is
// shown beside it but is not bounded.
constexpr double kMostIdleCpuPct = 0.5;  // 4: a tick redraws one label
// Waited after each start, once the X server is synced, so that one program's teardown does not
// fall into the next one's timing.
constexpr auto kQuietGap = std::chrono::milliseconds(300);

// The typing tutors started beside ours as anchors, when they are installed. Only started
// and timed: nothing of theirs is read.
const std::vector<std::pair<std::string, std::string>> kPeers = {
    {"Tux Typing", "/usr/games/tuxtype"},
    {"Klavaro", "/usr/bin/klavaro"},
    {"KTouch", "/usr/bin/ktouch"},
};

// Uses digits as the printf precision, so fixed(3.14159, 2) gives "3.14"; snprintf truncates to
// the 64-byte buffer and never writes past it.
std::string fixed(double value, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

// Shows a KiB difference as MB with its sign always printed: 2048 gives "+2.0 MB" and -512 gives
// "-0.5 MB".
std::string signedMb(double kb) {
    char text[64];
    std::snprintf(text, sizeof text, "%+.1f MB", kb / kKb);
    return text;
}

// 1536 KiB gives "1.5"; no unit is added, because the column headers carry it.
std::string mb(double kb) { return fixed(kb / kKb, 1); }

// The failing case is bolded so that it stands out in rendered Markdown.
std::string met(bool ok) { return ok ? "yes" : "**no**"; }

// The rows of one Markdown table, and what could not be measured.
class Table {
public:
    // The header sets the column count only for the rule line; rows are printed as given, so each
    // caller must pass as many cells as the header has.
    explicit Table(std::vector<std::string> header) : header_(std::move(header)) {}

    void add(std::vector<std::string> cells) { rows_.push_back(std::move(cells)); }

    // Prints the header, then a rule with one ---| per header column, then the rows in insertion
    // order, then an empty line that separates it from the next table; all of it goes to stdout.
    void print() const {
        printLine(header_);
        std::string rule = "|";
        for (std::size_t i = 0; i < header_.size(); ++i) rule += "---|";
        std::printf("%s\n", rule.c_str());
        for (const auto& row : rows_) printLine(row);
        std::printf("\n");
    }

private:
    // Each cell gets one space on either side and a closing bar, giving "| a | b |".
    static void printLine(const std::vector<std::string>& cells) {
        std::printf("|");
        for (const std::string& cell : cells) std::printf(" %s |", cell.c_str());
        std::printf("\n");
    }

    std::vector<std::string> header_;
    std::vector<std::vector<std::string>> rows_;
};

// Runs each measurement, keeps its raw values in the log and its failure, if any.
class Run {
public:
    // Opens runs.txt and programs.err in the log directory, truncating any old ones; the directory
    // is not created here, and failing to open either file throws before any measurement runs.
    explicit Run(const TableOptions& options)
        : options_(options),
          log_(fs::path(options.logDir) / "runs.txt"),
          programsErr_(std::fopen((fs::path(options.logDir) / "programs.err").c_str(), "w")) {
        if (!log_ || programsErr_ == nullptr) {
            throw std::runtime_error("cannot write to " + options.logDir);
        }
        // Hands programs.err's descriptor to ChildProcess, so the programs started from here write
        // their messages there and the bench's own stderr keeps only progress and failures.
        ChildProcess::sendStderrTo(fileno(programsErr_));
    }
    // Undoes the redirect before closing the file, so ChildProcess is never left holding a closed
    // descriptor.
    ~Run() {
        ChildProcess::sendStderrTo(-1);
        std::fclose(programsErr_);
    }
    // Not copyable: a copy would close programsErr_ a second time and reset the redirect while the
    // original is still in use.
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // Flushes every line, so runs.txt holds every value logged so far even if the bench stops part
    // way.
    void log(const std::string& line) {
        log_ << line << '\n';
        log_.flush();
    }

    // Runs one measurement; on failure notes why (for FAILED rows and the exit status).
    template <typename Measure>
    auto attempt(const std::string& what, Measure measure) -> std::optional<decltype(measure())> {
        // The result of measure is wrapped in the optional; only std::exception and types derived
        // from it are caught, and anything else propagates to the caller.
        try {
            return measure();
        } catch (const std::exception& e) {
            fail(what, e.what());
            return std::nullopt;
        }
    }

    // Records the failure three ways: in failures_ for exitStatus, in runs.txt, and on stderr
    // straight away.
    void fail(const std::string& what, const std::string& why) {
        const std::string line = what + ": " + why;
        failures_.push_back(line);
        log("FAILED " + line);
        std::fprintf(stderr, "xbench: FAILED %s\n", line.c_str());
    }

    const std::vector<std::string>& failures() const { return failures_; }
    const TableOptions& options() const { return options_; }

private:
    // A reference, so the TableOptions passed in must outlive the Run, as runTable's options do.
    const TableOptions& options_;
    std::ofstream log_;
    std::FILE* programsErr_;  // the programs' own messages
    // Kept in the order the failures happened; exitStatus lists them in that order.
    std::vector<std::string> failures_;
};

// Flushes so the progress line appears before the long measurement that follows it.
void progress(const char* text) {
    std::fprintf(stderr, "%s\n", text);
    std::fflush(stderr);
}

// A home of the program's own (settings, caches, first-run state stay in it).
Program withHome(Program program, const fs::path& home) {
    // Takes the program by value and returns the changed copy, so the caller's Program is
    // untouched; the directory is created with its parents if missing, and an existing home is
    // kept as is, which is what keeps the warm homes warm.
    fs::create_directories(home);
    // Each XDG base directory points inside the home, so settings, data, caches and state found
    // through these variables stay under it.
    const EnvironmentChanges homeVariables = {
        {"HOME", home.string()},
        {"XDG_CONFIG_HOME", (home / ".config").string()},
        {"XDG_DATA_HOME", (home / ".local/share").string()},
        {"XDG_CACHE_HOME", (home / ".cache").string()},
        {"XDG_STATE_HOME", (home / ".local/state").string()},
    };
    auto& environment = program.environment;
    // Drops any change the program already carries for these variables before appending, so giving
    // a program a second home replaces the first rather than leaving two values for one variable.
    std::erase_if(environment, [&homeVariables](const auto& change) {
        return std::ranges::any_of(
            homeVariables, [&change](const auto& home) { return home.first == change.first; });
    });
    // Appended after the program's other changes, which keep their order.
    environment.insert(environment.end(), homeVariables.begin(), homeVariables.end());
    return program;
}

// ---- 1 and 2a: start-up and the first window's memory, ours, the floor and the peers ----

struct StartupSeries {
    // Each vector gets one value per round in which this program's start succeeded; the uncounted
    // warm-up start is never added.
    std::vector<double> warmMs;
    std::vector<double> coldMs;
    std::vector<double> warmCpuMs;
    // Peak RSS in KiB, stored as doubles so that median can take them like the times.
    std::vector<double> warmHwmKb;
    std::vector<double> coldHwmKb;
    // Per round, the start-up divided by the floor's of the same round.
    std::vector<double> warmRatios;
    // Filled only in rounds where both this program's and the floor's cold start succeeded, so it
    // can be shorter than coldMs.
    std::vector<double> coldRatios;
    std::vector<double> warmCpuRatios;
    // Exec to the first frame whole; rounds whose window never stayed still are counted.
    std::vector<double> warmFrameMs;
    // Filled only in rounds where both this program and the floor reached a still first frame.
    std::vector<double> warmFrameRatios;
    std::vector<double> warmFrameCpuMs;
    std::vector<double> warmFrameCpuRatios;
    // Warm rounds whose result had no firstFrameMs; runTable records a failure for ours or the
    // floor when this is above zero, while a peer with any such round is only left out of the
    // frame comparison.
    int warmNeverStill = 0;
    // Set by the first failed start, the warm-up included; from then on the program is skipped and
    // its series stops growing.
    bool failed = false;
    // Asked for only on the last round's warm starts of ours and the floor; a non-empty smaps
    // replaces the one held before.
    std::string smaps;  // from its last warm run
};

struct StartupFigures {
    // Indexed like series: ours at kOurs, the floor at kFloor, then the installed peers in kPeers
    // order.
    std::vector<Program> programs;  // ours, the floor, then the installed peers
    std::vector<StartupSeries> series;
};

// Valid because startupPrograms puts ours first and the floor second.
constexpr std::size_t kOurs = 0;
constexpr std::size_t kFloor = 1;

// Ours, the floor, then the peers that are installed.
std::vector<Program> startupPrograms(const Program& ours, const Program& floor) {
    // The Programs are copied in, so the caller's values are not changed.
    std::vector<Program> programs = {ours, floor};
    for (const auto& [name, path] : kPeers) {
        // A peer counts only if this process may execute its path; it is started with its path
        // alone, no other arguments and no environment changes.
        if (access(path.c_str(), X_OK) == 0) programs.push_back({name, {path}, {}});
    }
    return programs;
}

// Starts one program in a home and times it; a program that failed once is not started again.
class StartupTimer {
public:
    // Holds references only; figures.programs and figures.series must be filled and sized before
    // once is called.
    StartupTimer(XSession& x, Run& run, StartupFigures& figures)
        : x_(x), run_(run), figures_(figures) {}

    // i indexes figures; label goes into the log line and the failure message; keepSmaps asks
    // measureStartup to keep the process's smaps.
    std::optional<StartupResult> once(std::size_t i, const fs::path& home, const std::string& label,
                                      bool keepSmaps) {
        StartupSeries& series = figures_.series[i];
        if (series.failed) return std::nullopt;
        const Program& program = figures_.programs[i];
        // last_ becomes this program before the start, even if the start fails, so the next log
        // line names it as the program started before.
        const std::string previous = std::exchange(last_, program.name);
        // A failure of measureStartup is recorded through Run and comes back here as an empty
        // result.
        auto result = run_.attempt("start-up of " + program.name + " (" + label + ")", [&] {
            return measureStartup(x_, withHome(program, home), kStartupSettleMs, keepSmaps);
        });
        // The program has gone; the X server tidies up after it (its windows, pixmaps, fonts)
        // while it answers others. The next start begins on a quiet server and machine.
        x_.sync();
        std::this_thread::sleep_for(kQuietGap);
        if (!result) {
            // One failure ends the series: later rounds get nothing for this program, and
            // startupMedians and printPeerTable treat the series as failed.
            series.failed = true;
            return std::nullopt;
        }
        // A missing first-frame time or first-frame CPU time is logged as never-still in place of
        // a number.
        run_.log("startup program=" + std::to_string(i) + " home=" + label + " after=\"" +
                 previous + "\"" + " startup_ms=" + fixed(result->ms, 2) + " first_frame_ms=" +
                 (result->firstFrameMs ? fixed(*result->firstFrameMs, 2) : "never-still") +
                 " cpu_ms=" + fixed(result->cpuMs, 2) + " first_frame_cpu_ms=" +
                 (result->firstFrameCpuMs ? fixed(*result->firstFrameCpuMs, 2) : "never-still") +
                 " hwm_kb=" + std::to_string(result->hwmKb) +
                 " rss_kb=" + std::to_string(result->rssKb));
        return result;
    }

private:
    XSession& x_;
    Run& run_;
    StartupFigures& figures_;
    std::string last_ = "none";  // the program started before, for the log
};

using RoundResults = std::vector<std::optional<StartupResult>>;

// Keeps one round's results, and each program's ratio to the floor's start of that round.
void addRound(StartupFigures& figures, const RoundResults& warm, const RoundResults& cold) {
    // warm and cold must hold one entry per program, empty for a start that failed or was skipped.
    for (std::size_t i = 0; i < figures.programs.size(); ++i) {
        StartupSeries& series = figures.series[i];
        if (warm[i]) {
            series.warmMs.push_back(warm[i]->ms);
            series.warmHwmKb.push_back(static_cast<double>(warm[i]->hwmKb));
            if (!warm[i]->smaps.empty()) series.smaps = warm[i]->smaps;
            series.warmCpuMs.push_back(warm[i]->cpuMs);
            // A ratio needs the floor's start from the same round; without one the absolute values
            // are still kept, so the ratio vectors can be shorter. Example: ours at 330 ms and the
            // floor at 300 ms give 1.1; the floor's own ratio is 1.
            if (warm[kFloor]) {
                series.warmRatios.push_back(warm[i]->ms / warm[kFloor]->ms);
                series.warmCpuRatios.push_back(warm[i]->cpuMs / warm[kFloor]->cpuMs);
            }
            if (const auto& frame = warm[i]->firstFrameMs) {
                series.warmFrameMs.push_back(*frame);
                // firstFrameCpuMs is dereferenced whenever firstFrameMs is present, so
                // measureStartup must set the two together.
                series.warmFrameCpuMs.push_back(*warm[i]->firstFrameCpuMs);
                if (warm[kFloor] && warm[kFloor]->firstFrameMs) {
                    series.warmFrameRatios.push_back(*frame / *warm[kFloor]->firstFrameMs);
                    series.warmFrameCpuRatios.push_back(*warm[i]->firstFrameCpuMs /
                                                        *warm[kFloor]->firstFrameCpuMs);
                }
            } else {
                ++series.warmNeverStill;
            }
        }
        if (cold[i]) {
            series.coldMs.push_back(cold[i]->ms);
            series.coldHwmKb.push_back(static_cast<double>(cold[i]->hwmKb));
            if (cold[kFloor]) series.coldRatios.push_back(cold[i]->ms / cold[kFloor]->ms);
        }
    }
}

// Each round does all the warm starts, then all the cold starts, in one shuffled order used by
// both halves.
StartupFigures measureStartups(XSession& x, Run& run, const Program& ours, const Program& floor) {
    StartupFigures figures;
    figures.programs = startupPrograms(ours, floor);
    const std::size_t n = figures.programs.size();
    figures.series.resize(n);
    const fs::path work(run.options().workDir);
    // Warm homes last across rounds, one per program index; programsIn relies on home-warm-0 and
    // home-warm-1 belonging to ours and the floor.
    const auto warmHome = [&work](std::size_t i) {
        return work / ("home-warm-" + std::to_string(i));
    };
    StartupTimer timer(x, run, figures);

    // A first start of each in its warm home, not counted: the home is then as a learner's
    // is every day after the first.
    for (std::size_t i = 0; i < n; ++i) timer.once(i, warmHome(i), "warm-up", false);

    const int runs = run.options().startupRuns;
    std::mt19937 shuffler(1);  // the same orders in every run of the bench
    for (int round = 0; round < runs; ++round) {
        // In turn, in a new order every round: no program always follows the same one (a
        // program started right after a heavy one pays for its leftovers).
        std::vector<std::size_t> order(n);
        std::iota(order.begin(), order.end(), 0);
        // A fixed seed with std::shuffle gives the same sequence of orders on one standard
        // library, so runs of the bench can be compared.
        std::shuffle(order.begin(), order.end(), shuffler);
        RoundResults warm(n);
        RoundResults cold(n);
        for (const std::size_t i : order) {
            // keepSmaps holds only in the last round and only for indices 0 and 1, so the smaps of
            // ours and the floor come from their last warm start.
            warm[i] = timer.once(i, warmHome(i), "warm", round == runs - 1 && i <= kFloor);
        }
        for (const std::size_t i : order) {
            // A new, empty home every time: the program's first start on this machine.
            const fs::path home =
                work / ("home-cold-" + std::to_string(i) + "-" + std::to_string(round));
            cold[i] = timer.once(i, home, "cold", false);
            std::error_code ignored;
            // Removal errors are ignored: each round's cold home has a name of its own, so a
            // leftover home never turns a later start warm.
            fs::remove_all(home, ignored);
        }
        // Ratios are paired within this round only, which is why warm and cold are collected in
        // full before adding.
        addRound(figures, warm, cold);
    }
    return figures;
}

// ---- 3a: key to picture in process, from Google Benchmark's CSV ----

std::vector<std::string> csvFields(const std::string& line) {
    // Starts with one empty field, so an empty line gives one empty field and "a,,b" gives three
    // fields.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Inside quotes, a doubled quote stands for one literal quote: "x""y" yields x"y.
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

struct BenchmarkTimes {
    // By name, each repetition: wall time and the CPU time of every thread.
    std::map<std::string, std::vector<double>> realUs;
    std::map<std::string, std::vector<double>> cpuUs;
    // One message per name; a later failing row overwrites an earlier one.
    std::map<std::string, std::string> errors;
};

struct Timing {
    double realUs = 0;
    double cpuUs = 0;
};

BenchmarkTimes readBenchmarkCsv(const std::string& csv) {
    BenchmarkTimes times;
    std::istringstream lines(csv);
    std::vector<std::string> header;
    for (std::string line; std::getline(lines, line);) {
        const auto fields = csvFields(line);
        // Lines before the header row, the first one whose first field is name, are skipped; once
        // found, the header is kept for the rest of the input.
        if (header.empty()) {
            if (!fields.empty() && fields[0] == "name") header = fields;
            continue;
        }
        std::map<std::string, std::string> row;
        // Fields and header names pair by position only as far as both go; a missing column later
        // reads as empty, because operator[] inserts an empty string.
        for (std::size_t i = 0; i < fields.size() && i < header.size(); ++i) {
            row[header[i]] = fields[i];
        }
        const std::string& name = row["name"];
        if (row["error_occurred"] == "true") {
            times.errors[name] = row["error_message"];
            continue;
        }
        // One unit throughout: the benchmarks are registered in microseconds.
        if (row["time_unit"] != "us") continue;
        // strtod gives 0 for a field it cannot parse.
        times.realUs[name].push_back(std::strtod(row["real_time"].c_str(), nullptr));
        times.cpuUs[name].push_back(std::strtod(row["cpu_time"].c_str(), nullptr));
    }
    return times;
}

// The medians of each benchmark's repetitions (aggregates left aside, they come from the
// same repetitions), throwing for one that had an error in any repetition.
std::map<std::string, Timing> keyToPicture(Run& run) {
    const fs::path logs(run.options().logDir);
    // Random interleaving mixes the repetitions of different benchmarks over time;
    // QT_QPA_PLATFORM=offscreen lets Qt run with no display; the CSV comes from the output taken
    // below.
    ChildProcess bench({(fs::path(run.options().binDir) / "key-to-picture-bench").string(),
                        "--benchmark_repetitions=" + std::to_string(kKeyToPictureRepetitions),
                        "--benchmark_min_time=0.3", "--benchmark_enable_random_interleaving=true",
                        "--benchmark_format=csv"},
                       {{"QT_QPA_PLATFORM", "offscreen"}});
    // Waits up to 600 s for the benchmark to exit.
    const auto status = bench.waitForExit(std::chrono::seconds(600));
    const std::string csv = bench.takeOutput();
    // The raw CSV is saved before any check, so it is kept even when the run fails.
    std::ofstream(logs / "key-to-picture.csv") << csv;
    if (status != 0) throw std::runtime_error("key-to-picture-bench did not end well");
    const BenchmarkTimes times = readBenchmarkCsv(csv);
    // An error in any benchmark fails the whole figure, and the message names each failing
    // benchmark with its error.
    if (!times.errors.empty()) {
        std::string why;
        for (const auto& [name, error] : times.errors) why += name + ": " + error + "; ";
        throw std::runtime_error(why);
    }
    std::map<std::string, Timing> medians;
    for (const auto& [name, values] : times.realUs) {
        // Each repetition under the name with what was timed appended; the aggregates have
        // names of their own ("..._median") and are left aside.
        const std::string suffix = "/process_time/real_time";
        // Only names longer than the suffix that end with it count, e.g.
        // "key_to_picture/ours/process_time/real_time" becomes "key_to_picture/ours".
        if (name.size() > suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            // Wall and CPU medians over the same repetitions; cpuUs has every name that realUs
            // has, because both are filled from the same row.
            medians[name.substr(0, name.size() - suffix.size())] =
                Timing{median(values), median(times.cpuUs.at(name))};
        }
    }
    // 3a divides ours by the floor, so both names must be present or the figure fails.
    for (const char* needed : {"key_to_picture/ours", "key_to_picture/floor"}) {
        if (medians.count(needed) == 0) throw std::runtime_error(std::string("no ") + needed);
    }
    return medians;
}

// ---- the memory breakdown ----

void printResidentTable(const std::string& floorSmaps, const std::string& oursSmaps,
                        const std::string& afterSmaps) {
    // Each map gives resident KiB per kind of mapping, as residentByKind groups them.
    const auto floorKb = residentByKind(floorSmaps);
    const auto oursKb = residentByKind(oursSmaps);
    // With no smaps from the drill the after values read as 0 and the column prints -.
    const auto afterKb =
        afterSmaps.empty() ? std::map<std::string, long>{} : residentByKind(afterSmaps);
    // The union of the kinds in all three maps, so a kind found in only one still gets a row, with
    // 0 in the others.
    std::set<std::string> kinds;
    for (const auto* kb : {&floorKb, &oursKb, &afterKb}) {
        for (const auto& entry : *kb) kinds.insert(entry.first);
    }
    const auto at = [](const std::map<std::string, long>& kb, const std::string& kind) {
        const auto it = kb.find(kind);
        return it != kb.end() ? static_cast<double>(it->second) : 0.0;
    };
    std::vector<std::string> order(kinds.begin(), kinds.end());
    // Rows are sorted by ours minus the floor, largest first, so the kinds that cost ours the most
    // come first.
    std::sort(order.begin(), order.end(), [&](const std::string& a, const std::string& b) {
        return at(oursKb, a) - at(floorKb, a) > at(oursKb, b) - at(floorKb, b);
    });
    Table table({"resident by mapping (MB)", "floor, first window", "ours, first window",
                 "ours - floor", "ours after the drill (probe)"});
    // Running KiB sums for the total row, in the column order floor, ours, after.
    double totals[3] = {0, 0, 0};
    for (const std::string& kind : order) {
        const double f = at(floorKb, kind);
        const double o = at(oursKb, kind);
        const double a = at(afterKb, kind);
        totals[0] += f;
        totals[1] += o;
        totals[2] += a;
        table.add({kind, fixed(f / kKb, 2), fixed(o / kKb, 2), fixed((o - f) / kKb, 2),
                   afterSmaps.empty() ? "-" : fixed(a / kKb, 2)});
    }
    table.add({"total", fixed(totals[0] / kKb, 2), fixed(totals[1] / kKb, 2),
               fixed((totals[1] - totals[0]) / kKb, 2),
               afterSmaps.empty() ? "-" : fixed(totals[2] / kKb, 2)});
    table.print();
}

// Lists every mapping with its resident KiB, largest first; ties are broken by mapping name in
// descending order, as pairs compare.
void writeResidentDetail(const fs::path& file, const std::string& smaps) {
    std::vector<std::pair<long, std::string>> rows;
    for (const auto& [mapping, kb] : residentByMapping(smaps)) rows.emplace_back(kb, mapping);
    std::sort(rows.rbegin(), rows.rend());
    std::ofstream out(file);
    // Tab-separated: the KiB, then the mapping.
    for (const auto& [kb, mapping] : rows) out << kb << " KiB\t" << mapping << '\n';
}

// ---- measure ----

// The programs as the figures after start-up run them: in the warm homes start-up made.
struct Programs {
    Program ours;
    Program floor;
    // The same binaries in the homes measureStartups warmed: home-warm-0 for ours and home-warm-1
    // for the floor, after their indices there.
    Program oursWarm;
    Program floorWarm;
    Program probe;  // ours with the probe, which reports the keys it judged
};

Programs programsIn(const TableOptions& options) {
    const fs::path bin(options.binDir);
    const fs::path work(options.workDir);
    const Program ours = {"ours (cangjie-drill)", {(bin / "cangjie-drill").string()}, {}};
    const Program floor = {"floor (floor-window)", {(bin / "floor-window").string()}, {}};
    // The probe shares ours' warm home, so it starts with whatever ours left there.
    Program probe = withHome({"ours with the probe", {(bin / "cangjie-drill-probe").string()}, {}},
                             work / "home-warm-0");
    // The probe prints the expected key once per prompt, not polling for it.
    probe.environment.emplace_back("CANGJIE_PROBE_QUIET", "1");
    // The order follows the fields of Programs: ours, floor, oursWarm, floorWarm, probe.
    return {ours, floor, withHome(ours, work / "home-warm-0"),
            withHome(floor, work / "home-warm-1"), probe};
}

// Everything one run measured; a figure that could not be taken is empty.
struct Measured {
    StartupFigures startups;
    // Medians by benchmark name, present only when ours and the floor were both found.
    std::optional<std::map<std::string, Timing>> keyToPicture;
    std::optional<CountdownResult> countdown;
    std::optional<double> idleFloor;
    std::optional<DrillResult> drill;
    std::optional<std::vector<double>> keyPixelFloor;
    std::optional<DrillResult> soak;
    std::optional<BurstResult> burst;
};

// The steps run one after another on the same X session; a failed step is recorded and the later
// steps still run.
Measured measureAll(XSession& x, Run& run, const Programs& programs) {
    const TableOptions& options = run.options();
    Measured m;
    std::fprintf(stderr,
                 "1, 2a: start-up (warm and cold home) and memory at the first window, %d rounds "
                 "of each program in turn ...\n",
                 options.startupRuns);
    // Must come first: it creates the warm homes that oursWarm, floorWarm and the probe start in.
    m.startups = measureStartups(x, run, programs.ours, programs.floor);

    progress("3a: key to picture in process (offscreen) ...");
    m.keyToPicture = run.attempt("key to picture", [&] { return keyToPicture(run); });

    progress("4, 5: a 60 s drill left idle: countdown and CPU (about 65 s) ...");
    m.countdown = run.attempt("countdown and idle CPU",
                              [&] { return measureCountdown(x, programs.oursWarm, 5, 20); });
    // The floor's idle CPU is taken apart from ours, because figure 4 prints it beside ours.
    m.idleFloor = run.attempt("idle CPU of the floor",
                              [&] { return measureIdle(x, programs.floorWarm, 20); });

    progress("2b-2d, 3b: a 60 s drill with the right key every 200 ms (about 65 s) ...");
    // Run with the probe, which reports the keys it judged; this result feeds 2b, 2c, 2d and 3b,
    // and its smaps feed the breakdown.
    m.drill =
        run.attempt("60 s drill", [&] { return measureDrill(x, programs.probe, 200, -1, 90); });
    m.keyPixelFloor = run.attempt("key to pixels of the floor",
                                  [&] { return measureKeyPixel(x, programs.floorWarm, 40); });

    // Only with the soak option; without it soak stays empty and addDrillMemoryRows adds no 2e
    // row.
    if (options.soak) {
        progress("2e: a 30-minute drill (the longest list choice), the right key every 200 ms ...");
        m.soak = run.attempt("30-minute drill",
                             [&] { return measureDrill(x, programs.probe, 200, 5, 1900); });
    }

    progress("6: a burst of 5000 real key events ...");
    // Uses the probe again; figure 6 compares judged with sent.
    m.burst = run.attempt("burst", [&] { return measureBurst(x, programs.probe, 5000); });
    return m;
}

// The raw values behind the rows.
void logRawValues(Run& run, const Measured& m) {
    if (m.countdown) {
        run.log("countdown countdown_ms=" + fixed(m.countdown->countdownMs, 2) +
                " idle_cpu_pct=" + fixed(m.countdown->idleCpuPct, 3));
    }
    if (m.idleFloor) run.log("idle-floor idle_cpu_pct=" + fixed(*m.idleFloor, 3));
    // The 60 s drill and the soak are logged with the same drill tag, the soak second when it ran.
    for (const std::optional<DrillResult>* d : {&m.drill, &m.soak}) {
        if (!*d) continue;
        const DrillResult& r = **d;
        run.log("drill keys=" + std::to_string(r.keys) +
                " e2e_samples=" + std::to_string(r.latenciesMs.size()) +
                " hwm_first_kb=" + std::to_string(r.hwmFirstKb) +
                " hwm_first_key_kb=" + std::to_string(r.hwmFirstKeyKb) + " hwm_last_key_kb=" +
                std::to_string(r.hwmLastKeyKb) + " hwm_after_kb=" + std::to_string(r.hwmAfterKb) +
                " rss_after_kb=" + std::to_string(r.rssAfterKb) +
                " drill_ms=" + fixed(r.drillMs, 1));
    }
    if (m.burst) {
        const BurstResult& b = *m.burst;
        run.log("burst sent=" + std::to_string(b.sent) + " seen=" + std::to_string(b.seen) +
                " judged=" + std::to_string(b.judged) + " send_ms=" + fixed(b.sendMs, 1) +
                " judge_ms=" + fixed(b.judgeMs, 1) + " keys_per_s=" + fixed(b.keysPerS, 0));
    }
}

// ---- take the medians ----

// The start-up medians the rows compare against: the floor's and the lowest of the peers.
struct StartupMedians {
    // Needs both series unfailed and at least one paired warm ratio for ours.
    bool taken = false;      // ours and the floor, with at least one paired round
    // Starts true and turns false for any peer that failed or lacks warm or cold ratios; with no
    // peer installed it stays true.
    bool peersTaken = true;  // every installed peer, warm and cold
    // Infinity when no peer counts, so any finite ratio is below it.
    double lowestPeerWarmRatio = std::numeric_limits<double>::infinity();
    double lowestPeerColdRatio = std::numeric_limits<double>::infinity();
    // Of the peers whose window stayed still after its first frame in every round.
    double lowestPeerFrameRatio = std::numeric_limits<double>::infinity();
    // Also shows whether any peer counted: anyPeer checks it for finiteness.
    double lowestPeerHwm = std::numeric_limits<double>::infinity();
    // Set only when ours, the floor and every installed peer were taken.
    std::optional<double> floorHwm;  // the floor's peak RSS at its first window

    bool anyPeer() const { return std::isfinite(lowestPeerHwm); }
    // What a target says of the peers: the lowest of them, or that none is installed.
    std::string peerNote(const std::string& lowest) const {
        // With a lowest of "1.32" this gives " (lowest 1.32)"; callers format lowest even when it
        // goes unused.
        return anyPeer() ? " (lowest " + lowest + ")" : std::string(" (none installed)");
    }
};

StartupMedians startupMedians(const StartupFigures& startups) {
    StartupMedians m;
    m.taken = !startups.series[kOurs].failed && !startups.series[kFloor].failed &&
              !startups.series[kOurs].warmRatios.empty();
    // Peers start at index 2.
    for (std::size_t i = kFloor + 1; i < startups.programs.size(); ++i) {
        const StartupSeries& s = startups.series[i];
        if (s.failed || s.warmRatios.empty() || s.coldRatios.empty()) {
            m.peersTaken = false;
            continue;
        }
        m.lowestPeerWarmRatio = std::min(m.lowestPeerWarmRatio, median(s.warmRatios));
        m.lowestPeerColdRatio = std::min(m.lowestPeerColdRatio, median(s.coldRatios));
        // A peer with even one unsettled round is left out of the frame comparison but still
        // counts for the others.
        if (s.warmNeverStill == 0 && !s.warmFrameRatios.empty())
            m.lowestPeerFrameRatio = std::min(m.lowestPeerFrameRatio, median(s.warmFrameRatios));
        m.lowestPeerHwm = std::min(m.lowestPeerHwm, median(s.warmHwmKb));
    }
    // Because it needs every peer taken, 2a, 2b and 2e print FAILED when any peer failed.
    if (m.taken && m.peersTaken) m.floorHwm = median(startups.series[kFloor].warmHwmKb);
    return m;
}

// ---- print the rows ----

// What a figure came to: the cells between its name and its target, and whether it met it.
struct Outcome {
    // Ready-made cells; met holds yes, **no**, or - for figures that are only reported.
    std::string ours;
    std::string floor;
    std::string ratio;
    std::string met;
};

// The figure's row, or a FAILED row when it could not be taken.
void addFigure(Table& table, const std::string& figure, const std::string& target,
               const std::optional<Outcome>& outcome) {
    if (outcome) {
        table.add({figure, outcome->ours, outcome->floor, outcome->ratio, target, outcome->met});
    } else {
        // The target still shows on a FAILED row.
        table.add({figure, "FAILED", "-", "-", target, "**FAILED**"});
    }
}

// The outcome made only when the figure was taken: it reads what was measured.
template <typename MakeOutcome>
std::optional<Outcome> when(bool taken, MakeOutcome make) {
    // make runs only when taken holds, so its lambda may dereference the optionals that taken
    // checked.
    return taken ? std::optional<Outcome>(make()) : std::nullopt;
}

void addStartupRows(Table& table, const StartupFigures& startups, const StartupMedians& m,
                    const std::string& rounds) {
    const StartupSeries& ours = startups.series[kOurs];
    const StartupSeries& floor = startups.series[kFloor];
    addFigure(
        table,
        "1a. start-up, warm home, exec to window mapped, median of " + rounds +
            " (ms; ratio: median of the paired ratios)",
        "ratio <= " + fixed(kMostStartupRatio, 1) + ", below every peer" +
            m.peerNote(fixed(m.lowestPeerWarmRatio, 2)),
        when(m.taken && m.peersTaken, [&] {
            // The median of the per-round ratios, not a ratio of medians: rounds at 1.05, 1.12 and
            // 1.08 give 1.08.
            const double ratio = median(ours.warmRatios);
            return Outcome{
                fixed(median(ours.warmMs), 1), fixed(median(floor.warmMs), 1), fixed(ratio, 2),
                met(ratio <= kMostStartupRatio && (!m.anyPeer() || ratio < m.lowestPeerWarmRatio))};
        }));
    // Work moved past the map would shorten 1a and not this.
    const bool frameTaken = m.taken && m.peersTaken && ours.warmNeverStill == 0 &&
                            floor.warmNeverStill == 0 && !ours.warmFrameRatios.empty();
    // Taken only if ours and the floor had a still first frame in every round; when no peer
    // qualified, lowestPeerFrameRatio stays infinite, so the peer part of met passes.
    addFigure(table,
              "1d. start-up, warm home, exec to the first frame whole (every text drawn), "
              "median of " +
                  rounds + " (ms; ratio: median of the paired ratios)",
              "ratio <= " + fixed(kMostStartupRatio, 1) + ", below every peer" +
                  (std::isfinite(m.lowestPeerFrameRatio) || !m.anyPeer()
                       ? m.peerNote(fixed(m.lowestPeerFrameRatio, 2))
                       : std::string(" (no peer's window stayed still)")),
              when(frameTaken, [&] {
                  const double ratio = median(ours.warmFrameRatios);
                  return Outcome{fixed(median(ours.warmFrameMs), 1),
                                 fixed(median(floor.warmFrameMs), 1), fixed(ratio, 2),
                                 met(ratio <= kMostStartupRatio && ratio < m.lowestPeerFrameRatio)};
              }));
    // Only reported against the floor: met checks only that ours beats the lowest peer's cold
    // ratio.
    addFigure(table,
              "1b. start-up, cold home (new and empty every run), median of " + rounds +
                  " (ms; ratio: median of the paired ratios)",
              "report; below every peer" + m.peerNote(fixed(m.lowestPeerColdRatio, 2)),
              when(m.taken && m.peersTaken && !ours.coldRatios.empty(), [&] {
                  const double ratio = median(ours.coldRatios);
                  return Outcome{fixed(median(ours.coldMs), 1), fixed(median(floor.coldMs), 1),
                                 fixed(ratio, 2),
                                 met(!m.anyPeer() || ratio < m.lowestPeerColdRatio)};
              }));
    // Unlike the other rows, 1c does not need the peers to have been taken.
    const bool cpuTaken = m.taken && !ours.warmCpuRatios.empty();
    addFigure(table,
              "1c. start-up CPU time to the window mapped, all threads, warm home, median of " +
                  rounds + " (ms; ratio: median of the paired ratios)",
              cpuTaken ? "report: 1a without the waits for a CPU" : "report", when(cpuTaken, [&] {
                  // met is - because CPU time is reported, not bounded.
                  return Outcome{fixed(median(ours.warmCpuMs), 1),
                                 fixed(median(floor.warmCpuMs), 1),
                                 fixed(median(ours.warmCpuRatios), 2), "-"};
              }));
    addFigure(table,
              "1e. start-up CPU time to the first frame whole, all threads, warm home, median "
              "of " +
                  rounds + " (ms; ratio: median of the paired ratios)",
              frameTaken ? "report: 1d without the waits for a CPU" : "report",
              when(frameTaken, [&] {
                  return Outcome{fixed(median(ours.warmFrameCpuMs), 1),
                                 fixed(median(floor.warmFrameCpuMs), 1),
                                 fixed(median(ours.warmFrameCpuRatios), 2), "-"};
              }));
    // Reads m.floorHwm rather than the floor's series, so 2a also needs every peer taken.
    addFigure(table, "2a. peak RSS at the first window, warm home (MB)",
              "<= floor + " + std::to_string(kMostFirstWindowMb) + " MB, below every peer" +
                  m.peerNote(mb(m.lowestPeerHwm)),
              when(m.floorHwm.has_value(), [&] {
                  const double o = median(ours.warmHwmKb);
                  // Example: ours at 47000 KiB against a floor at 42000 KiB is 5000 KiB over,
                  // within 5120, and meets the target if also below the lowest peer.
                  return Outcome{
                      mb(o), mb(*m.floorHwm), signedMb(o - *m.floorHwm),
                      met(o - *m.floorHwm <= kMostFirstWindowMb * kKb && o < m.lowestPeerHwm)};
              }));
}

void addDrillMemoryRows(Table& table, const Measured& measured, const StartupMedians& m,
                        bool soakAsked) {
    const std::optional<DrillResult>& drill = measured.drill;
    addFigure(table, "2b. peak RSS after a 60 s drill, a key every 200 ms (MB)",
              "<= floor + " + std::to_string(kMostAfterDrillMb) +
                  " MB, below every peer's first window" + m.peerNote(mb(m.lowestPeerHwm)),
              when(drill && m.floorHwm, [&] {
                  // The drill's peak after it ends, compared with the floor's peak at its first
                  // window.
                  const double after = static_cast<double>(drill->hwmAfterKb);
                  return Outcome{mb(after), mb(*m.floorHwm), signedMb(after - *m.floorHwm),
                                 met(after - *m.floorHwm <= kMostAfterDrillMb * kKb &&
                                     after < m.lowestPeerHwm)};
              }));
    // Reported, not bounded: the prompt's picture buffer and the time-over box, which a drill
    // needs (the breakdown is in bench/RESULTS.md).
    addFigure(table, "2c. growth of peak RSS over that drill (MB)", "report",
              when(drill.has_value(), [&] {
                  // Peak after the drill minus the peak at that drill's first window, both in KiB.
                  const double growth = static_cast<double>(drill->hwmAfterKb - drill->hwmFirstKb);
                  return Outcome{mb(growth), "-", "-", "-"};
              }));
    const std::string leakFigure = "2d. of which while the drill runs, first key to last key (MB)";
    addFigure(
        table, drill ? leakFigure + " over " + std::to_string(drill->keys) + " keys" : leakFigure,
        "<= 1 MB: no leak", when(drill.has_value(), [&] {
            // The rise of the peak between the first and the last key; up to 1024 KiB passes.
            const double leak = static_cast<double>(drill->hwmLastKeyKb - drill->hwmFirstKeyKb);
            return Outcome{mb(leak), "-", "-", met(leak <= kKb)};
        }));
    // Without the soak option there is no 2e row at all, not even a FAILED one.
    if (!soakAsked) return;
    const std::optional<DrillResult>& soak = measured.soak;
    addFigure(table, "2e. peak RSS after a 30-minute drill, a key every 200 ms (MB)",
              "the same as 2b (within 0.5 MB)", when(soak && drill && m.floorHwm, [&] {
                  // Signed: a soak peak below 2b's gives a negative d, which passes; only growth
                  // beyond 512 KiB fails.
                  const double d = static_cast<double>(soak->hwmAfterKb - drill->hwmAfterKb);
                  return Outcome{mb(static_cast<double>(soak->hwmAfterKb)), mb(*m.floorHwm),
                                 signedMb(d) + " against 2b", met(d <= kKb / 2)};
              }));
}

void addKeyRows(Table& table, const Measured& measured) {
    const auto& ktp = measured.keyToPicture;
    addFigure(table,
              "3a. key to picture, in process, offscreen, median of " +
                  std::to_string(kKeyToPictureRepetitions) + " (us)",
              "ratio <= 1.0", when(ktp.has_value(), [&] {
                  // at cannot throw here, because keyToPicture already checked that both names
                  // exist.
                  const double o = ktp->at("key_to_picture/ours").realUs;
                  const double f = ktp->at("key_to_picture/floor").realUs;
                  // A wall-time ratio: 820 us against 800 us gives 1.03 and fails.
                  return Outcome{fixed(o, 0), fixed(f, 0), fixed(o / f, 2), met(o / f <= 1.0)};
              }));
    const std::optional<DrillResult>& drill = measured.drill;
    // Needs at least one latency sample from the drill; the floor's key-to-pixel values come from
    // a measurement of their own.
    const bool e2eTaken = drill && measured.keyPixelFloor && !drill->latenciesMs.empty();
    const std::string e2eFigure = "3b. X key press to changed pixels, Xvfb (ms)";
    addFigure(table,
              e2eTaken ? e2eFigure + ", median of " + std::to_string(drill->latenciesMs.size())
                       : e2eFigure,
              "report", when(e2eTaken, [&] {
                  const double o = median(drill->latenciesMs);
                  const double f = median(*measured.keyPixelFloor);
                  return Outcome{fixed(o, 2), fixed(f, 2), fixed(o / f, 2), "-"};
              }));
}

void addClockAndBurstRows(Table& table, const Measured& measured) {
    const std::optional<CountdownResult>& countdown = measured.countdown;
    addFigure(table, "4. idle CPU of a running drill over 20 s (% of a core)",
              "<= " + fixed(kMostIdleCpuPct, 1) + " %", when(countdown && measured.idleFloor, [&] {
                  return Outcome{fixed(countdown->idleCpuPct, 2), fixed(*measured.idleFloor, 2),
                                 "-", met(countdown->idleCpuPct <= kMostIdleCpuPct)};
              }));
    addFigure(table, "5. 60 s drill, Enter on Start to time-over box mapped (ms)", "within 100 ms",
              when(countdown.has_value(), [&] {
                  // Signed error from the nominal 60000 ms: 60042.3 ms prints +42.3 ms and passes,
                  // while 59880 ms prints -120.0 ms and fails.
                  const double error = countdown->countdownMs - 60000;
                  char late[64];
                  std::snprintf(late, sizeof late, "%+.1f ms", error);
                  return Outcome{fixed(countdown->countdownMs, 1), "60000", late,
                                 met(std::abs(error) <= 100)};
              }));
    const std::optional<BurstResult>& burst = measured.burst;
    addFigure(
        table,
        "6. keys judged a second, a burst of " +
            (burst ? std::to_string(burst->sent) + " X key events" : std::string("X key events")),
        ">= 1000/s, none lost", when(burst.has_value(), [&] {
            // Met needs both a rate of at least 1000 keys a second and every sent key judged.
            return Outcome{fixed(burst->keysPerS, 0) + " (" + std::to_string(burst->judged) +
                               " of " + std::to_string(burst->sent) + " judged)",
                           "-", "-", met(burst->keysPerS >= 1000 && burst->judged == burst->sent)};
        }));
}

void printFigureTable(const Measured& measured, const StartupMedians& m,
                      const TableOptions& options) {
    // Six columns, as each Outcome row gives; rows appear in the order of the four add calls.
    Table table({"figure", "ours", "floor", "ratio", "target", "met?"});
    addStartupRows(table, measured.startups, m, std::to_string(options.startupRuns));
    addDrillMemoryRows(table, measured, m, options.soak);
    addKeyRows(table, measured);
    addClockAndBurstRows(table, measured);
    table.print();
}

// The peers beside ours and the floor.
void printPeerTable(const StartupFigures& startups, const std::optional<double>& floorHwm,
                    int rounds) {
    // Eleven columns per program, ours and the floor included, one row each in program order.
    Table peers({"first window, " + std::to_string(rounds) + " rounds in turn",
                 "start-up, warm home (ms)", "ratio to floor", "start-up, cold home (ms)",
                 "ratio to floor", "first frame whole, warm (ms)", "ratio to floor",
                 "CPU to the map, warm (ms)", "ratio to floor", "peak RSS, warm (MB)",
                 "against floor"});
    for (std::size_t i = 0; i < startups.programs.size(); ++i) {
        const StartupSeries& s = startups.series[i];
        // A program missing any of its basic series gets an all-FAILED row, even if some of its
        // values were taken.
        if (s.failed || s.warmMs.empty() || s.coldMs.empty() || s.warmRatios.empty() ||
            s.coldRatios.empty()) {
            peers.add({startups.programs[i].name, "FAILED", "-", "FAILED", "-", "FAILED", "-",
                       "FAILED", "-", "FAILED", "-"});
            continue;
        }
        const double hwm = median(s.warmHwmKb);
        // Frame cells fall back to the count of unsettled rounds, e.g. never still in 3 of 10; the
        // last cell is the difference from the floor's median, or - for the floor itself or when
        // floorHwm was not set.
        peers.add({startups.programs[i].name, fixed(median(s.warmMs), 1),
                   fixed(median(s.warmRatios), 2), fixed(median(s.coldMs), 1),
                   fixed(median(s.coldRatios), 2),
                   s.warmNeverStill == 0 && !s.warmFrameMs.empty()
                       ? fixed(median(s.warmFrameMs), 1)
                       : "never still in " + std::to_string(s.warmNeverStill) + " of " +
                             std::to_string(s.warmMs.size()),
                   s.warmNeverStill == 0 && !s.warmFrameRatios.empty()
                       ? fixed(median(s.warmFrameRatios), 2)
                       : "-",
                   fixed(median(s.warmCpuMs), 1), fixed(median(s.warmCpuRatios), 2), mb(hwm),
                   floorHwm ? (i == kFloor ? std::string("-") : signedMb(hwm - *floorHwm)) : "-"});
    }
    peers.print();
}

void printKeyToPictureParts(const std::map<std::string, Timing>& ktp) {
    Table parts({"key to picture, in process (us, median of " +
                     std::to_string(kKeyToPictureRepetitions) + ")",
                 "wall time", "CPU time, all threads"});
    // Every benchmark whose name ended in the suffix gets a row, in name order.
    for (const auto& [name, t] : ktp) parts.add({name, fixed(t.realUs, 0), fixed(t.cpuUs, 0)});
    parts.print();
}

// The memory by mapping: printed, and the smaps behind it kept in the logs.
void printMemoryBreakdown(Run& run, const Measured& measured) {
    const fs::path logs(run.options().logDir);
    const StartupSeries& ours = measured.startups.series[kOurs];
    const StartupSeries& floor = measured.startups.series[kFloor];
    const std::optional<DrillResult>& drill = measured.drill;
    // Needs smaps of both ours and the floor from the last warm round; without them a failure is
    // recorded, which sets the exit status.
    if (!ours.smaps.empty() && !floor.smaps.empty()) {
        // With no drill the after column prints -.
        printResidentTable(floor.smaps, ours.smaps, drill ? drill->smapsAfter : "");
        std::ofstream(logs / "smaps-ours.txt") << ours.smaps;
        std::ofstream(logs / "smaps-floor.txt") << floor.smaps;
        writeResidentDetail(logs / "resident-ours.txt", ours.smaps);
        writeResidentDetail(logs / "resident-floor.txt", floor.smaps);
    } else {
        run.fail("memory by mapping", "no smaps of ours or of the floor");
    }
    // The after-drill smaps are written whenever the drill ran, even when the breakdown itself
    // could not be printed.
    if (drill) {
        std::ofstream(logs / "smaps-ours-after-drill.txt") << drill->smapsAfter;
        writeResidentDetail(logs / "resident-ours-after-drill.txt", drill->smapsAfter);
    }
}

// 0 when every figure was taken, 1 with the list of those that were not.
int exitStatus(const Run& run) {
    // Returns 0 only when no failure was recorded.
    if (run.failures().empty()) return 0;
    std::fprintf(stderr, "\nxbench: %zu figure(s) could not be taken:\n", run.failures().size());
    for (const std::string& failure : run.failures())
        std::fprintf(stderr, "  %s\n", failure.c_str());
    return 1;
}

}  // namespace

// The order matters: measure first, then the first-frame checks that can add failures, then the
// logs and tables, and the exit status last so it counts the failures from every step.
int runTable(XSession& x, const TableOptions& options) {
    Run run(options);
    const Measured measured = measureAll(x, run, programsIn(options));
    // A peer that animates has no still first frame; ours and the floor must have one.
    for (const std::size_t i : {kOurs, kFloor}) {
        const StartupSeries& s = measured.startups.series[i];
        // Failures are only recorded; the rows are still printed, and 1d and 1e show FAILED
        // because frameTaken needs zero unsettled rounds.
        if (s.warmNeverStill > 0) {
            run.fail("first frame of " + measured.startups.programs[i].name,
                     "its window did not stay still after its first frame in " +
                         std::to_string(s.warmNeverStill) + " start(s)");
        }
    }
    logRawValues(run, measured);
    // Computed once and shared by the figure and peer tables.
    const StartupMedians medians = startupMedians(measured.startups);
    printFigureTable(measured, medians, options);
    printPeerTable(measured.startups, medians.floorHwm, options.startupRuns);
    // Printed only when 3a was taken.
    if (measured.keyToPicture) printKeyToPictureParts(*measured.keyToPicture);
    printMemoryBreakdown(run, measured);
    // Flushes the tables so they are written out before the failure list goes to stderr.
    std::fflush(stdout);
    return exitStatus(run);
}

}  // namespace xbench
