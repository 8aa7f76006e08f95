// Hexadecimal console input: never more bytes than the buffer holds, one byte
// per value, and every value readable on its own.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "hexbytes.h"
#include "textops.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto bytes = protocol::ParseHexBytes(text);
    const size_t values = protocol::SplitCompressed(text, ' ').size();
    if (bytes.has_value() != (values <= protocol::kMaxHexBytes))
        __builtin_trap();
    if (bytes && bytes->size() != values)
        __builtin_trap();
    if (!text.empty() && text.find(' ') == std::string_view::npos && protocol::HexValueByte(text) != (*bytes)[0])
        __builtin_trap();
    return 0;
}
