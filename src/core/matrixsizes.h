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

// The card slots kept for a channel count; 0 for the larger types and any other count.
constexpr int CardsPerPageOfSize(int size) {
    for (const MatrixTypeRow& row : kMatrixTypeRows)
        if (size == row.size)
            return row.cardsPerPage;
    return 0;
}

// Card slots a paged card view shows: the pages read any value other than 2
// and 4 as eight slots.
constexpr int CardSlotsPerPage(int cardsPerPage) {
    return cardsPerPage == 2 || cardsPerPage == 4 ? cardsPerPage : 8;
}

} // namespace matrix
