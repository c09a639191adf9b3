#include "summaryreporter.h"

#include <algorithm>
#include <cstdio>

namespace {

struct Target
{
    const char *group;
    double ratio; // the highest ratio of times, editor to baseline, or 0
    double seconds; // the longest time per iteration of the editor, or 0
};

// What each group aims at; the first group that a pair's name starts with
// holds for it.
const Target targets[] = {
    { "load/", 1.0, 0 },
    // The same order of time as copying the file, which neither reads the
    // file again nor syncs it to disk.
    { "apply/", 10.0, 0 },
    { "window/keymap", 0, 0.050 },
    // A history of any size costs the start nothing: within noise.
    { "window/history", 1.05, 0 },
    // The window paints as soon as a bare one of its widgets, on the demo's
    // pictures and on notes that would inflate for seconds.
    { "window/demo", 1.0, 0 },
    { "window/notes", 1.0, 0 },
    { "window/", 1.3, 0 },
};

std::string withoutSide(const std::string &name, const std::string &side)
{
    return name.substr(0, name.size() - side.size());
}

bool endsWith(const std::string &name, const std::string &end)
{
    return name.size() >= end.size()
        && name.compare(name.size() - end.size(), end.size(), end) == 0;
}

} // namespace

Ratio::Sample SummaryReporter::Measure::sample() const
{
    return median > 0 ? Ratio::of(median, deviation, int(repetitions)) : Ratio::of(seconds);
}

void SummaryReporter::ReportRuns(const std::vector<Run> &runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
        // With --benchmark_display_aggregates_only only the statistics come
        // here; their median and standard deviation stand for the
        // repetitions.
        const bool isAggregate = run.run_type == Run::RT_Aggregate;
        const bool isMedian = isAggregate && run.aggregate_name == "median";
        const bool isDeviation = isAggregate && run.aggregate_name == "stddev";
        if ((!isMedian && !isDeviation && run.run_type != Run::RT_Iteration) || run.error_occurred
            || run.iterations == 0)
            continue;
        Measure &measure = measures[run.run_name.function_name];
        measure.family = run.family_index;
        const double seconds = run.real_accumulated_time / double(run.iterations);
        if (isMedian) {
            measure.median = seconds;
            measure.repetitions = run.repetitions;
        } else if (isDeviation) {
            measure.deviation = seconds;
        } else {
            measure.seconds.push_back(seconds);
        }
        if (auto bytes = run.counters.find("bytes_per_second"); bytes != run.counters.end())
            measure.bytesPerSecond = bytes->second.value;
        if (auto widgets = run.counters.find("widgets"); widgets != run.counters.end())
            measure.widgets = widgets->second.value;
    }
}

void SummaryReporter::printSummary() const
{
    std::printf("\nEditor against baseline (median time per iteration, ratio = editor / "
                "baseline, ± its standard error from the repetitions' spread):\n");
    // Random interleaving reports in any order; the summary keeps the order
    // of registration.
    std::vector<std::string> names;
    for (const auto &entry : measures)
        names.push_back(entry.first);
    std::sort(names.begin(), names.end(), [this](const std::string &a, const std::string &b) {
        return measures.at(a).family < measures.at(b).family;
    });
    for (const std::string &name : names) {
        if (!endsWith(name, "/editor"))
            continue;
        const Measure &editor = measures.at(name);
        const std::string pair = withoutSide(name, "/editor");
        const auto baseline = measures.find(pair + "/baseline");
        if (baseline == measures.end())
            continue;
        const Ratio::Sample editorSample = editor.sample();
        const double editorTime = editorSample.median;
        const Ratio::Value ratio = Ratio::between(editorSample, baseline->second.sample());
        std::printf("  %-22s editor %11.3f us, baseline %11.3f us, ratio %.3f%s", pair.c_str(),
                    editorTime * 1e6, baseline->second.sample().median * 1e6, ratio.ratio,
                    Ratio::spreadText(ratio.spread, 3).c_str());
        if (editor.bytesPerSecond > 0)
            std::printf(", %7.1f MiB/s against %7.1f MiB/s", editor.bytesPerSecond / (1 << 20),
                        baseline->second.bytesPerSecond / (1 << 20));
        if (baseline->second.widgets > 0)
            std::printf(", %.0f widgets each", baseline->second.widgets);
        for (const Target &target : targets) {
            if (pair.rfind(target.group, 0) != 0)
                continue;
            if (target.ratio > 0)
                std::printf(" (target at most %g: %s)", target.ratio,
                            Ratio::verdict(ratio, target.ratio));
            if (target.seconds > 0)
                std::printf(" (target under %.0f ms: %s)", target.seconds * 1e3,
                            editorTime < target.seconds ? "met" : "MISSED");
            break;
        }
        std::printf("\n");
    }
}
