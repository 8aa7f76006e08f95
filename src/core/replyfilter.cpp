#include "replyfilter.h"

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

} // namespace protocol
