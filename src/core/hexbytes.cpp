/*
 * Converts the console's hexadecimal text to bytes: ParseHexBytes splits it and passes each value
 * to HexValueByte, which has no error result, so "1G" is read as 1.
 */
#include "hexbytes.h"

#include "textops.h"

namespace protocol {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
constexpr bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
} // namespace

uint8_t HexValueByte(std::string_view v) {
    size_t i = 0;
    while (i < v.size() && IsSpace(v[i]))
        ++i;
    bool negative = false;
    if (i < v.size() && (v[i] == '+' || v[i] == '-'))
        negative = v[i++] == '-';
    // "0x" counts as a prefix only when a digit follows; otherwise the 0 is the value.
    if (i + 2 < v.size() && v[i] == '0' && (v[i + 1] == 'x' || v[i + 1] == 'X') && HexDigit(v[i + 2]) >= 0)
        i += 2;
    uint64_t value = 0;
    bool overflow = false;
    for (int d; i < v.size() && (d = HexDigit(v[i])) >= 0; ++i) {
        value = value * 16 + static_cast<unsigned>(d);
        // The value is held at 32 bits after each digit, so the next multiplication by 16 cannot
        // overflow 64 bits.
        if (value > UINT32_MAX) {
            overflow = true;
            value = UINT32_MAX;
        }
    }
    // A saturated value ignores its sign and gives the low byte of 0xFFFFFFFF.
    if (overflow)
        return 0xFF;
    // Negation wraps at 32 bits: "-1" becomes 0xFFFFFFFF and is cut to 0xFF.
    const uint32_t result = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    return static_cast<uint8_t>(result & 0xFF);
}

std::optional<std::vector<uint8_t>> ParseHexBytes(std::string_view text, size_t limit) {
    const auto values = SplitCompressed(text, ' ');
    // Counted before converting, so a list that is too long yields no bytes at all.
    if (values.size() > limit)
        return std::nullopt;
    std::vector<uint8_t> bytes;
    bytes.reserve(values.size());
    for (std::string_view v : values)
        bytes.push_back(HexValueByte(v));
    return bytes;
}

} // namespace protocol
