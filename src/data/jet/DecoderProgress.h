// How a decoder shows the program that it is still at work (DecoderProtocol.h, step 6): a
// 64-bit counter in a small shared memory file, which the decoder raises as it reads the
// file's pages and the program looks at while it waits. Reading a page costs a system
// call; storing to the counter beside it costs a plain store, no call at all. A decoder
// that is stopped (SIGSTOP), stuck or blocked on storage that no longer answers leaves it
// standing; one that reads ever so slowly, on slow storage or under a memory checker,
// keeps raising it.
#pragma once

#include <cstdint>
#include <utility>

#include "UniqueFd.h"

namespace orvanta::jet {

class DecoderProgress {
  public:
    DecoderProgress() = default;
    // A new counter at zero, in a file of its own to hand to a decoder. Throws
    // std::system_error when the system has none to give.
    static DecoderProgress create();
    // The counter in the file `fd` holds, shared with whoever made it; none (a counter
    // nobody sees) when `fd` holds no such file.
    static DecoderProgress attach(int fd);

    ~DecoderProgress();
    DecoderProgress(DecoderProgress&& other) noexcept;
    DecoderProgress& operator=(DecoderProgress&& other) noexcept;
    DecoderProgress(const DecoderProgress&) = delete;
    DecoderProgress& operator=(const DecoderProgress&) = delete;

    // The file, for the decoder; invalid for an attached counter.
    int fd() const { return file_.get(); }
    void store(std::uint64_t value);
    std::uint64_t load() const;

  private:
    DecoderProgress(UniqueFd file, std::uint64_t* counter)
        : file_(std::move(file)), counter_(counter) {}
    void release();

    UniqueFd file_;
    std::uint64_t* counter_ = nullptr;  // in the shared mapping; only atomically accessed
};

}  // namespace orvanta::jet
