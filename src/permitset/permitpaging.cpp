#include "permitpaging.h"

namespace permitpaging {

QString LayoutForSize(int matrixSize) {
    if (matrixSize == 8)
        return QStringLiteral("main_ui/main_ui_permit_8.xml");
    if (matrixSize == 16)
        return QStringLiteral("main_ui/main_ui_permit_16.xml");
    return QStringLiteral("main_ui/main_ui_permit.xml");
}

} // namespace permitpaging
