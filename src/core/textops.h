#pragma once

#include <string>
#include <string_view>
#include <vector>

// Byte-text helpers with the semantics the matrix protocol relies on.
namespace protocol {

bool Contains(std::string_view text, std::string_view fragment);
// One left-to-right pass: text that forms a new match after a removal stays.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
inline std::string EraseAll(std::string_view text, std::string_view what) { return ReplaceAll(text, what, {}); }
std::string EraseFirst(std::string_view text, std::string_view what);
// Splits at `sep` with runs of separators counted as one; a separator at either
// end yields an empty part, and the empty text is one empty part.
std::vector<std::string_view> SplitCompressed(std::string_view text, char sep);

} // namespace protocol
