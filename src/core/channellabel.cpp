#include "channellabel.h"

namespace labels {

bool IsStorable(const QString& label) {
    for (QChar c : label) {
        const auto category = c.category();
        if (category == QChar::Other_Control || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph)
            return false;
    }
    return true;
}

} // namespace labels
