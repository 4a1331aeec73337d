// The answer file of DecoderProtocol.h, step 5: an unnamed memory file that the program
// makes, the decoder fills and seals, and the program maps read-only and reads its tables
// from for as long as they live. The bytes pass no pipe and are never copied into the
// program. The seals make sure that nothing, not even a process the decoder left behind,
// changes them after the program has checked them, or shrinks the file under the mapping.
#pragma once

#include <sys/types.h>
#include <sys/uio.h>

#include <cstddef>
#include <functional>
#include <span>
#include <string_view>

#include "UniqueFd.h"

namespace orvanta::jet {

// An empty memory file that can be sealed, for one decoder's answer. Throws
// std::system_error when the system has none to give.
UniqueFd createAnswerFile();

// How handing an answer over ended, on either side. A decoder short of memory, or one the
// system does not let size, write or seal its answer (a file size limit, a refused seal, a
// failed write to memory), must say so, not look damaged: such an answer is OutOfMemory or
// Refused, and Failed only when the answer itself is wrong.
enum class SealOutcome { Sealed, OutOfMemory, Refused, Failed };

// How the pieces reach the file; pwritev(2) but where a test cuts writes short.
using PieceWriter = ssize_t (*)(int fd, const iovec* pieces, int count, off_t offset);

// Gives the answer file `fd` `size` bytes, writes into it the pieces that `produce` hands,
// in order, to the function it is given, and seals it against writes, shrinking and
// growth; Failed when the pieces do not make `size` bytes. A piece handed over as
// `lasting` stays where it is until this returns, and may be written from there; any
// other lasts only for the call. A size beyond the process's file size limit is Refused
// (a process that has not ignored SIGXFSZ ends with it first); no memory left for the
// file's pages is OutOfMemory.
using AnswerPieces = std::function<void(std::span<const char> piece, bool lasting)>;
SealOutcome sealAnswer(int fd, std::size_t size,
                       const std::function<void(const AnswerPieces&)>& produce,
                       PieceWriter write = pwritev);
// The same with `bytes` for an answer.
SealOutcome sealAnswer(int fd, std::string_view bytes);

struct MappedAnswer;

// An answer file's bytes, mapped read-only, for as long as this lives.
class SealedAnswer {
  public:
    SealedAnswer() = default;
    // The bytes `fd` holds, Sealed, unless they may still change (a seal missing) or are
    // more than `largest` (Failed), or the system refuses to tell their seals or size, or
    // to map them (Refused; OutOfMemory when it lacks the memory).
    static MappedAnswer map(int fd, std::size_t largest);

    ~SealedAnswer();
    SealedAnswer(SealedAnswer&& other) noexcept;
    SealedAnswer& operator=(SealedAnswer&& other) noexcept;
    SealedAnswer(const SealedAnswer&) = delete;
    SealedAnswer& operator=(const SealedAnswer&) = delete;

    std::string_view bytes() const { return {static_cast<const char*>(address_), size_}; }

  private:
    SealedAnswer(void* address, std::size_t size) : address_(address), size_(size) {}
    void release();

    void* address_ = nullptr;
    std::size_t size_ = 0;
};

struct MappedAnswer {
    SealOutcome outcome;
    SealedAnswer answer;  // when Sealed
};

}  // namespace orvanta::jet
