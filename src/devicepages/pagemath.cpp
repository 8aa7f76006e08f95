/*
 * Turns matrix sizes, typed page numbers and control names into page offsets, counts and
 * positions; offsets count card slots, eight to a page.
 */
#include "pagemath.h"

#include <algorithm>

#include "leadingint.h"
#include "matrixsizes.h"

namespace devices {

int LastPageFirst(int matrixSize) {
    // Any size up to the largest one's pages.
    const int pages = std::min(matrix::PagesFor(matrixSize), matrix::PagesFor(matrix::kLargestSize));
    // Three pages give (3 - 1) * 8 = 16.
    return (pages - 1) * kSlotsPerPageStep;
}

int PageCount(int matrixSize) {
    return LastPageFirst(matrixSize) / kSlotsPerPageStep + 1;
}

std::optional<int> PageFirstForText(const QString& pageText, int matrixSize) {
    const int page = text::ReadLeadingInt(pageText);
    // A 64-channel matrix has two pages, so "2" gives offset 8 and "3" gives none.
    if (page < 1 || page > PageCount(matrixSize))
        return std::nullopt;
    return (page - 1) * kSlotsPerPageStep;
}

int SlotsPerPage(int cardsPerPage) {
    return matrix::CardSlotsPerPage(cardsPerPage);
}

int ResSlotsPerPage(int matrixSize) {
    return matrix::CardSlotsPerPage(matrix::CardsPerPageOfSize(matrixSize));
}

int EdidCardCount(int matrixSize) {
    return matrix::CardCount(matrixSize);
}

bool CardPresent(std::string_view presence, int card) {
    return card >= 1 && size_t(card) <= presence.size() && presence[size_t(card) - 1] == 'Y';
}

int PositionFromName(const QString& name, QStringView prefix) {
    if (!name.startsWith(prefix))
        return 0;
    const QStringView rest = QStringView(name).mid(prefix.size());
    // Two characters are enough for 32 and keep the sum below far from overflow.
    if (rest.isEmpty() || rest.size() > 2)
        return 0;
    int value = 0;
    for (QChar c : rest) {
        // isDigit() also accepts the digits of other scripts, which lie above '9' and would come
        // out of the subtraction below as wrong values.
        if (!c.isDigit() || c.unicode() > '9')
            return 0;
        value = value * 10 + (c.unicode() - '0');
    }
    return value >= 1 && value <= kPositionsPerPage ? value : 0;
}

} // namespace devices
