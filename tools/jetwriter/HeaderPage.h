// Page 0: the database header, with its RC4-scrambled block of settings.
#pragma once

#include <cstdint>
#include <span>

#include "JetBytes.h"

namespace orvanta::jet {

// XORs `bytes` with the RC4 keystream of `key`; running it twice restores the input.
void rc4Apply(std::span<const std::uint8_t> key, std::span<std::uint8_t> bytes);

Page buildHeaderPage();

}  // namespace orvanta::jet
