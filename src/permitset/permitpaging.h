#pragma once

#include <QString>

// The permission window's layout by matrix size. No widgets here; the page
// arithmetic is the channel windows' shared one (channelpaging.h).
namespace permitpaging {

// The layout file for `matrixSize` (relative to the resource folder).
QString LayoutForSize(int matrixSize);

} // namespace permitpaging
