#pragma once

#include <QString>
#include <QStringView>
#include <cstddef>
#include <string_view>

// Over-long lines are cut, not kept whole: a peer that sends lines of tens of
// kilobytes would otherwise fill the memory of every view and of the log. The
// mark shows where text was left out; it reads the same in both languages.
namespace linecut {

inline constexpr QStringView kMark = u" [\u2026]";

// A block of wire bytes as the activity log keeps it: the log's text of its
// first `maxBytes` bytes, then, when more followed, the mark and how many
// bytes were left out (" […] +55904 bytes").
QString CutWireText(std::string_view bytes, size_t maxBytes);

} // namespace linecut
