#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

// Manually timed iterations, kept so that their median can be reported
// beside Google Benchmark's mean: on a busy machine the odd slow one moves
// the mean, not the median.
struct TimingSamples {
    std::vector<double> ms;

    void add(std::chrono::steady_clock::duration d, benchmark::State& state)
    {
        const double seconds = std::chrono::duration<double>(d).count();
        ms.push_back(seconds * 1000);
        state.SetIterationTime(seconds);
    }

    // Sets the median_ms and p90_ms counters; returns the median.
    double report(benchmark::State& state)
    {
        if (ms.empty())
            return 0;
        std::sort(ms.begin(), ms.end());
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
        return ms[ms.size() / 2];
    }
};

// Registers fn(state, item) as the manually timed benchmark "<name>/<label>"
// run a fixed number of times, in milliseconds.
template <class Fn, class Case>
void registerTimed(const std::string& name, const Case& item, Fn fn, int iterations = 30)
{
    benchmark::RegisterBenchmark((name + "/" + item.label).c_str(), fn, item)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(iterations);
}
