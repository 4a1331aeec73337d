// The benchmarks of one generated directory size, and the tables of what they measured.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "Figures.h"
#include "ScaleSetup.h"
#include "WindowSession.h"

namespace orvanta::bench {

void registerScaleBenchmarks(const ScaleSetup& setup);
void printScaleTables(std::ostream& out, const ScaleSetup& setup, const Figures& figures);

// The name of an action on the command line: --window-action start-up, plain-search...
std::string actionName(WindowAction action);
inline constexpr WindowAction everyAction[] = {WindowAction::StartUp,   WindowAction::PlainSearch,
                                               WindowAction::ShowAll,   WindowAction::BrandSearch,
                                               WindowAction::Selection, WindowAction::PrintList};

}  // namespace orvanta::bench
