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

constexpr double kKb = 1024;  // KiB in a MiB
constexpr int kStartupSettleMs = 1000;
constexpr int kKeyToPictureRepetitions = 9;
constexpr auto kQuietGap = std::chrono::milliseconds(300);

// The typing tutors started beside ours as anchors, when they are installed. Only started
// and timed: nothing of theirs is read.
const std::vector<std::pair<std::string, std::string>> kPeers = {
    {"Tux Typing", "/usr/games/tuxtype"},
    {"Klavaro", "/usr/bin/klavaro"},
    {"KTouch", "/usr/bin/ktouch"},
};

std::string fixed(double value, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

std::string signedMb(double kb) {
    char text[64];
    std::snprintf(text, sizeof text, "%+.1f MB", kb / kKb);
    return text;
}

std::string mb(double kb) { return fixed(kb / kKb, 1); }

std::string met(bool ok) { return ok ? "yes" : "**no**"; }

struct Row {
    std::string figure;
    std::string ours;
    std::string floor;
    std::string ratio;
    std::string target;
    std::string met;
};

// The rows of one Markdown table, and what could not be measured.
class Table {
public:
    explicit Table(std::vector<std::string> header) : header_(std::move(header)) {}

    void add(std::vector<std::string> cells) { rows_.push_back(std::move(cells)); }
    void addRow(const Row& row) {
        add({row.figure, row.ours, row.floor, row.ratio, row.target, row.met});
    }

    void print() const {
        printLine(header_);
        std::string rule = "|";
        for (std::size_t i = 0; i < header_.size(); ++i) rule += "---|";
        std::printf("%s\n", rule.c_str());
        for (const auto& row : rows_) printLine(row);
        std::printf("\n");
    }

private:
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
    explicit Run(const TableOptions& options)
        : options_(options),
          log_(fs::path(options.logDir) / "runs.txt"),
          programsErr_(std::fopen((fs::path(options.logDir) / "programs.err").c_str(), "w")) {
        if (!log_ || programsErr_ == nullptr) {
            throw std::runtime_error("cannot write to " + options.logDir);
        }
        ChildProcess::sendStderrTo(fileno(programsErr_));
    }
    ~Run() {
        ChildProcess::sendStderrTo(-1);
        std::fclose(programsErr_);
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    void log(const std::string& line) {
        log_ << line << '\n';
        log_.flush();
    }

    // Runs one measurement; on failure notes why (for FAILED rows and the exit status).
    template <typename Measure>
    auto attempt(const std::string& what, Measure measure) -> std::optional<decltype(measure())> {
        try {
            return measure();
        } catch (const std::exception& e) {
            fail(what, e.what());
            return std::nullopt;
        }
    }

    void fail(const std::string& what, const std::string& why) {
        const std::string line = what + ": " + why;
        failures_.push_back(line);
        log("FAILED " + line);
        std::fprintf(stderr, "xbench: FAILED %s\n", line.c_str());
    }

    const std::vector<std::string>& failures() const { return failures_; }
    const TableOptions& options() const { return options_; }

private:
    const TableOptions& options_;
    std::ofstream log_;
    std::FILE* programsErr_;  // the programs' own messages
    std::vector<std::string> failures_;
};

void progress(const char* text) {
    std::fprintf(stderr, "%s\n", text);
    std::fflush(stderr);
}

// A home of the program's own (settings, caches, first-run state stay in it).
Program withHome(Program program, const fs::path& home) {
    fs::create_directories(home);
    const EnvironmentChanges homeVariables = {
        {"HOME", home.string()},
        {"XDG_CONFIG_HOME", (home / ".config").string()},
        {"XDG_DATA_HOME", (home / ".local/share").string()},
        {"XDG_CACHE_HOME", (home / ".cache").string()},
        {"XDG_STATE_HOME", (home / ".local/state").string()},
    };
    auto& environment = program.environment;
    environment.erase(
        std::remove_if(environment.begin(), environment.end(),
                       [&homeVariables](const auto& change) {
                           return std::any_of(
                               homeVariables.begin(), homeVariables.end(),
                               [&change](const auto& home) { return home.first == change.first; });
                       }),
        environment.end());
    environment.insert(environment.end(), homeVariables.begin(), homeVariables.end());
    return program;
}

// ---- 1 and 2a: start-up and the first window's memory, ours, the floor and the peers ----

struct StartupSeries {
    std::vector<double> warmMs;
    std::vector<double> coldMs;
    std::vector<double> warmCpuMs;
    std::vector<double> warmHwmKb;
    std::vector<double> coldHwmKb;
    bool failed = false;
    std::string smaps;  // from its last warm run
};

struct StartupFigures {
    std::vector<Program> programs;  // ours, the floor, then the installed peers
    std::vector<StartupSeries> series;
    // Per round, each program's start-up divided by the floor's of the same round.
    std::vector<std::vector<double>> warmRatios;
    std::vector<std::vector<double>> coldRatios;
    std::vector<std::vector<double>> warmCpuRatios;
};

constexpr std::size_t kOurs = 0;
constexpr std::size_t kFloor = 1;

StartupFigures measureStartups(XSession& x, Run& run, const Program& ours, const Program& floor) {
    StartupFigures figures;
    figures.programs = {ours, floor};
    for (const auto& [name, path] : kPeers) {
        if (access(path.c_str(), X_OK) == 0) figures.programs.push_back({name, {path}, {}});
    }
    const std::size_t n = figures.programs.size();
    figures.series.resize(n);
    figures.warmRatios.resize(n);
    figures.coldRatios.resize(n);
    figures.warmCpuRatios.resize(n);
    const fs::path work(run.options().workDir);
    const auto warmHome = [&work](std::size_t i) {
        return work / ("home-warm-" + std::to_string(i));
    };

    std::string last = "none";  // the program started before, for the log
    const auto once = [&](std::size_t i, const fs::path& home, const std::string& label,
                          bool keepSmaps) -> std::optional<StartupResult> {
        StartupSeries& series = figures.series[i];
        if (series.failed) return std::nullopt;
        const std::string previous = std::exchange(last, figures.programs[i].name);
        auto result =
            run.attempt("start-up of " + figures.programs[i].name + " (" + label + ")", [&] {
                return measureStartup(x, withHome(figures.programs[i], home), kStartupSettleMs,
                                      keepSmaps);
            });
        // The program has gone; the X server tidies up after it (its windows, pixmaps, fonts)
        // while it answers others. The next start begins on a quiet server and machine.
        x.sync();
        std::this_thread::sleep_for(kQuietGap);
        if (!result) {
            series.failed = true;
            return std::nullopt;
        }
        run.log("startup program=" + std::to_string(i) + " home=" + label + " after=\"" + previous +
                "\"" + " startup_ms=" + fixed(result->ms, 2) + " hwm_kb=" +
                std::to_string(result->hwmKb) + " rss_kb=" + std::to_string(result->rssKb));
        return result;
    };

    // A first start of each in its warm home, not counted: the home is then as a learner's
    // is every day after the first.
    for (std::size_t i = 0; i < n; ++i) once(i, warmHome(i), "warm-up", false);

    const int runs = run.options().startupRuns;
    std::mt19937 shuffler(1);  // the same orders in every run of the bench
    for (int round = 0; round < runs; ++round) {
        // In turn, in a new order every round: no program always follows the same one (a
        // program started right after a heavy one pays for its leftovers).
        std::vector<std::size_t> order(n);
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), shuffler);
        std::vector<std::optional<StartupResult>> warm(n);
        std::vector<std::optional<StartupResult>> cold(n);
        for (const std::size_t i : order) {
            warm[i] = once(i, warmHome(i), "warm", round == runs - 1 && i <= kFloor);
        }
        for (const std::size_t i : order) {
            // A new, empty home every time: the program's first start on this machine.
            const fs::path home =
                work / ("home-cold-" + std::to_string(i) + "-" + std::to_string(round));
            cold[i] = once(i, home, "cold", false);
            std::error_code ignored;
            fs::remove_all(home, ignored);
        }
        for (std::size_t i = 0; i < n; ++i) {
            StartupSeries& series = figures.series[i];
            if (warm[i]) {
                series.warmMs.push_back(warm[i]->ms);
                series.warmHwmKb.push_back(static_cast<double>(warm[i]->hwmKb));
                if (!warm[i]->smaps.empty()) series.smaps = warm[i]->smaps;
                series.warmCpuMs.push_back(warm[i]->cpuMs);
                if (warm[kFloor]) {
                    figures.warmRatios[i].push_back(warm[i]->ms / warm[kFloor]->ms);
                    figures.warmCpuRatios[i].push_back(warm[i]->cpuMs / warm[kFloor]->cpuMs);
                }
            }
            if (cold[i]) {
                series.coldMs.push_back(cold[i]->ms);
                series.coldHwmKb.push_back(static_cast<double>(cold[i]->hwmKb));
                if (cold[kFloor]) figures.coldRatios[i].push_back(cold[i]->ms / cold[kFloor]->ms);
            }
        }
    }
    return figures;
}

