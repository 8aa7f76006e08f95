/*
 * Counts the characters of a label by code point and refuses labels holding control characters,
 * line separators or bidirectional controls.
 */
#include "channellabel.h"

namespace labels {

int Length(const QString& label) {
    int count = 0;
    for (qsizetype i = 0; i < label.size(); ++i) {
        // Only a complete pair is skipped as one; a lone surrogate still counts.
        if (label[i].isHighSurrogate() && i + 1 < label.size() && label[i + 1].isLowSurrogate())
            ++i;
        ++count;
    }
    return count;
}

bool IsStorable(const QString& label) {
    for (QChar c : label) {
        const char16_t u = c.unicode();
        // These are format characters to Unicode, so the category test below would let them
        // through.
        if ((u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069))
            return false;
        const auto category = c.category();
        if (category == QChar::Other_Control || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph)
            return false;
    }
    return true;
}

} // namespace labels
