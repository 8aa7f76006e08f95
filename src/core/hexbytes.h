#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// Hexadecimal byte text of the command console: "01 A0 FF".
namespace protocol {

constexpr size_t kMaxHexBytes = 100;

// One value as the C base-16 unsigned conversion reads it (leading white
// space, optional sign and "0x", stops at the first non-digit; no digits gives
// 0; past 32 bits it saturates), cut to its lowest 8 bits.
uint8_t HexValueByte(std::string_view value);

// Splits at spaces (a run counts as one; a space at either end gives an empty
// value, read as 0) and converts every value. Nothing when there are more than
// `limit` values: a cut payload is never sent.
std::optional<std::vector<uint8_t>> ParseHexBytes(std::string_view text, size_t limit = kMaxHexBytes);

} // namespace protocol
