/*
 * Derives the key a channel button's label is stored under and decides which texts can be a label.
 */
#include "labelfile.h"

namespace keypad {

QString LabelKey(const QString& buttonName) {
    for (QLatin1String side : {QLatin1String("input"), QLatin1String("output")})
        if (buttonName.contains(side)) {
            // Cutting out the side leaves the number: input12 gives inputname12. A name with
            // neither side gives an empty key.
            QString number = buttonName;
            number.remove(side);
            return side + QLatin1String("name") + number;
        }
    return {};
}

bool IsStorableLabel(const QString& label) {
    for (QChar c : label) {
        const auto category = c.category();
        if (category == QChar::Other_Control || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph)
            return false;
    }
    return true;
}

} // namespace keypad
