// Our engine over one directory file, as a program that searches it again and again:
// one JetEngine for the process, so every open after the first finds the file decoded.
#pragma once

#include <filesystem>

#include "data/jet/JetEngine.h"
#include "search/SearchQuery.h"

namespace orvanta::bench {

class JetDirectory {
  public:
    explicit JetDirectory(std::filesystem::path file) : file_(std::move(file)) {}

    // Opens the file, runs `query`, reads every column of every row and closes both;
    // returns the number of rows.
    std::size_t openAndRun(const Query& query);

  private:
    std::filesystem::path file_;
    JetEngine engine_;
};

}  // namespace orvanta::bench
