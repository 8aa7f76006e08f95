/*
 * Walks the card slots of the page in view and leaves the drawing to the derived page's ShowCard.
 * Clicks go to the pager, other notifications to the derived page.
 */
#include "channeldevicepage.h"

#include "devicepagecontext.h"
#include "matrixsizes.h"
#include "pagemath.h"
#include "refreshguard.h"

CChannelDevicePage::CChannelDevicePage(DevicePageContext& ctx, const CPager::Names& pager,
                                       QLatin1String tabOption)
    : m_ctx(ctx), m_pager(ctx, pager, [this] { Refresh(); }), m_tabOption(tabOption) {}

int CChannelDevicePage::SlotCount() const {
    return devices::SlotsPerPage(m_ctx.CardsPerPage());
}

void CChannelDevicePage::Refresh() {
    CRefreshGuard guard(m_ctx.refreshing);
    // The page field and the end keys are right from the first opening, not
    // only after the first turn.
    m_pager.ShowBounds();
    const int first = m_pager.First();
    const int slotCount = SlotCount();
    for (int slot = 0; slot < slotCount; ++slot) {
        // Positions count from 1: with four channels per card, slot 2 starts at position 9.
        const int position = slot * matrix::kChannelsPerCard + 1;
        ShowCard(first + slot + 1, position, devices::ChannelAt(first, position));
    }
}

bool CChannelDevicePage::Claims(const QString& type, const QString& name) const {
    if (type == QLatin1String("click"))
        return m_pager.Claims(name);
    return ClaimsChannelControl(type, name);
}

void CChannelDevicePage::Handle(const QString& type, const QString& name, QWidget* sender) {
    if (type == QLatin1String("click"))
        OnClick(name);
    else
        OnChannelControl(name, sender);
}
