// What each benchmark measured, by name, for the tables printed after the run.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orvanta::bench {

struct Figure {
    double seconds = 0;  // per iteration
    double peakKiB = 0;  // 0 when not measured
};

class Figures {
  public:
    void add(const std::string& name, const Figure& figure) { figures_[name] = figure; }
    std::optional<Figure> find(const std::string& name) const;

  private:
    std::map<std::string, Figure> figures_;
};

// The usual console output, keeping every run's figures as well.
class CollectingReporter : public benchmark::ConsoleReporter {
  public:
    explicit CollectingReporter(Figures& figures) : figures_(figures) {}
    void ReportRuns(const std::vector<Run>& runs) override;

  private:
    Figures& figures_;
};

// The counter a benchmark sets to the largest peak memory of the processes it ran.
inline constexpr const char* peakCounter = "peak_KiB";

}  // namespace orvanta::bench
