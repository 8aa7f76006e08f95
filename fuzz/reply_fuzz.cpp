// Reply parsing without a window: display rules, line splitting with the
// pending bound, status lines and presence answers, over arbitrary blocks.
#include <cstddef>
#include <cstdint>
#include <string>

#include "linebuffer.h"
#include "replyfilter.h"
#include "statusline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::string buffer;
    // Small bound so that the fuzzer reaches the trimming path quickly.
    constexpr size_t kBound = 256;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // Each input is a few blocks separated by 0xFF, delivered in turn.
    size_t start = 0;
    while (start <= input.size()) {
        size_t end = input.find('\xFF', start);
        if (end == std::string_view::npos)
            end = input.size();
        const std::string_view raw = input.substr(start, end - start);
        const std::string block = protocol::BlockText(raw);
        if (block.find('\0') != std::string::npos)
            __builtin_trap();
        buffer.append(block);
        const std::string visible = protocol::VisibleBlock(raw);
        const std::string shown = protocol::DisplayText(visible, buffer);
        if (shown.size() > visible.size() + 12)
            __builtin_trap();
        size_t pos = 0;
        while (const auto line = protocol::NextLine(buffer, pos)) {
            std::string text(*line);
            if (text.find("\r\n") != std::string::npos)
                __builtin_trap();
            if (protocol::IsStatusLine(text)) {
                const protocol::StatusLine status = protocol::ParseStatusLine(text);
                if (!status.wellFormed)
                    break;
                text = status.transformed;
            }
            std::string presence;
            protocol::TakePresence(text, "QI:", presence);
            protocol::TakePresence(text, "QO:", presence);
        }
        buffer.erase(0, pos);
        protocol::BoundPending(buffer, kBound);
        if (buffer.size() > kBound)
            __builtin_trap();
        start = end + 1;
    }
    return 0;
}
