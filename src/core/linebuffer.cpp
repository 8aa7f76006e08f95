/*
 * Cuts CR LF lines as views into the buffer, so a line must be used before the buffer is trimmed
 * or changed.
 */
#include "linebuffer.h"

namespace protocol {

std::optional<std::string_view> NextLine(std::string_view buffer, size_t& pos) {
    const size_t end = buffer.find("\r\n", pos);
    if (end == std::string_view::npos)
        return std::nullopt;
    const std::string_view line = buffer.substr(pos, end - pos);
    pos = end + 2;
    return line;
}

void BoundPending(std::string& buffer, size_t limit) {
    if (buffer.size() > limit)
        buffer.erase(0, buffer.size() - limit);
}

} // namespace protocol
