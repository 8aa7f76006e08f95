#pragma once

#include <QByteArray>
#include <optional>

namespace text {

// The settings files are UTF-8; the earlier Windows release wrote them in the
// Windows ANSI code page of Chinese systems (GBK). Bytes that are valid UTF-8
// come back as they are; anything else is read as GB18030 (a superset of GBK)
// and returned as UTF-8. Bytes that are neither give nothing: they are not
// text this console can keep, so a caller must not rewrite them.
std::optional<QByteArray> SettingsTextToUtf8(const QByteArray& bytes);

bool IsValidUtf8(const QByteArray& bytes);

} // namespace text
