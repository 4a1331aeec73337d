// Every failure of the database engine: a short Spanish description that the
// caller can show to the user as it stands.
#pragma once

#include <stdexcept>
#include <string>

namespace orvanta {

class EngineError : public std::runtime_error {
  public:
    explicit EngineError(const std::string& description) : std::runtime_error(description) {}
    std::string description() const { return what(); }
};

}  // namespace orvanta