// ---- 3a: key to picture in process, from Google Benchmark's CSV ----

std::vector<std::string> csvFields(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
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
        if (header.empty()) {
            if (!fields.empty() && fields[0] == "name") header = fields;
            continue;
        }
        std::map<std::string, std::string> row;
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
        times.realUs[name].push_back(std::strtod(row["real_time"].c_str(), nullptr));
        times.cpuUs[name].push_back(std::strtod(row["cpu_time"].c_str(), nullptr));
    }
    return times;
}

// The medians of each benchmark's repetitions (aggregates left aside, they come from the
// same repetitions), throwing for one that had an error in any repetition.
std::map<std::string, Timing> keyToPicture(Run& run) {
    const fs::path logs(run.options().logDir);
    ChildProcess bench({(fs::path(run.options().binDir) / "key-to-picture-bench").string(),
                        "--benchmark_repetitions=" + std::to_string(kKeyToPictureRepetitions),
                        "--benchmark_min_time=0.3", "--benchmark_enable_random_interleaving=true",
                        "--benchmark_format=csv"},
                       {{"QT_QPA_PLATFORM", "offscreen"}});
    const auto status = bench.waitForExit(std::chrono::seconds(600));
    const std::string csv = bench.takeOutput();
    std::ofstream(logs / "key-to-picture.csv") << csv;
    if (status != 0) throw std::runtime_error("key-to-picture-bench did not end well");
    const BenchmarkTimes times = readBenchmarkCsv(csv);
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
        if (name.size() > suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            medians[name.substr(0, name.size() - suffix.size())] =
                Timing{median(values), median(times.cpuUs.at(name))};
        }
    }
    for (const char* needed : {"key_to_picture/ours", "key_to_picture/floor"}) {
        if (medians.count(needed) == 0) throw std::runtime_error(std::string("no ") + needed);
    }
    return medians;
}

