#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Taking CR LF lines out of the reception buffer.
namespace protocol {

// Text kept in the reception buffer at most: a peer that never ends its line
// must not grow it without end.
constexpr size_t kMaxPendingBytes = 64 * 1024;

// The next complete line of `buffer` at or after `pos` (without its CR LF), and
// `pos` moved past it; nothing when no CR LF follows.
std::optional<std::string_view> NextLine(std::string_view buffer, size_t& pos);

// Keeps the newest `limit` bytes of `buffer`.
void BoundPending(std::string& buffer, size_t limit = kMaxPendingBytes);

} // namespace protocol
