#pragma once

#include <QString>

// Page arithmetic of the permission window: 32 channels a page, one to five
// pages by matrix size, and where a typed page number leads. No widgets here.
namespace permitpaging {

inline constexpr int kChannelsPerPage = 32;

// Channel options per side in the layout for `matrixSize`: 8, 16 or 144.
int OptionCount(int matrixSize);
// 1 for 8, 16 and 32 channels, then one page per 32 channels; 5 for any
// other size (the 144 layout).
int PageCount(int matrixSize);
// Every matrix of one page answers a jump with "already the last page".
bool IsSinglePage(int matrixSize);
// The layout file for `matrixSize` (relative to the resource folder).
QString LayoutForSize(int matrixSize);

enum class Jump { Empty, SinglePage, OutOfRange, Go };
struct JumpResult {
    Jump kind;
    int page; // index from 0, for Go (and 0 for SinglePage)
};
// Where the typed page text leads: the leading decimal number of the text,
// saturating, so no typed number throws or wraps.
JumpResult ResolveJump(const QString& typed, int matrixSize);

} // namespace permitpaging
