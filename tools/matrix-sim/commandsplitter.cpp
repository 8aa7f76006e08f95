/*
 * Cuts a stream of bytes into commands: Feed appends, and each call of Next takes one finished
 * command off the front.
 */
#include "commandsplitter.h"

#include <algorithm>
#include <array>

namespace {
constexpr std::array<std::string_view, 7> kEndings = {".", ";", ",Y", ",S", ",R", "\r", "\n"};
}

std::optional<std::string> CCommandSplitter::Next() {
    // Line ends between commands (a terminal user pressing Enter) carry nothing.
    while (!m_strPending.empty() && (m_strPending.front() == '\r' || m_strPending.front() == '\n'))
        m_strPending.erase(0, 1);
    size_t end = std::string::npos;
    // The earliest close wins: in "3,12,Y5,R" the ",Y" closes at 6 and ",R" at 9, so "3,12,Y"
    // comes out first.
    for (std::string_view ending : kEndings) {
        size_t at = m_strPending.find(ending);
        if (at != std::string::npos)
            end = std::min(end, at + ending.size());
    }
    if (end == std::string::npos) {
        // Without an ending, 256 pending bytes leave as one command, so the buffer cannot grow on.
        if (m_strPending.size() < kMaxPending)
            return std::nullopt;
        end = m_strPending.size();
    }
    std::string command = m_strPending.substr(0, end);
    m_strPending.erase(0, end);
    return command;
}
