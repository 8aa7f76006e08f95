#pragma once

#include <array>

// The matrix sizes and the per-size counts every generated layout follows.
namespace skin {

inline constexpr std::array<int, 7> kMatrixSizes{8, 16, 32, 64, 96, 128, 144};
// Channel-option counts of the permission and keyboard layouts.
inline constexpr std::array<int, 3> kChannelWindowSizes{8, 16, 144};
inline constexpr int kChannelsPerCard = 4;
inline constexpr int kChannelsPerWindowPage = 32;

// Card slots shown at once on the paged device views.
constexpr int SlotsPerPage(int matrixSize) {
    return matrixSize == 8 ? 2 : matrixSize == 16 ? 4 : 8;
}
constexpr int PositionsPerPage(int matrixSize) {
    return kChannelsPerCard * SlotsPerPage(matrixSize);
}
constexpr int WindowPages(int options) {
    return (options + kChannelsPerWindowPage - 1) / kChannelsPerWindowPage;
}

} // namespace skin
