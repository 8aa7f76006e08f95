#include "pagemath.h"

#include "leadingint.h"
#include "matrixsizes.h"

namespace devices {

int LastPageFirst(int matrixSize) {
    if (matrixSize <= 32)
        return 0;
    if (matrixSize <= 64)
        return 8;
    if (matrixSize <= 96)
        return 16;
    if (matrixSize <= 128)
        return 24;
    return 32;
}

int PageCount(int matrixSize) {
    return LastPageFirst(matrixSize) / kSlotsPerPageStep + 1;
}

std::optional<int> PageFirstForText(const QString& pageText, int matrixSize) {
    const int page = text::ReadLeadingInt(pageText);
    if (page < 1 || page > PageCount(matrixSize))
        return std::nullopt;
    return (page - 1) * kSlotsPerPageStep;
}

int SlotsPerPage(int cardsPerPage) {
    return matrix::CardSlotsPerPage(cardsPerPage);
}

int ResSlotsPerPage(int matrixSize) {
    return matrixSize == 8 ? 2 : matrixSize == 16 ? 4 : 8;
}

int EdidCardCount(int matrixSize) {
    switch (matrixSize) {
    case 8:
        return 2;
    case 16:
        return 4;
    case 32:
        return 8;
    case 64:
        return 16;
    case 96:
        return 24;
    case 128:
        return 32;
    default:
        return 36;
    }
}

bool CardPresent(std::string_view presence, int card) {
    return card >= 1 && size_t(card) <= presence.size() && presence[size_t(card) - 1] == 'Y';
}

int PositionFromName(const QString& name, QStringView prefix) {
    if (!name.startsWith(prefix))
        return 0;
    const QStringView rest = QStringView(name).mid(prefix.size());
    if (rest.isEmpty() || rest.size() > 2)
        return 0;
    int value = 0;
    for (QChar c : rest) {
        if (!c.isDigit() || c.unicode() > '9')
            return 0;
        value = value * 10 + (c.unicode() - '0');
    }
    return value >= 1 && value <= kPositionsPerPage ? value : 0;
}

} // namespace devices
