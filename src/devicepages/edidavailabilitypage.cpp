/*
 * Goes through the card slots of the matrix, looks up the input and output card type of each slot
 * and enables or clears the options of that card's channels, with the refresh gate closed
 * throughout.
 */
#include "edidavailabilitypage.h"

#include "cardcatalogue.h"
#include "controls.h"
#include "devicepagecontext.h"
#include "devicetables.h"
#include "pagemath.h"
#include "refreshguard.h"

using namespace devices;

namespace {

// Enabled (selection kept) when usable; otherwise deselected and disabled.
void ShowOption(QWidget* option, bool usable) {
    if (usable) {
        ui::SetEnabled(option, true);
        return;
    }
    ui::SetSelected(option, false);
    ui::SetEnabled(option, false);
}

} // namespace

void CEdidAvailabilityPage::updata_edid_data() {
    CRefreshGuard guard(m_ctx.refreshing);
    const int cards = EdidCardCount(m_ctx.MatrixSize());
    for (int card = 1; card <= cards; ++card) {
        const input_card_info* in = FindInputCard(m_ctx.tables.InCardType(card));
        const output_card_info* out = FindOutputCard(m_ctx.tables.OutCardType(card));
        // With four channels per card, card 3 covers channels 9 to 12.
        for (int c = (card - 1) * kChannelsPerCard + 1; c <= card * kChannelsPerCard; ++c) {
            const bool within = c <= m_ctx.MatrixSize();
            // A null lookup result counts as a card without EDID, so the pointer is tested before
            // has_edid is read.
            ShowOption(m_ctx.Find(QStringLiteral("edid_in%1").arg(c)), in && in->has_edid && within);
            ShowOption(m_ctx.Find(QStringLiteral("edid_out%1").arg(c)), out && out->has_edid && within);
        }
    }
}
