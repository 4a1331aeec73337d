/*
 * Turns each finished run into seconds per iteration and peak memory, stores them under the
 * benchmark's name, then passes all runs on to the console.
 */
#include "Figures.h"

namespace orvanta::bench {

std::optional<Figure> Figures::find(const std::string& name) const {
    const auto found = figures_.find(name);
    if (found == figures_.end()) {
        return std::nullopt;
    }
    return found->second;
}

void CollectingReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        // Skips aggregates and failed runs; the zero test protects the division below.
        if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) {
            continue;
        }
        Figure figure{run.real_accumulated_time / static_cast<double>(run.iterations), 0};
        if (const auto peak = run.counters.find(peakCounter); peak != run.counters.end()) {
            figure.peakKiB = peak->second.value;
        }
        figures_.add(run.run_name.function_name, figure);
    }
    ConsoleReporter::ReportRuns(runs);
}

}  // namespace orvanta::bench
