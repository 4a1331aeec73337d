// Told when a read of the database file has kept the program waiting for more than a
// moment, and when that read ends, so that the window can show a busy cursor meanwhile.
// Both calls come from within the read, on the thread that reads, which they must not
// keep; reads may nest, each ended as it began.
#pragma once

namespace orvanta {

class ReadWaitListener {
  public:
    virtual ~ReadWaitListener() = default;
    virtual void longReadBegan() = 0;
    virtual void longReadEnded() = 0;
};

}  // namespace orvanta
