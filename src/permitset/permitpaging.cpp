#include "permitpaging.h"

#include "leadingint.h"
#include "permitvalue.h"

namespace permitpaging {

int OptionCount(int matrixSize) {
    if (matrixSize == 8 || matrixSize == 16)
        return matrixSize;
    return permit::kMaxChannels;
}

int PageCount(int matrixSize) {
    switch (matrixSize) {
    case 8:
    case 16:
    case 32:
        return 1;
    case 64:
        return 2;
    case 96:
        return 3;
    case 128:
        return 4;
    default:
        return 5;
    }
}

bool IsSinglePage(int matrixSize) {
    return PageCount(matrixSize) == 1;
}

QString LayoutForSize(int matrixSize) {
    if (matrixSize == 8)
        return QStringLiteral("main_ui/main_ui_permit_8.xml");
    if (matrixSize == 16)
        return QStringLiteral("main_ui/main_ui_permit_16.xml");
    return QStringLiteral("main_ui/main_ui_permit.xml");
}

JumpResult ResolveJump(const QString& typed, int matrixSize) {
    if (typed.isEmpty())
        return {Jump::Empty, 0};
    if (IsSinglePage(matrixSize))
        return {Jump::SinglePage, 0};
    const int page = text::ReadLeadingInt(typed);
    if (page < 1 || page > PageCount(matrixSize))
        return {Jump::OutOfRange, 0};
    return {Jump::Go, page - 1};
}

} // namespace permitpaging
