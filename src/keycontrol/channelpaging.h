#pragma once

#include <QString>

// Paging of the channel windows (32 channels to a page, 1 to 5 pages by
// matrix size). No widget code here.
namespace keypad {

inline constexpr int kChannelsPerPage = 32;

// Channel buttons per side in the window's layout: 8, 16, or 144 for the
// generic layout.
int ButtonCount(int matrixSize);
// Index of the last page: 0 up to 32 channels, then 1, 2, 3 for 64, 96, 128,
// and 4 for anything else.
int LastPageIndex(int matrixSize);

// Where a paging request leads: the page to show (or -1 to stay) and the
// message to show (empty for none).
struct PageMove {
    int page = -1;
    QString message;
};

PageMove PreviousPage(int current);
PageMove NextPage(int current, int matrixSize);
// The page typed in the jump field, counted from 1.
PageMove JumpToPage(const QString& typed, int matrixSize);

} // namespace keypad
