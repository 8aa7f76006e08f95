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
// Layout file of the main window, relative to the resource folder.
QString MainLayoutForType(const QString& type);

// The card type names in catalogue order; the card combos list them in this order.
inline constexpr const char* kCardTypeNames[] = {"HDMI/无缝", "DVI/无缝", "SDI/无缝", "CVBS/无缝",
                                                 "HDBT/4K", "OPTICAL/4K", "VGA/无缝", "HDMI/4K"};

} // namespace matrix
