// Markdown tables of one directory's figures, looked up by benchmark name.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Figures.h"
#include "ScaleSetup.h"

namespace orvanta::bench {

class TableWriter {
  public:
    TableWriter(std::ostream& out, const ScaleSetup& setup, const Figures& figures)
        : out_(out), setup_(setup), figures_(figures) {}

    // The figure of the benchmark `name` of this directory (after its "3000/").
    std::optional<Figure> figure(const std::string& name) const {
        return figures_.find(sized(setup_, name));
    }
    static std::string time(const std::optional<Figure>& figure);
    static std::string memory(const std::optional<Figure>& figure);
    static std::string ratio(const std::optional<Figure>& ours,
                             const std::optional<Figure>& theirs);
    static std::string fixed(double value, int decimals);

    void row(const std::vector<std::string>& cells);
    void header(const std::vector<std::string>& cells);
    double fileMiB() const;
    std::size_t agencies() const { return setup_.agencies; }
    const std::string& label() const { return setup_.label; }

  private:
    std::ostream& out_;
    const ScaleSetup& setup_;
    const Figures& figures_;
};

}  // namespace orvanta::bench
