/*
 * Cuts a client's byte stream into lines, collects the lines into blocks and turns each finished
 * block into one Request. Feed accepts slices cut at any point: it holds an unfinished line in
 * m_pending and hands each ended line to OnLine. OnLine stores the header and the lines after it
 * until an empty line lets EndBlock classify the block. This state lives in the parser between
 * calls, so one parser must see the bytes of one stream, in order.
 */
#include "videohubrequest.h"

#include <algorithm>
#include <array>

namespace videohub {

namespace {

// Used in both directions: Header gives the text to send, and EndBlock compares a received header
// with it byte for byte.
constexpr std::array<std::pair<Block, std::string_view>, 7> kHeaders = {{
    {Block::Preamble, "PROTOCOL PREAMBLE:"},
    {Block::Device, "VIDEOHUB DEVICE:"},
    {Block::InputLabels, "INPUT LABELS:"},
    {Block::OutputLabels, "OUTPUT LABELS:"},
    {Block::OutputLocks, "VIDEO OUTPUT LOCKS:"},
    {Block::OutputRouting, "VIDEO OUTPUT ROUTING:"},
    {Block::Configuration, "CONFIGURATION:"},
}};

constexpr std::string_view kPing = "PING:";

// A protocol number: decimal digits only; past leading zeros at most five, so no overflow.
bool Number(std::string_view text, int& value) {
    if (text.empty())
        return false;
    // The last digit is kept, so "000" reads as 0 and "00012" as 12.
    while (text.size() > 1 && text.front() == '0')
        text.remove_prefix(1);
    if (text.size() > 5)
        return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

} // namespace

std::string_view Header(Block block) {
    for (const auto& [b, text] : kHeaders)
        if (b == block)
            return text;
    return {};
}

bool IsUtf8(std::string_view text) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The lead byte sets how many bytes follow, the smallest code that needs this length, and
        // the first bits of the code.
        int more = 0;
        unsigned min = 0;
        unsigned code = 0;
        if ((c & 0xE0) == 0xC0) {
            more = 1, min = 0x80, code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2, min = 0x800, code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3, min = 0x10000, code = c & 0x07;
        } else {
            return false;
        }
        // The last byte of the character has index i + more, so a text that ends in the middle of
        // a character is refused before it is read.
        if (i + size_t(more) >= n)
            return false;
        for (int k = 1; k <= more; ++k) {
            const auto d = static_cast<unsigned char>(text[i + size_t(k)]);
            if ((d & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (d & 0x3F);
        }
        // Refuses codes written longer than needed, codes beyond Unicode and surrogates. The bytes
        // C1 81 give 0x41, which is below the minimum of 0x80 for two bytes.
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += size_t(more) + 1;
    }
    return true;
}

bool RequestParser::Feed(std::string_view bytes, std::vector<Request>& out) {
    while (!bytes.empty()) {
        const size_t lf = bytes.find('\n');
        const std::string_view piece = bytes.substr(0, lf);
        // A line past the limit is not kept, only remembered as too long.
        if (!m_bLongLine) {
            if (m_pending.size() + piece.size() > kMaxLineBytes + 1) // +1: a CR before the LF
                m_bLongLine = true;
            else
                m_pending.append(piece);
        }
        if (m_bLongLine)
            m_pending.clear();
        if (lf == std::string_view::npos) {
            // Counts the dropped bytes of an overlong line too. Otherwise a line that never ends
            // would go unnoticed, as m_pending stays empty. False tells the caller that the limit
            // was reached without a LF.
            m_nUnended += piece.size();
            return m_nUnended < kMaxPendingBytes;
        }
        m_nUnended = 0;
        // `line` is a view into m_pending, which may be cleared only after OnLine has returned.
        std::string_view line = m_pending;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // The buffer takes one byte more than the limit. If that byte was not a CR, the line is
        // too long after all.
        const bool tooLong = m_bLongLine || line.size() > kMaxLineBytes;
        OnLine(line, tooLong, out);
        m_pending.clear();
        m_bLongLine = false;
        bytes.remove_prefix(lf + 1);
    }
    return true;
}

void RequestParser::OnLine(std::string_view line, bool tooLong, std::vector<Request>& out) {
    // An overlong line arrives here with its text dropped, so an empty `line` alone does not mean
    // the end of a block.
    if (line.empty() && !tooLong) {
        // Stray empty lines between blocks mean nothing.
        if (m_bInBlock)
            EndBlock(out);
        return;
    }
    if (!m_bInBlock) {
        // A bad header still opens a block. The lines after it are then swallowed up to the empty
        // line, and the block yields one request instead of several.
        m_bInBlock = true;
        m_bBad = false;
        m_header.clear();
        m_lines.clear();
        if (tooLong || !IsUtf8(line)) {
            m_bBad = true;
            return;
        }
        m_header.assign(line);
        return;
    }
    if (m_bBad)
        return;
    if (tooLong || !IsUtf8(line)) {
        m_bBad = true;
        m_lines.clear();
        return;
    }
    m_lines.emplace_back(line);
}

void RequestParser::EndBlock(std::vector<Request>& out) {
    m_bInBlock = false;
    Request request;
    // Moves the request out, so nothing may use it afterwards. m_bBad is left alone, since OnLine
    // resets it when the next block opens.
    const auto done = [&] {
        out.push_back(std::move(request));
        m_header.clear();
        m_lines.clear();
    };
    if (m_bBad)
        return done();
    if (m_header == kPing) {
        request.kind = m_lines.empty() ? Request::Kind::Ping : Request::Kind::Malformed;
        return done();
    }
    const auto known = std::find_if(kHeaders.begin(), kHeaders.end(),
                                    [&](const auto& entry) { return entry.second == m_header; });
    // A bad block or an unknown header leaves the request with the kind it was created with.
    if (known == kHeaders.end())
        return done();
    request.block = known->first;
    if (m_lines.empty()) {
        request.kind = Request::Kind::Dump;
        return done();
    }
    if (request.block != Block::OutputRouting) {
        // The console owns labels and locks; the rest describes the device.
        request.kind = Request::Kind::Refused;
        return done();
    }
    for (const std::string& line : m_lines) {
        const size_t space = line.find(' ');
        int output = 0;
        int input = 0;
        // One bad line drops the routes already read, so a block is taken whole or not at all.
        // With 16 channels "15 3" passes, but "16 0" fails because protocol numbers end at 15.
        if (space == std::string::npos || !Number(std::string_view(line).substr(0, space), output) ||
            !Number(std::string_view(line).substr(space + 1), input) || output >= m_nChannels ||
            input >= m_nChannels) {
            request.routes.clear();
            return done(); // Malformed
        }
        // The last line for an output wins: "0 1" followed by "0 4" leaves the single route 0 to
        // 4, in the place of the first.
        const auto same = std::find_if(request.routes.begin(), request.routes.end(),
                                       [&](const auto& route) { return route.first == output; });
        if (same != request.routes.end())
            same->second = input;
        else
            request.routes.emplace_back(output, input);
    }
    request.kind = Request::Kind::Route;
    done();
}

} // namespace videohub
