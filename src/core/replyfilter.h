#pragma once

#include <string>
#include <string_view>

// What the receive area shows of a received block.
namespace protocol {

// The text up to the first zero byte, as the block is defined.
std::string_view BlockText(std::string_view block);

// Applies the display rules to block `block`; `rxBuffer` is the reception
// buffer with the block already appended. The whole text is kept however long.
std::string DisplayText(std::string_view block, std::string_view rxBuffer);

} // namespace protocol
