#pragma once

#include <QString>

// What a channel label may hold, wherever it is typed or imported. No widget code here.
namespace labels {

inline constexpr int kMaxChars = 9;

// Line breaks and other control characters would write lines of their own
// into the label file.
bool IsStorable(const QString& label);

} // namespace labels
