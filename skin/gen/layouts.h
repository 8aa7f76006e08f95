#pragma once

#include "skinparts.h"

// Root widgets of the generated layouts.
namespace skin {

Node BuildLogin();
// The main control window for a matrix of `matrixSize` channels per side.
Node BuildMain(int matrixSize);
// Permission and keyboard windows with `options` channel options per side.
Node BuildPermit(int options);
Node BuildKeyboard(int options);

} // namespace skin
