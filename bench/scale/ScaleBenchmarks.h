// The benchmarks of one directory size, and the tables of what they measured.
//
// Each size has a directory of its own, named by its number of agencies, holding
// Agencias.mdb (written by orvanta-demo) and Agencias.sqlite (the same rows through
// mdb-export's CSV).
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "Figures.h"
#include "WindowSession.h"

namespace orvanta::bench {

struct ScaleSetup {
    std::filesystem::path directory;    // of one size
    std::filesystem::path queryTool;    // orvanta-query
    std::filesystem::path sessionTool;  // this program, run with --window-action
};

void registerScaleBenchmarks(const ScaleSetup& setup);
void printScaleTables(std::ostream& out, const ScaleSetup& setup, const Figures& figures);

// The name of an action on the command line: --window-action start-up, plain-search...
std::string actionName(WindowAction action);
inline constexpr WindowAction everyAction[] = {WindowAction::StartUp,   WindowAction::PlainSearch,
                                               WindowAction::ShowAll,   WindowAction::BrandSearch,
                                               WindowAction::Selection, WindowAction::PrintList};

}  // namespace orvanta::bench
