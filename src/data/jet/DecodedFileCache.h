// Decoding a file costs a child process and a full read through libmdb; its tables and
// the query engine's indexes over them are kept while the file stays the same.
#pragma once

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "FileVersion.h"
#include "data/CacheContract.h"
#include "data/query/QueryEngine.h"

namespace orvanta::jet {

class DecodedFileCache {
  public:
    std::shared_ptr<const QueryableDatabase> find(const FileVersion& version);
    // Replaces whatever was kept for an older version of the same file.
    void store(const FileVersion& version, std::shared_ptr<const QueryableDatabase> tables);

  private:
    std::mutex mutex_;
    std::vector<std::pair<FileVersion, std::shared_ptr<const QueryableDatabase>>>
        entries_;  // latest first
};

}  // namespace orvanta::jet
