/*
 * Turns figures into cells and writes them as Markdown rows; a figure that is missing, or lacks
 * the value a cell needs, becomes a dash.
 */
#include "TableWriter.h"

#include <filesystem>
#include <iomanip>
#include <sstream>

namespace orvanta::bench {

std::string TableWriter::time(const std::optional<Figure>& figure) {
    // Two decimals below 10 ms, none from there on: 0.00456 s gives 4.56 ms and 0.0456 s gives 46
    // ms.
    return figure ? fixed(figure->seconds * 1000, figure->seconds < 0.01 ? 2 : 0) + " ms" : "—";
}

std::string TableWriter::memory(const std::optional<Figure>& figure) {
    return figure && figure->peakKiB > 0 ? fixed(figure->peakKiB / 1024, 0) + " MiB" : "—";
}

std::string TableWriter::ratio(const std::optional<Figure>& ours,
                               const std::optional<Figure>& theirs) {
    return ours && theirs && theirs->seconds > 0 ? fixed(ours->seconds / theirs->seconds, 2) : "—";
}

std::string TableWriter::fixed(double value, int decimals) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(decimals) << value;
    return text.str();
}

void TableWriter::row(const std::vector<std::string>& cells) {
    out_ << "|";
    for (const std::string& cell : cells) {
        out_ << ' ' << cell << " |";
    }
    out_ << '\n';
}

void TableWriter::header(const std::vector<std::string>& cells) {
    row(cells);
    // Markdown needs this second row, with as many cells as the first, to see a table.
    row(std::vector<std::string>(cells.size(), "---"));
}

double TableWriter::fileMiB() const {
    // Asked of the disk at each call; file_size throws if the file is missing.
    return static_cast<double>(std::filesystem::file_size(mdbFile(setup_))) / (1024 * 1024);
}

}  // namespace orvanta::bench
