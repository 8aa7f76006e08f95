#pragma once

#include <QString>
#include <string_view>

namespace text {

// Reads a number the way operator input and stored settings are read: leading white space skipped,
// an optional sign, then decimal digits; no digits gives 0. Values beyond the
// int range saturate instead of wrapping.
int ReadLeadingInt(std::string_view text);
int ReadLeadingInt(const QString& text);

} // namespace text
