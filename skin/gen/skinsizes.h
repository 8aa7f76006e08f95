#pragma once

#include <array>

#include "matrixsizes.h"

// The matrix sizes and the per-size counts every generated layout follows,
// taken from the program's own table of matrix types.
namespace skin {

inline constexpr auto kMatrixSizes = [] {
    std::array<int, matrix::kMatrixTypeRows.size()> sizes{};
    for (size_t i = 0; i < sizes.size(); ++i)
        sizes[i] = matrix::kMatrixTypeRows[i].size;
    return sizes;
}();
// Channel-option counts of the permission and keyboard layouts.
inline constexpr std::array<int, 3> kChannelWindowSizes{8, 16, 144};
inline constexpr int kChannelsPerCard = matrix::kChannelsPerCard;
inline constexpr int kChannelsPerWindowPage = 32;

// Card slots shown at once on the paged device views.
constexpr int SlotsPerPage(int matrixSize) {
    return matrix::CardSlotsPerPage(matrix::CardsPerPageOfSize(matrixSize));
}
constexpr int PositionsPerPage(int matrixSize) {
    return kChannelsPerCard * SlotsPerPage(matrixSize);
}
constexpr int WindowPages(int options) {
    return (options + kChannelsPerWindowPage - 1) / kChannelsPerWindowPage;
}

static_assert(SlotsPerPage(8) == 2 && SlotsPerPage(16) == 4 && SlotsPerPage(32) == 8 &&
              SlotsPerPage(144) == 8);

} // namespace skin
