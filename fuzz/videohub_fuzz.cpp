// Remote clients' requests: any bytes, in any pieces, never crash the parser,
// never make it hold more than its bounds, and every route it gives is in range.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "videohubrequest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr int kChannels = 16;
    videohub::RequestParser parser(kChannels);
    std::vector<videohub::Request> out;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // The first byte chooses the size of the pieces the rest arrives in.
    const size_t piece = size ? size_t(uint8_t(input[0]) % 64 + 1) : 1;
    for (size_t i = 1; i < input.size(); i += piece) {
        if (!parser.Feed(input.substr(i, piece), out))
            break;
        if (parser.Unended() >= videohub::kMaxPendingBytes)
            __builtin_trap();
    }
    for (const auto& request : out) {
        if (request.kind == videohub::Request::Kind::Route && request.routes.empty())
            __builtin_trap();
        for (const auto& [output, in] : request.routes)
            if (output < 0 || output >= kChannels || in < 0 || in >= kChannels)
                __builtin_trap();
    }
    return 0;
}
