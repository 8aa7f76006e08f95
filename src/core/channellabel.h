#pragma once

#include <QString>

// What a channel label may hold, wherever it is typed or imported. No widget code here.
namespace labels {

inline constexpr int kMaxChars = 9;

// Characters as the operator counts them: a character outside the basic
// plane (an emoji, a rare Chinese character) is one, not two UTF-16 units.
int Length(const QString& label);

// Line breaks and other control characters would write lines of their own
// into the label file; the bidirectional controls (U+202A to U+202E, U+2066
// to U+2069) would make a label read as another one wherever it is shown.
bool IsStorable(const QString& label);

} // namespace labels
