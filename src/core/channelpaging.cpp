#include "channelpaging.h"

#include "leadingint.h"

namespace paging {

int ChannelCount(int matrixSize) {
    return matrixSize == 8 || matrixSize == 16 ? matrixSize : kGenericLayoutChannels;
}

int LastPageIndex(int matrixSize) {
    switch (matrixSize) {
    case 8:
    case 16:
    case 32:
        return 0;
    case 64:
        return 1;
    case 96:
        return 2;
    case 128:
        return 3;
    default:
        return 4;
    }
}

PageMove PreviousPage(int current) {
    if (current <= 0)
        return {-1, msg::kFirstPage};
    return {current - 1, {}};
}

PageMove NextPage(int current, int matrixSize) {
    if (current >= LastPageIndex(matrixSize))
        return {-1, msg::kLastPage};
    return {current + 1, {}};
}

PageMove JumpToPage(const QString& typed, int matrixSize) {
    if (typed.isEmpty())
        return {-1, msg::kEmptyPage};
    const int last = LastPageIndex(matrixSize);
    if (last == 0)
        return {0, msg::kLastPage};
    // Saturating read: a huge number is out of range, never a wrapped page.
    const int page = text::ReadLeadingInt(typed);
    if (page < 1 || page > last + 1)
        return {-1, msg::kPageOutOfRange};
    return {page - 1, {}};
}

} // namespace paging
