#pragma once

#include <QString>
#include <array>

#include "matrixsizes.h"

// The seven matrix sizes offered at login, and what each one fixes (the
// table itself is matrix::kMatrixTypeRows, shared with the layout generator).
namespace matrix {

inline constexpr auto kMatrixTypes = [] {
    std::array<const char*, kMatrixTypeRows.size()> types{};
    for (size_t i = 0; i < types.size(); ++i)
        types[i] = kMatrixTypeRows[i].type;
    return types;
}();

// Channels per side; 0 for any text outside the seven (exact comparison).
int MatrixSizeFromType(const QString& type);
// Card slots on one page of the card views: 2, 4, 8, or 0 for the larger types.
int CardsPerPageFromType(const QString& type);
// The type of a size in the table ("16*16"); empty for any other size.
QString TypeForSize(int size);
// Layout file of the main window, relative to the resource folder.
QString MainLayoutForType(const QString& type);

} // namespace matrix
