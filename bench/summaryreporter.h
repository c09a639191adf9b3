#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "ratio.h"

// Prints Google Benchmark's console report, then a summary that sets each
// ".../editor" benchmark beside its ".../baseline": throughput and the
// ratio of their times (the median over repetitions) with its spread, and
// whether the target is met within it.
class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override;
    void printSummary() const;
    bool hasRun(const std::string &name) const { return measures.count(name) != 0; }

private:
    struct Measure
    {
        std::vector<double> seconds; // per iteration, one entry per repetition
        double median = 0; // per iteration, as Google Benchmark computed it
        double deviation = 0; // per iteration, the repetitions' standard deviation
        std::int64_t repetitions = 0;
        std::int64_t family = 0; // the order of registration
        double bytesPerSecond = 0;
        double widgets = 0;

        Ratio::Sample sample() const;
    };

    std::map<std::string, Measure> measures;
};
