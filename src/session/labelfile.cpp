/*
 * Builds a label key by cutting the side word from a button name; "input" is tried before
 * "output".
 */
#include "labelfile.h"

namespace keypad {

QString LabelKey(const QString& buttonName) {
    for (QLatin1String side : {QLatin1String("input"), QLatin1String("output")})
        if (buttonName.contains(side)) {
            QString number = buttonName;
            number.remove(side);
            return side + QLatin1String("name") + number;
        }
    return {};
}

} // namespace keypad
