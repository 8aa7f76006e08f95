#pragma once

#include <array>

// The matrix types offered at login and what each fixes. Standard library
// only: the layout generator builds its per-size layouts from this table too.
namespace matrix {

struct MatrixTypeRow {
    const char* type; // the text chosen at login
    int size;         // channels per side
    int cardsPerPage; // card slots on a card page as the main window keeps it; 0 for the larger types
};

inline constexpr std::array<MatrixTypeRow, 7> kMatrixTypeRows = {{{"8*8", 8, 2},
                                                                  {"16*16", 16, 4},
                                                                  {"32*32", 32, 8},
                                                                  {"64*64", 64, 0},
                                                                  {"96*96", 96, 0},
                                                                  {"128*128", 128, 0},
                                                                  {"144*144", 144, 0}}};

inline constexpr int kChannelsPerCard = 4;
// Channels on one page of every paged view (eight cards).
inline constexpr int kChannelsPerPage = 32;
inline constexpr int kLargestSize = kMatrixTypeRows.back().size;
// The largest size whose whole crosspoint grid is shown: the sizes of one page.
inline constexpr int kLargestGridSize = kChannelsPerPage;

// Index of a size's row, -1 for a size outside the table. An index, not a
// pointer: GCC's undefined-behaviour checks make a pointer into the table
// unusable in constant expressions, and the generator's checks are static.
constexpr int RowOfSize(int size) {
    for (int i = 0; i < static_cast<int>(kMatrixTypeRows.size()); ++i)
        if (size == kMatrixTypeRows[i].size)
            return i;
    return -1;
}

// Pages of 32 channels that `channels` channels fill (at least one).
constexpr int PagesFor(int channels) {
    return channels <= kChannelsPerPage ? 1 : (channels + kChannelsPerPage - 1) / kChannelsPerPage;
}

// The sizes below one page have layouts of their own; every other size,
// unknown ones included, uses the largest size's layout.
constexpr bool HasOwnLayout(int size) {
    return RowOfSize(size) >= 0 && size < kChannelsPerPage;
}
// Channel controls per side in the layout a size uses.
constexpr int LayoutChannels(int size) {
    return HasOwnLayout(size) ? size : kLargestSize;
}
// Pages a channel window shows: as many as the size fills, and the largest
// size's pages for any size outside the table.
constexpr int ChannelWindowPages(int size) {
    return PagesFor(RowOfSize(size) >= 0 ? size : kLargestSize);
}
// Cards of a size; the largest size's for any size outside the table.
constexpr int CardCount(int size) {
    return (RowOfSize(size) >= 0 ? size : kLargestSize) / kChannelsPerCard;
}

// The card slots kept for a channel count; 0 for the larger types and any other count.
constexpr int CardsPerPageOfSize(int size) {
    const int row = RowOfSize(size);
    return row >= 0 ? kMatrixTypeRows[row].cardsPerPage : 0;
}

// Card slots a paged card view shows: the pages read any value other than 2
// and 4 as eight slots.
constexpr int CardSlotsPerPage(int cardsPerPage) {
    return cardsPerPage == 2 || cardsPerPage == 4 ? cardsPerPage : 8;
}

// Card slots of the largest matrix's card views, its pages full: one
// character each in the card presence texts.
inline constexpr int kLargestCardSlots =
    PagesFor(kLargestSize) * CardSlotsPerPage(CardsPerPageOfSize(kLargestSize));

} // namespace matrix
