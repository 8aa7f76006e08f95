#include "resolutionpage.h"

#include <QComboBox>

#include "cardcatalogue.h"
#include "controls.h"
#include "devicepagecontext.h"
#include "devicetables.h"
#include "pagemath.h"

using namespace devices;

namespace {

// Rebuilds the item list only when it differs: paging through cards of one
// type would otherwise rebuild the same 36 items per combo every time.
void SetItems(QWidget* combo, TextList names) {
    bool same = ui::ComboCount(combo) == int(names.size());
    for (size_t i = 0; same && i < names.size(); ++i)
        same = ui::ComboItemText(combo, int(i)) == QString::fromUtf8(names[i]);
    if (same) {
        ui::ComboSelectItem(combo, -1);
        return;
    }
    ui::ComboRemoveAll(combo);
    for (const char* name : names)
        ui::ComboAddItem(combo, QString::fromUtf8(name));
}

} // namespace

void CResolutionPage::PrepareControl(QWidget* control) {
    if (qobject_cast<QComboBox*>(control) && control->objectName().startsWith(QLatin1String("res_")))
        ui::SetTextColorAndPadding(control, 0xFFFFFF, 2, 1, 0, 0);
}

CResolutionPage::CResolutionPage(DevicePageContext& ctx)
    : CChannelDevicePage(ctx,
                         {"res_type_goto_page", "res_type_goto_page_num", "res_next_page", "res_last_page"},
                         QLatin1String("sol")) {}

int CResolutionPage::SlotCount() const {
    return ResSlotsPerPage(m_ctx.MatrixSize());
}

void CResolutionPage::ShowCard(int card, int position, int channel) {
    const QString type = m_ctx.tables.OutCardType(card);
    for (int k = 0; k < kChannelsPerCard; ++k) {
        const int p = position + k;
        const int c = channel + k;
        QWidget* combo = m_ctx.Find(QStringLiteral("res_%1").arg(p));
        QWidget* label = m_ctx.Find(QStringLiteral("res_txt%1").arg(p));
        SetItems(combo, ResolutionChoicesFor(type, m_ctx.tables.VgaOut(c)).names);
        ui::SetText(label, QString::number(c));
        ui::SetVisible(label, c <= kMaxChannels);
        ui::SetVisible(combo, c <= kMaxChannels);
        if (c > m_ctx.MatrixSize()) {
            ui::SetEnabled(combo, false);
            continue;
        }
        ui::SetEnabled(combo, true);
        // The choice in effect: picked now or stored in res.ini by an
        // earlier run. Without one the combo shows none, so that any item
        // the operator picks is sent. An index past the current list (the
        // card type changed) shows no item either.
        m_bResSelectInited = true;
        bool stored = false;
        const int index = m_ctx.tables.m_mapRes.value(CDeviceTables::ResKey(c)).toInt(&stored);
        ui::ComboSelectItem(combo, stored ? index : -1);
    }
}

bool CResolutionPage::ClaimsChannelControl(const QString& type, const QString& name) const {
    // Every combo whose name holds "res_" is this page's (the card page's combos come first).
    return type == QLatin1String("itemselect") && name.contains(QLatin1String("res_"));
}

bool CResolutionPage::OnItemSelect(const QString& name, QWidget* sender) {
    const int p = PositionFromName(name, u"res_");
    if (p == 0)
        return false;
    const int k = ui::ComboCurSel(sender);
    const int c = ChannelAt(PageFirst(), p);
    if (k < 0 || c > kMaxChannels || c > m_ctx.MatrixSize())
        return true; // no choice, or no such channel: nothing to store or send
    m_mapResIndex[c - 1] = k;
    const QString type = m_ctx.tables.OutCardType(card_of_channel(c));
    const std::string_view templ = EntryAt(ResolutionChoicesFor(type, m_ctx.tables.VgaOut(c)).cmds, k);
    if (!templ.empty() && m_ctx.send)
        m_ctx.send(make_channel_command(templ, c));
    m_ctx.tables.m_mapRes.insert(CDeviceTables::ResKey(c), QString::number(k));
    return true;
}
