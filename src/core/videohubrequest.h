#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The requests of the Videohub Ethernet protocol, as remote clients (control
// surfaces, tally systems, scripts) send them: blocks of lines, a header
// ending in ':' first, ended by an empty line. Lines may end in LF or CR LF.
// Bytes in, requests out; nothing of the network here.
namespace videohub {

// The blocks this console knows, in the order of the prelude.
enum class Block {
    Preamble,      // "PROTOCOL PREAMBLE:"
    Device,        // "VIDEOHUB DEVICE:"
    InputLabels,   // "INPUT LABELS:"
    OutputLabels,  // "OUTPUT LABELS:"
    OutputLocks,   // "VIDEO OUTPUT LOCKS:"
    OutputRouting, // "VIDEO OUTPUT ROUTING:"
    Configuration, // "CONFIGURATION:"
};

// The longest line taken; a longer one makes its block a NAK.
inline constexpr size_t kMaxLineBytes = 1024;
// Bytes held without a line end before the connection is given up.
inline constexpr size_t kMaxPendingBytes = 64 * 1024;

struct Request {
    enum class Kind {
        Ping,      // "PING:" → ACK
        Dump,      // a known header with no lines → ACK, then that block
        Route,     // "VIDEO OUTPUT ROUTING:" with lines
        Refused,   // well formed but not taken here (label, lock, configuration changes)
        Malformed, // unknown block, bad line, number out of range, invalid UTF-8, line too long
    };
    Kind kind = Kind::Malformed;
    Block block = Block::Preamble; // for Dump and Refused
    // For Route: (output, input), protocol numbers (channel − 1), one per
    // output, the last line for an output wins, in the order first given.
    std::vector<std::pair<int, int>> routes;
};

// The header text of a block, with its colon.
std::string_view Header(Block block);

// Splits what a client sends into requests. `channels` is the matrix's size:
// numbers from 0 to channels − 1 are in range.
class RequestParser {
public:
    explicit RequestParser(int channels) : m_nChannels(channels) {}

    // Takes the next bytes; the requests whose blocks they end are appended
    // to `out`. False when the client has sent kMaxPendingBytes without a
    // line end: the connection is to be closed, nothing more is read.
    bool Feed(std::string_view bytes, std::vector<Request>& out);

    // Bytes received since the last line end.
    size_t Unended() const { return m_nUnended; }

private:
    void OnLine(std::string_view line, bool tooLong, std::vector<Request>& out);
    void EndBlock(std::vector<Request>& out);

    int m_nChannels;
    std::string m_pending;    // the start of a line not yet ended
    size_t m_nUnended = 0;    // bytes since the last line end, kept or not
    bool m_bLongLine = false; // the line being received is over kMaxLineBytes already
    bool m_bInBlock = false;
    bool m_bBad = false; // the block so far makes a NAK
    std::string m_header;
    std::vector<std::string> m_lines;
};

// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates).
bool IsUtf8(std::string_view text);

} // namespace videohub
