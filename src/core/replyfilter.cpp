/*
 * Converts blocks of bytes into the texts that the parser and the receive area use. The functions
 * hold no state: what spans several blocks reaches DisplayText through `rxBuffer`. DisplayText
 * tries its rules from top to bottom and the first match decides, so their order matters.
 * SentLines stands apart from those rules and handles outgoing blocks.
 */
#include "replyfilter.h"

#include <algorithm>
#include <array>

#include "textops.h"

namespace protocol {

namespace {
constexpr std::string_view kErrorLine = "CMD Error!\r\n";
constexpr std::array<std::string_view, 6> kAcknowledgements = {"System U", "System L", "Recall F",
                                                               "Save To",  "All Thro", "To A"};

bool IsAcknowledgement(std::string_view b) {
    for (std::string_view fragment : kAcknowledgements)
        if (Contains(b, fragment))
            return true;
    return Contains(b, "AV:") && Contains(b, "->");
}
} // namespace

std::string BlockText(std::string_view block) {
    std::string text(block);
    std::erase(text, '\0');
    return text;
}

std::string VisibleBlock(std::string_view block) {
    std::string text;
    text.reserve(block.size());
    for (char c : block) {
        if (c == '\0')
            text += kZeroByteMarker;
        else
            text += c;
    }
    return text;
}

std::string DisplayText(std::string_view b, std::string_view rxBuffer) {
    const bool server = Contains(b, "IPSever");
    if (Contains(b, "CMD Error!\r\nCMD") && !server) {
        std::string text = EraseAll(b, "CMD Error!");
        // Trims what an error line cut off by the block's end leaves behind: "AV: 1->2\r\nCMD
        // Error!\r\nCMD Err" becomes "AV: 1->2". A block of nothing but error text becomes empty.
        const size_t keep = text.find_last_not_of("\n\r!rCMDEo ");
        text.resize(keep == std::string::npos ? 0 : keep + 1);
        return text;
    }
    if (server || Contains(b, "CMD Erro"))
        return EraseAll(EraseAll(EraseAll(b, "CMD Erro"), "\r\n"), "r!");
    if (IsAcknowledgement(b))
        return std::string(b);
    // An error reply split over blocks shows once its line is complete.
    if (rxBuffer == kErrorLine)
        return std::string(kErrorLine);
    return std::string(b);
}

std::vector<std::string> SentLines(std::string_view block) {
    // An empty block passes this test and yields no lines at all.
    const bool text = std::all_of(block.begin(), block.end(), [](char c) {
        return (c >= 0x20 && c < 0x7F) || c == '\t' || c == '\r' || c == '\n';
    });
    std::vector<std::string> lines;
    if (!text) {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        std::string hex;
        hex.reserve(block.size() * 3);
        // Unsigned, so that a byte from 0x80 up gives an index of 0 to 15 and not a negative one.
        for (unsigned char c : block) {
            if (!hex.empty())
                hex += ' ';
            hex += kDigits[c >> 4];
            hex += kDigits[c & 15];
        }
        lines.push_back(std::move(hex));
        return lines;
    }
    size_t start = 0;
    while (start < block.size()) {
        size_t end = block.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = block.size();
        if (end > start)
            lines.emplace_back(block.substr(start, end - start));
        // Skips one line-end character; the second one of a CR LF pair then gives an empty
        // stretch, which is not added.
        start = end + 1;
    }
    return lines;
}

} // namespace protocol
