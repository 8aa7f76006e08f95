#pragma once

#include <QString>
#include <optional>
#include <string_view>

#include "matrixsizes.h"

// The arithmetic every paged device view shares: eight card slots (32
// channels) per page, one to five pages by matrix size. No widget code here.
namespace devices {

inline constexpr int kSlotsPerPageStep = matrix::kChannelsPerPage / matrix::kChannelsPerCard;
inline constexpr int kPositionsPerPage = matrix::kChannelsPerPage;

// Largest page offset (card slots before the page) for a matrix size:
// 0 up to 32 channels, 8 up to 64, 16 up to 96, 24 up to 128, 32 above.
int LastPageFirst(int matrixSize);
int PageCount(int matrixSize);
// The page offset for a typed page number; none when the text is no page of
// this matrix. The text is read by its leading digits, saturating.
std::optional<int> PageFirstForText(const QString& pageText, int matrixSize);
// Card slots shown on one page: 2, 4, or 8 for any other value.
int SlotsPerPage(int cardsPerPage);
// The same for the resolution view, which goes by the matrix size.
int ResSlotsPerPage(int matrixSize);
// Channel at position p (1 to 32) of the page that starts after `pageFirst` slots.
inline int ChannelAt(int pageFirst, int position) {
    return position + matrix::kChannelsPerCard * pageFirst;
}
// Card slots the EDID view walks: 2, 4, 8, 16, 24, 32 by size, 36 for any other.
int EdidCardCount(int matrixSize);
// True when the presence answer marks card `card` (1-based) present; a card
// past the end of the answer is absent.
bool CardPresent(std::string_view presence, int card);
// Position number of a control name once `prefix` is removed: the rest must be
// a decimal number from 1 to 32; 0 otherwise.
int PositionFromName(const QString& name, QStringView prefix);

} // namespace devices