// ---- the memory breakdown ----

void printResidentTable(const std::string& floorSmaps, const std::string& oursSmaps,
                        const std::string& afterSmaps) {
    const auto floorKb = residentByKind(floorSmaps);
    const auto oursKb = residentByKind(oursSmaps);
    const auto afterKb =
        afterSmaps.empty() ? std::map<std::string, long>{} : residentByKind(afterSmaps);
    std::set<std::string> kinds;
    for (const auto* kb : {&floorKb, &oursKb, &afterKb}) {
        for (const auto& entry : *kb) kinds.insert(entry.first);
    }
    const auto at = [](const std::map<std::string, long>& kb, const std::string& kind) {
        const auto it = kb.find(kind);
        return it != kb.end() ? static_cast<double>(it->second) : 0.0;
    };
    std::vector<std::string> order(kinds.begin(), kinds.end());
    std::sort(order.begin(), order.end(), [&](const std::string& a, const std::string& b) {
        return at(oursKb, a) - at(floorKb, a) > at(oursKb, b) - at(floorKb, b);
    });
    Table table({"resident by mapping (MB)", "floor, first window", "ours, first window",
                 "ours - floor", "ours after the drill (probe)"});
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

void writeResidentDetail(const fs::path& file, const std::string& smaps) {
    std::vector<std::pair<long, std::string>> rows;
    for (const auto& [mapping, kb] : residentByMapping(smaps)) rows.emplace_back(kb, mapping);
    std::sort(rows.rbegin(), rows.rend());
    std::ofstream out(file);
    for (const auto& [kb, mapping] : rows) out << kb << " KiB\t" << mapping << '\n';
}

}  // namespace

