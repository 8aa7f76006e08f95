#pragma once

#include <string>
#include <string_view>
#include <vector>

// What the receive area shows of a received block.
namespace protocol {

// A zero byte in a block is noise from the matrix, not its end: the parser
// reads the block without its zero bytes, and the receive area shows each of
// them as this marker (U+2400, in the UTF-8 of the 8-bit text).
constexpr std::string_view kZeroByteMarker = "\xE2\x90\x80";

// The block as the parser reads it: every byte but the zero bytes.
std::string BlockText(std::string_view block);
// The block as the receive area shows it: zero bytes as kZeroByteMarker.
std::string VisibleBlock(std::string_view block);

// Applies the display rules to block `block`; `rxBuffer` is the reception
// buffer with the block already appended. The whole text is kept however long.
std::string DisplayText(std::string_view block, std::string_view rxBuffer);

// The lines the receive area shows for a block this console sent: a block of
// printable ASCII text (tabs and line ends allowed) line by line, empty lines
// left out; any other block as one line of its bytes in hexadecimal, the way
// the console takes them ("01 A0 FF").
std::vector<std::string> SentLines(std::string_view block);

} // namespace protocol
