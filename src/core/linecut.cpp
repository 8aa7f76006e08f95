/*
 * Turns wire bytes into log text; the limit and the left-out count are in raw bytes, before
 * conversion.
 */
#include "linecut.h"

#include "activityline.h"

namespace linecut {

QString CutWireText(std::string_view bytes, size_t maxBytes) {
    if (bytes.size() <= maxBytes)
        return activity::WireText(bytes);
    QString text = activity::WireText(bytes.substr(0, maxBytes));
    text += kMark;
    text += QStringLiteral(" +%1 bytes").arg(bytes.size() - maxBytes);
    return text;
}

} // namespace linecut