int runTable(XSession& x, const TableOptions& options) {
    Run run(options);
    const fs::path bin(options.binDir);
    const fs::path logs(options.logDir);
    const fs::path work(options.workDir);
    // Start-up gives each program its homes; the other figures run in the warm ones.
    const Program ours = {"ours (cangjie-drill)", {(bin / "cangjie-drill").string()}, {}};
    const Program floor = {"floor (floor-window)", {(bin / "floor-window").string()}, {}};
    const Program oursWarm = withHome(ours, work / "home-warm-0");
    const Program floorWarm = withHome(floor, work / "home-warm-1");
    Program probe = withHome({"ours with the probe", {(bin / "cangjie-drill-probe").string()}, {}},
                             work / "home-warm-0");
    // The probe prints the expected key once per prompt, not polling for it.
    probe.environment.emplace_back("CANGJIE_PROBE_QUIET", "1");

    const int runs = options.startupRuns;
    std::fprintf(stderr,
                 "1, 2a: start-up (warm and cold home) and memory at the first window, %d rounds "
                 "of each program in turn ...\n",
                 runs);
    const StartupFigures startups = measureStartups(x, run, ours, floor);

    progress("3a: key to picture in process (offscreen) ...");
    const auto ktp = run.attempt("key to picture", [&] { return keyToPicture(run); });

    progress("4, 5: a 60 s drill left idle: countdown and CPU (about 65 s) ...");
    const auto countdown =
        run.attempt("countdown and idle CPU", [&] { return measureCountdown(x, oursWarm, 5, 20); });
    const auto idleFloor =
        run.attempt("idle CPU of the floor", [&] { return measureIdle(x, floorWarm, 20); });

    progress("2b-2d, 3b: a 60 s drill with the right key every 200 ms (about 65 s) ...");
    const auto drill =
        run.attempt("60 s drill", [&] { return measureDrill(x, probe, 200, -1, 90); });
    const auto keyPixelFloor = run.attempt("key to pixels of the floor",
                                           [&] { return measureKeyPixel(x, floorWarm, 40); });

    std::optional<DrillResult> soak;
    if (options.soak) {
        progress("2e: a 30-minute drill (the longest list choice), the right key every 200 ms ...");
        soak = run.attempt("30-minute drill", [&] { return measureDrill(x, probe, 200, 5, 1900); });
    }

    progress("6: a burst of 5000 real key events ...");
    const auto burst = run.attempt("burst", [&] { return measureBurst(x, probe, 5000); });

    // The raw values behind the rows.
    if (countdown) {
        run.log("countdown countdown_ms=" + fixed(countdown->countdownMs, 2) +
                " idle_cpu_pct=" + fixed(countdown->idleCpuPct, 3));
    }
    if (idleFloor) run.log("idle-floor idle_cpu_pct=" + fixed(*idleFloor, 3));
    const std::optional<DrillResult>* const drills[] = {&drill, &soak};
    for (const std::optional<DrillResult>* d : drills) {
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
    if (burst) {
        run.log(
            "burst sent=" + std::to_string(burst->sent) + " seen=" + std::to_string(burst->seen) +
            " judged=" + std::to_string(burst->judged) + " send_ms=" + fixed(burst->sendMs, 1) +
            " judge_ms=" + fixed(burst->judgeMs, 1) + " keys_per_s=" + fixed(burst->keysPerS, 0));
    }

    // ---- the table ----
    Table table({"figure", "ours", "floor", "ratio", "target", "met?"});
    const auto failedRow = [&table](const std::string& figure, const std::string& target) {
        table.addRow(Row{figure, "FAILED", "-", "-", target, "**FAILED**"});
    };
    const StartupSeries& oursStart = startups.series[kOurs];
    const StartupSeries& floorStart = startups.series[kFloor];
    const bool startupsTaken =
        !oursStart.failed && !floorStart.failed && !startups.warmRatios[kOurs].empty();
    bool peersTaken = true;
    double lowestPeerWarmRatio = std::numeric_limits<double>::infinity();
    double lowestPeerColdRatio = std::numeric_limits<double>::infinity();
    double lowestPeerHwm = std::numeric_limits<double>::infinity();
    for (std::size_t i = kFloor + 1; i < startups.programs.size(); ++i) {
        const StartupSeries& s = startups.series[i];
        if (s.failed || startups.warmRatios[i].empty() || startups.coldRatios[i].empty()) {
            peersTaken = false;
            continue;
        }
        lowestPeerWarmRatio = std::min(lowestPeerWarmRatio, median(startups.warmRatios[i]));
        lowestPeerColdRatio = std::min(lowestPeerColdRatio, median(startups.coldRatios[i]));
        lowestPeerHwm = std::min(lowestPeerHwm, median(s.warmHwmKb));
    }
    const bool anyPeer = std::isfinite(lowestPeerHwm);
    const std::string rounds = std::to_string(runs);

    const std::string warmFigure = "1a. start-up, warm home, exec to window mapped, median of " +
                                   rounds + " (ms; ratio: median of the paired ratios)";
    const std::string warmTarget = "ratio <= 1.2, below every peer" +
                                   (anyPeer ? " (lowest " + fixed(lowestPeerWarmRatio, 2) + ")"
                                            : std::string(" (none installed)"));
    if (startupsTaken && peersTaken) {
        const double ratio = median(startups.warmRatios[kOurs]);
        table.addRow(Row{warmFigure, fixed(median(oursStart.warmMs), 1),
                         fixed(median(floorStart.warmMs), 1), fixed(ratio, 2), warmTarget,
                         met(ratio <= 1.2 && (!anyPeer || ratio < lowestPeerWarmRatio))});
    } else {
        failedRow(warmFigure, warmTarget);
    }
    const std::string coldFigure = "1b. start-up, cold home (new and empty every run), median of " +
                                   rounds + " (ms; ratio: median of the paired ratios)";
    const std::string coldTarget =
        "report; below every peer" + (anyPeer ? " (lowest " + fixed(lowestPeerColdRatio, 2) + ")"
                                              : std::string(" (none installed)"));
    if (startupsTaken && peersTaken && !startups.coldRatios[kOurs].empty()) {
        const double ratio = median(startups.coldRatios[kOurs]);
        table.addRow(Row{coldFigure, fixed(median(oursStart.coldMs), 1),
                         fixed(median(floorStart.coldMs), 1), fixed(ratio, 2), coldTarget,
                         met(!anyPeer || ratio < lowestPeerColdRatio)});
    } else {
        failedRow(coldFigure, coldTarget);
    }

    const std::string cpuFigure =
        "1c. start-up CPU time to the window mapped, all threads, warm home, median of " + rounds +
        " (ms; ratio: median of the paired ratios)";
    if (startupsTaken && !startups.warmCpuRatios[kOurs].empty()) {
        table.addRow(Row{cpuFigure, fixed(median(oursStart.warmCpuMs), 1),
                         fixed(median(floorStart.warmCpuMs), 1),
                         fixed(median(startups.warmCpuRatios[kOurs]), 2),
                         "report: 1a without the waits for a CPU", "-"});
    } else {
        failedRow(cpuFigure, "report");
    }

    const std::string firstFigure = "2a. peak RSS at the first window, warm home (MB)";
    const std::string firstTarget =
        "<= floor + 9 MB, below every peer" +
        (anyPeer ? " (lowest " + mb(lowestPeerHwm) + ")" : std::string(" (none installed)"));
    std::optional<double> floorHwm;
    if (startupsTaken && peersTaken) {
        const double o = median(oursStart.warmHwmKb);
        floorHwm = median(floorStart.warmHwmKb);
        table.addRow(Row{firstFigure, mb(o), mb(*floorHwm), signedMb(o - *floorHwm), firstTarget,
                         met(o - *floorHwm <= 9 * kKb && o < lowestPeerHwm)});
    } else {
        failedRow(firstFigure, firstTarget);
    }

    const std::string afterFigure = "2b. peak RSS after a 60 s drill, a key every 200 ms (MB)";
    const std::string afterTarget =
        "<= floor + 12 MB, below every peer's first window" +
        (anyPeer ? " (lowest " + mb(lowestPeerHwm) + ")" : std::string(" (none installed)"));
    const std::string growthFigure = "2c. growth of peak RSS over that drill (MB)";
    const std::string leakFigure = "2d. of which while the drill runs, first key to last key (MB)";
    if (drill && floorHwm) {
        const double after = static_cast<double>(drill->hwmAfterKb);
        table.addRow(Row{afterFigure, mb(after), mb(*floorHwm), signedMb(after - *floorHwm),
                         afterTarget, met(after - *floorHwm <= 12 * kKb && after < lowestPeerHwm)});
    } else {
        failedRow(afterFigure, afterTarget);
    }
    if (drill) {
        const double growth = static_cast<double>(drill->hwmAfterKb - drill->hwmFirstKb);
        table.addRow(Row{growthFigure, mb(growth), "-", "-", "<= 1 MB", met(growth <= kKb)});
        const double leak = static_cast<double>(drill->hwmLastKeyKb - drill->hwmFirstKeyKb);
        table.addRow(Row{leakFigure + " over " + std::to_string(drill->keys) + " keys", mb(leak),
                         "-", "-", "<= 1 MB: no leak", met(leak <= kKb)});
    } else {
        failedRow(growthFigure, "<= 1 MB");
        failedRow(leakFigure, "<= 1 MB: no leak");
    }
    if (options.soak) {
        const std::string soakFigure =
            "2e. peak RSS after a 30-minute drill, a key every 200 ms (MB)";
        const std::string soakTarget = "the same as 2b (within 0.5 MB)";
        if (soak && drill && floorHwm) {
            const double d = static_cast<double>(soak->hwmAfterKb - drill->hwmAfterKb);
            table.addRow(Row{soakFigure, mb(static_cast<double>(soak->hwmAfterKb)), mb(*floorHwm),
                             signedMb(d) + " against 2b", soakTarget, met(d <= kKb / 2)});
        } else {
            failedRow(soakFigure, soakTarget);
        }
    }

    const std::string ktpFigure = "3a. key to picture, in process, offscreen, median of " +
                                  std::to_string(kKeyToPictureRepetitions) + " (us)";
    if (ktp) {
        const double o = ktp->at("key_to_picture/ours").realUs;
        const double f = ktp->at("key_to_picture/floor").realUs;
        table.addRow(Row{ktpFigure, fixed(o, 0), fixed(f, 0), fixed(o / f, 2), "ratio <= 1.0",
                         met(o / f <= 1.0)});
    } else {
        failedRow(ktpFigure, "ratio <= 1.0");
    }
    const std::string e2eFigure = "3b. X key press to changed pixels, Xvfb (ms)";
    if (drill && keyPixelFloor && !drill->latenciesMs.empty()) {
        const double o = median(drill->latenciesMs);
        const double f = median(*keyPixelFloor);
        table.addRow(Row{e2eFigure + ", median of " + std::to_string(drill->latenciesMs.size()),
                         fixed(o, 2), fixed(f, 2), fixed(o / f, 2), "report", "-"});
    } else {
        failedRow(e2eFigure, "report");
    }
    const std::string idleFigure = "4. idle CPU of a running drill over 20 s (% of a core)";
    if (countdown && idleFloor) {
        table.addRow(Row{idleFigure, fixed(countdown->idleCpuPct, 2), fixed(*idleFloor, 2), "-",
                         "<= 1 %", met(countdown->idleCpuPct <= 1)});
    } else {
        failedRow(idleFigure, "<= 1 %");
    }
    const std::string countdownFigure =
        "5. 60 s drill, Enter on Start to time-over box mapped (ms)";
    if (countdown) {
        const double error = countdown->countdownMs - 60000;
        char late[64];
        std::snprintf(late, sizeof late, "%+.1f ms", error);
        table.addRow(Row{countdownFigure, fixed(countdown->countdownMs, 1), "60000", late,
                         "within 100 ms", met(std::abs(error) <= 100)});
    } else {
        failedRow(countdownFigure, "within 100 ms");
    }
    const std::string burstFigure = "6. keys judged a second, a burst of X key events";
    if (burst) {
        table.addRow(Row{
            "6. keys judged a second, a burst of " + std::to_string(burst->sent) + " X key events",
            fixed(burst->keysPerS, 0) + " (" + std::to_string(burst->judged) + " of " +
                std::to_string(burst->sent) + " judged)",
            "-", "-", ">= 1000/s, none lost",
            met(burst->keysPerS >= 1000 && burst->judged == burst->sent)});
    } else {
        failedRow(burstFigure, ">= 1000/s, none lost");
    }
    table.print();

    // The peers beside ours and the floor.
    Table peers({"first window, " + rounds + " rounds in turn", "start-up, warm home (ms)",
                 "ratio to floor", "start-up, cold home (ms)", "ratio to floor",
                 "CPU to the map, warm (ms)", "ratio to floor", "peak RSS, warm (MB)",
                 "against floor"});
    for (std::size_t i = 0; i < startups.programs.size(); ++i) {
        const StartupSeries& s = startups.series[i];
        if (s.failed || s.warmMs.empty() || s.coldMs.empty() || startups.warmRatios[i].empty() ||
            startups.coldRatios[i].empty()) {
            peers.add({startups.programs[i].name, "FAILED", "-", "FAILED", "-", "FAILED", "-",
                       "FAILED", "-"});
            continue;
        }
        const double hwm = median(s.warmHwmKb);
        peers.add({startups.programs[i].name, fixed(median(s.warmMs), 1),
                   fixed(median(startups.warmRatios[i]), 2), fixed(median(s.coldMs), 1),
                   fixed(median(startups.coldRatios[i]), 2), fixed(median(s.warmCpuMs), 1),
                   fixed(median(startups.warmCpuRatios[i]), 2), mb(hwm),
                   floorHwm ? (i == kFloor ? std::string("-") : signedMb(hwm - *floorHwm)) : "-"});
    }
    peers.print();

    if (ktp) {
        Table parts({"key to picture, in process (us, median of " +
                         std::to_string(kKeyToPictureRepetitions) + ")",
                     "wall time", "CPU time, all threads"});
        for (const auto& [name, t] : *ktp) parts.add({name, fixed(t.realUs, 0), fixed(t.cpuUs, 0)});
        parts.print();
    }

    if (!oursStart.smaps.empty() && !floorStart.smaps.empty()) {
        printResidentTable(floorStart.smaps, oursStart.smaps, drill ? drill->smapsAfter : "");
        std::ofstream(logs / "smaps-ours.txt") << oursStart.smaps;
        std::ofstream(logs / "smaps-floor.txt") << floorStart.smaps;
        writeResidentDetail(logs / "resident-ours.txt", oursStart.smaps);
        writeResidentDetail(logs / "resident-floor.txt", floorStart.smaps);
    } else {
        run.fail("memory by mapping", "no smaps of ours or of the floor");
    }
    if (drill) {
        std::ofstream(logs / "smaps-ours-after-drill.txt") << drill->smapsAfter;
        writeResidentDetail(logs / "resident-ours-after-drill.txt", drill->smapsAfter);
    }
    std::fflush(stdout);

    if (!run.failures().empty()) {
        std::fprintf(stderr, "\nxbench: %zu figure(s) could not be taken:\n",
                     run.failures().size());
        for (const std::string& failure : run.failures()) {
            std::fprintf(stderr, "  %s\n", failure.c_str());
        }
        return 1;
    }
    return 0;
}

}  // namespace xbench
