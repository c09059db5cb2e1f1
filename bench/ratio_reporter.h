#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

// Prints each benchmark's real time over its anchor's once all have run. An
// anchor is named after the benchmark it stands beside plus "_" and a word
// (LoadList and LoadList_IconvAnchor); with repetitions the median stands for
// the benchmark.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const std::string& name = run.run_name.function_name;
            // With repetitions the median stands for the benchmark.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                times_[name] = run.GetAdjustedRealTime();
                medians_.insert(name);
            } else if (run.run_type == Run::RT_Iteration && !medians_.count(name)) {
                times_[name] = run.GetAdjustedRealTime();
            }
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-36s %12s %12s %8s\n", "ours / anchor (real time, ms)", "ours", "anchor", "ratio");
        for (const auto& [name, anchorTime] : times_) {
            const auto cut = name.find("_");
            if (cut == std::string::npos)
                continue;
            const auto ours = times_.find(name.substr(0, cut));
            if (ours == times_.end())
                continue;
            std::printf("%-36s %12.3f %12.3f %7.2fx\n", name.c_str(), ours->second, anchorTime, ours->second / anchorTime);
        }
    }

private:
    std::map<std::string, double> times_;
    std::set<std::string> medians_;
};
