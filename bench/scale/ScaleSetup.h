// One directory the benchmarks measure, and where its files are.
//
// A directory holds Agencias.mdb and Agencias.sqlite (the same rows through mdb-export's
// CSV, by bench/convert-to-sqlite.sh). The generated ones are named by their number of agencies; a
// directory given to bench/run-benchmarks.sh is a copy under another name, measured on the targets
// alone.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace orvanta::bench {

struct ScaleSetup {
    std::filesystem::path directory;
    std::string label;                  // what the tables call it: "3000 agencies", a path
    std::size_t agencies = 0;           // the rows of Agencias
    bool generated = true;              // by orvanta-demo: every table, not the targets alone
    std::filesystem::path queryTool;    // orvanta-query
    std::filesystem::path driveTool;    // orvanta-drive
    std::filesystem::path sessionTool;  // this program, run with --window-action
    std::filesystem::path converter;    // bench/convert-to-sqlite.sh
};

inline std::filesystem::path mdbFile(const ScaleSetup& setup) {
    return setup.directory / "Agencias.mdb";
}
inline std::filesystem::path sqliteFile(const ScaleSetup& setup) {
    return setup.directory / "Agencias.sqlite";
}
// A benchmark's name after the directory's: "3000/search warm/orvanta".
inline std::string sized(const ScaleSetup& setup, const std::string& name) {
    return setup.directory.filename().string() + "/" + name;
}

}  // namespace orvanta::bench
