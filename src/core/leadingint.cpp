/*
 * Both overloads feed one reader through a function that gives the next character, and 0 once the
 * text is used up, which ends every loop.
 */
#include "leadingint.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace text {

namespace {
constexpr bool IsSpace(char32_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

template <class Next> int ReadFrom(Next next) {
    char32_t c = next();
    while (IsSpace(c))
        c = next();
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        c = next();
    }
    int64_t value = 0;
    // The negative limit, 2147483648, does not fit an int, hence the 64-bit value. Once the limit
    // is reached, further digits are read but not added, so a long number cannot overflow.
    const int64_t limit = negative ? -static_cast<int64_t>(INT_MIN) : INT_MAX;
    for (; c >= '0' && c <= '9'; c = next())
        if (value < limit)
            value = std::min<int64_t>(value * 10 + (c - '0'), limit);
    return static_cast<int>(negative ? -value : value);
}
} // namespace

int ReadLeadingInt(std::string_view text) {
    size_t i = 0;
    return ReadFrom([&]() -> char32_t { return i < text.size() ? static_cast<unsigned char>(text[i++]) : 0; });
}

int ReadLeadingInt(const QString& text) {
    qsizetype i = 0;
    return ReadFrom([&]() -> char32_t { return i < text.size() ? text.at(i++).unicode() : 0; });
}

} // namespace text
