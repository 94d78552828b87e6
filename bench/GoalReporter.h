#pragma once
// Runs the registered benchmarks and then prints each goal with its measured ratio:
// "GOAL <what>: <measured> x (goal <= <limit> x) ok|MISSED".

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace korvath::bench {

struct Goal {
    std::string what;
    std::string measured;  // benchmark name
    std::string floor;     // benchmark name it is compared with; empty: a time in milliseconds
    double limit;          // measured / floor (or the milliseconds) must stay at or below this
    // When given, the goal is a growth compared with another: (measured / floor) divided by
    // (otherMeasured / otherFloor).
    std::string otherMeasured = {};
    std::string otherFloor = {};
};

class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // The fastest repetition is the least disturbed by whatever else the machine does.
        for (const Run& run : runs) {
            // A run that failed measured nothing.
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty())
                name += "/" + run.run_name.args;
            // Whole processes are timed on the clock (the benchmark's own CPU time is only
            // the waiting); everything else by its CPU time.
            const double t = run.run_name.time_type.empty() ? run.GetAdjustedCPUTime()
                                                            : run.GetAdjustedRealTime();
            const auto it = times.find(name);
            if (it == times.end() || t < it->second)
                times[name] = t;
            units[name] = run.time_unit;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;  // in each run's own time unit
    std::map<std::string, benchmark::TimeUnit> units;
};

// Runs the benchmarks, prints every goal and gives the exit status: 1 when a goal was missed or
// could not be measured (its benchmark did not run), 0 when all were met.
inline int RunWithGoals(int argc, char** argv, const std::vector<Goal>& goals) {
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    int failed = 0;
    for (const Goal& g : goals) {
        const auto m = reporter.times.find(g.measured);
        if (g.floor.empty() && m != reporter.times.end()) {
            const double ms =
                m->second * 1e3 / benchmark::GetTimeUnitMultiplier(reporter.units[g.measured]);
            const bool ok = ms <= g.limit;
            failed += ok ? 0 : 1;
            std::printf("GOAL %-60s %6.2f ms (goal <= %.1f ms) %s\n", g.what.c_str(), ms, g.limit,
                        ok ? "ok" : "MISSED");
            continue;
        }
        // measured / floor, or nothing when either did not run.
        const auto ratioOf = [&](const std::string& measured,
                                 const std::string& floor) -> std::optional<double> {
            const auto a = reporter.times.find(measured);
            const auto b = reporter.times.find(floor);
            if (a == reporter.times.end() || b == reporter.times.end() || b->second <= 0)
                return std::nullopt;
            return a->second / b->second;
        };
        std::optional<double> ratio = ratioOf(g.measured, g.floor);
        std::string names = g.measured + " or " + g.floor;
        if (!g.otherMeasured.empty()) {
            const std::optional<double> other = ratioOf(g.otherMeasured, g.otherFloor);
            ratio = ratio && other && *other > 0 ? std::optional(*ratio / *other) : std::nullopt;
            names += " or " + g.otherMeasured + " or " + g.otherFloor;
        }
        if (!ratio) {
            ++failed;
            std::printf("GOAL %-60s not measured (%s did not run) MISSED\n", g.what.c_str(),
                        names.c_str());
            continue;
        }
        const bool ok = *ratio <= g.limit;
        failed += ok ? 0 : 1;
        std::printf("GOAL %-60s %6.2f x (goal <= %.1f x) %s\n", g.what.c_str(), *ratio, g.limit,
                    ok ? "ok" : "MISSED");
    }
    benchmark::Shutdown();
    return failed == 0 ? 0 : 1;
}

}  // namespace korvath::bench
