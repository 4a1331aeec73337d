// A database file that libmdb reads through a stream, one page at a time as it asks,
// instead of the whole file first: a file far larger than its tables (a sparse one, say)
// costs only the pages the tables use. Each page is read from the file once and kept, so
// libmdb sees one version of every page however often it reads it. The file is read with
// pread and never mapped, so one that shrinks meanwhile gives a failed read, not a SIGBUS.
#pragma once

#include <sys/types.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <unordered_map>
#include <vector>

namespace orvanta::jet {

class DecoderProgress;

class PagedFile {
  public:
    // `fd` stays open and `size` bytes long while this lives; a read that finds it
    // shorter fails.
    PagedFile(int fd, std::uint64_t size);
    ~PagedFile();
    PagedFile(const PagedFile&) = delete;
    PagedFile& operator=(const PagedFile&) = delete;

    // A new read-only stream over the file, for libmdb, which closes it; it must not
    // outlive this.
    std::FILE* openStream();

    // Up to `count` bytes from the start of the file; fewer for a shorter file or after a
    // failed read.
    std::vector<std::byte> firstBytes(std::size_t count);

    std::uint64_t size() const { return size_; }
    // Whether any read of the file failed or came back short.
    bool readFailed() const { return readFailed_; }
    // The bytes read from the file so far; each at most once.
    std::uint64_t bytesRead() const { return bytesRead_; }
    // Stores bytesRead() in `progress`, which must outlive this, after each page read.
    void showProgressIn(DecoderProgress* progress) { progress_ = progress; }

    // Copies up to `count` bytes from `offset` into `into`: how many, or -1 after a failed
    // read. For the streams.
    ssize_t copy(std::uint64_t offset, char* into, std::size_t count);

  private:
    static constexpr std::size_t kPageBytes = 4096;
    using Page = std::array<char, kPageBytes>;

    const Page* page(std::uint64_t index);

    int fd_;
    std::uint64_t size_;
    bool readFailed_ = false;
    std::uint64_t bytesRead_ = 0;
    DecoderProgress* progress_ = nullptr;
    std::unordered_map<std::uint64_t, std::unique_ptr<Page>> pages_;
};

}  // namespace orvanta::jet
