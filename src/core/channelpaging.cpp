/*
 * Answers the paging requests of the channel windows from the current page and the matrix size
 * alone; the caller does the switching.
 */
#include "channelpaging.h"

#include "leadingint.h"

namespace paging {

int ChannelCount(int matrixSize) {
    return matrix::LayoutChannels(matrixSize);
}

int LastPageIndex(int matrixSize) {
    return matrix::ChannelWindowPages(matrixSize) - 1;
}

QString ChannelLayout(const char* base, int matrixSize) {
    const QString file = QStringLiteral("main_ui/") + QLatin1String(base);
    if (matrix::HasOwnLayout(matrixSize))
        return file + QStringLiteral("_%1.xml").arg(matrixSize);
    return file + QStringLiteral(".xml");
}

PageMove PreviousPage(int current) {
    if (current <= 0)
        return {-1, msg::kFirstPage};
    return {current - 1, {}};
}

PageMove NextPage(int current, int matrixSize) {
    // Also holds a current page that lies beyond the last one.
    if (current >= LastPageIndex(matrixSize))
        return {-1, msg::kLastPage};
    return {current + 1, {}};
}

PageMove JumpToPage(const QString& typed, int matrixSize) {
    if (typed.isEmpty())
        return {-1, msg::kEmptyPage};
    const int last = LastPageIndex(matrixSize);
    // Decided before the number is read, so any text typed leads to page 0.
    if (last == 0)
        return {0, msg::kLastPage};
    // Saturating read: a huge number is out of range, never a wrapped page.
    const int page = text::ReadLeadingInt(typed);
    // Typed pages count from 1: with two pages, last is 1, "2" gives index 1 and "3" is refused.
    if (page < 1 || page > last + 1)
        return {-1, msg::kPageOutOfRange};
    return {page - 1, {}};
}

} // namespace paging
