#pragma once

#include <QString>

// The seven matrix sizes offered at login, and what each one fixes.
namespace matrix {

inline constexpr const char* kMatrixTypes[] = {"8*8", "16*16", "32*32", "64*64", "96*96", "128*128", "144*144"};

// Channels per side; 0 for any text outside the seven (exact comparison).
int MatrixSizeFromType(const QString& type);
// Card slots on one page of the card views: 2, 4, 8, or 0 for the larger types.
int CardsPerPageFromType(const QString& type);
// Layout file of the main window, relative to the resource folder.
QString MainLayoutForType(const QString& type);

} // namespace matrix
