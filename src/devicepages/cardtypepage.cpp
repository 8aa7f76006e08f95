/*
 * Shows the card type of each input and output slot and stores the operator's choices. Refresh
 * walks the slots of the page and joins the types from the tables with the presence texts held by
 * the session's parser; ShowSlot sorts out slots beyond the matrix, and ShowSlotSide draws one
 * combo. A choice comes back through Claims and Handle to OnItemSelect, which writes it into the
 * tables. Drawing and storing must both map slot n to card First() + n.
 */
#include "cardtypepage.h"

#include "cardcatalogue.h"
#include "consolesession.h"
#include "replyparser.h"
#include "controls.h"
#include "devicepagecontext.h"
#include "devicetables.h"
#include "pagemath.h"
#include "refreshguard.h"

using namespace devices;

namespace {

QString SlotName(const char* format, int slot) {
    return QString::fromLatin1(format).arg(slot);
}

// Selects the stored type's item, or the cleared blank item for a type the
// catalogue does not know.
void ShowType(QWidget* combo, const QString& type) {
    const int index = CardTypeIndex(type);
    // Items stand in catalogue order, so the index is also the item number: "HDBT/4K" selects item
    // 4.
    if (index >= 0) {
        ui::ComboSelectItem(combo, index);
        return;
    }
    ui::ComboSetItemText(combo, kBlankCardItem, QString());
    ui::ComboSelectItem(combo, kBlankCardItem);
}

} // namespace

// The callback holds this page's address, so the page must stay where it is while its pager may
// call it.
CCardTypePage::CCardTypePage(DevicePageContext& ctx)
    : m_ctx(ctx),
      m_pager(ctx, {"cardtype_goto_page", "card_go_num", "card_next_page", "card_last_page"}, [this] { Refresh(); }) {}

void CCardTypePage::updata_card_data(const QString& pageText) {
    m_pager.GoTo(pageText);
}

void CCardTypePage::StyleCombos() {
    const int slotCount = SlotsPerPage(m_ctx.CardsPerPage());
    for (const char* format : {"card_in%1", "card_out%1"})
        for (int n = 1; n <= slotCount; ++n) {
            QWidget* combo = m_ctx.Find(SlotName(format, n));
            ui::SetTextColorAndPadding(combo, 0xFFFFFF, 5, 0, 0, 0);
        }
}

void CCardTypePage::Refresh() {
    // The combos' own selection changes must not store anything.
    CRefreshGuard guard(m_ctx.refreshing);
    const int slotCount = SlotsPerPage(m_ctx.CardsPerPage());
    const CReplyParser& parser = m_ctx.session.Parser();
    // Both texts are references into the parser, so they must not change until the loop is done.
    const std::string& in = parser.m_strInCardPresence;
    const std::string& out = parser.m_strOutCardPresence;
    // First() counts the cards before the page: when it is 8, slot 1 shows card 9.
    for (int n = 1; n <= slotCount; ++n)
        ShowSlot(n, m_pager.First() + n, in, out);
}

void CCardTypePage::ShowSlot(int slot, int card, const std::string& inPresence,
                             const std::string& outPresence) {
    QWidget* inCombo = m_ctx.Find(SlotName("card_in%1", slot));
    QWidget* outCombo = m_ctx.Find(SlotName("card_out%1", slot));
    const bool slotExists = card <= kMaxCards;
    ui::SetVisible(inCombo, slotExists);
    ui::SetText(m_ctx.Find(SlotName("card_in_txt%1", slot)), m_ctx.tables.InCardRange(card));
    ui::SetVisible(outCombo, slotExists);
    ui::SetText(m_ctx.Find(SlotName("card_out_txt%1", slot)), m_ctx.tables.OutCardRange(card));

    // The same combo serves other cards on other pages, so the text of an empty slot may remain
    // from an earlier draw. It is cleared here because the branch for cards beyond the matrix does
    // not set it.
    ui::ComboSetPlaceholder(inCombo, QString());
    ui::ComboSetPlaceholder(outCombo, QString());
    // A card counts only if its last channel fits. With four channels per card and a matrix of 36,
    // card 9 ends at 36 and is shown, while card 10 would end at 40 and is disabled.
    if (kChannelsPerCard * card > m_ctx.MatrixSize()) {
        // The card lies beyond the matrix.
        ui::SetEnabled(inCombo, false);
        ui::ComboSelectItem(inCombo, -1);
        ui::SetEnabled(outCombo, false);
        ui::ComboSelectItem(outCombo, -1);
        ui::Invalidate(outCombo);
        return;
    }

    ui::SetVisible(inCombo, true);
    ShowSlotSide(inCombo, CardPresent(inPresence, card), m_ctx.tables.InCardType(card));
    ShowSlotSide(outCombo, CardPresent(outPresence, card), m_ctx.tables.OutCardType(card));
}

// An empty slot shows that no card is there, inputs and outputs alike, on a
// disabled combo with no item selected: no type is shown as if it were
// fitted, and the refresh stores nothing.
void CCardTypePage::ShowSlotSide(QWidget* combo, bool present, const QString& storedType) {
    if (!present) {
        ui::ComboSelectItem(combo, -1);
        ui::ComboSetPlaceholder(combo, kAbsentText);
        ui::SetEnabled(combo, false);
    } else {
        ui::SetEnabled(combo, true);
        ShowType(combo, storedType);
    }
    ui::Invalidate(combo);
}

void CCardTypePage::Redraw() {
    m_pager.Redraw();
}

bool CCardTypePage::OnClick(const QString& name) {
    return m_pager.OnClick(name);
}

bool CCardTypePage::Claims(const QString& type, const QString& name) const {
    if (type == QLatin1String("click"))
        return m_pager.Claims(name);
    if (type != QLatin1String("itemselect"))
        return false;
    const bool input = name.startsWith(QLatin1String("card_in"));
    const int slot = PositionFromName(name, input ? u"card_in" : u"card_out");
    // These are the slot bounds of OnItemSelect; change both together, or a claimed combo would be
    // turned down there.
    return slot >= 1 && slot <= kSlotsPerPageStep;
}

// Relies on Claims having been asked first: whatever is not a click is treated as a combo choice,
// and the results are dropped.
void CCardTypePage::Handle(const QString& type, const QString& name, QWidget* sender) {
    if (type == QLatin1String("click"))
        OnClick(name);
    else
        OnItemSelect(name, sender);
}

bool CCardTypePage::OnItemSelect(const QString& name, QWidget* sender) {
    const bool input = name.startsWith(QLatin1String("card_in"));
    if (!input && !name.startsWith(QLatin1String("card_out")))
        return false;
    const int slot = PositionFromName(name, input ? u"card_in" : u"card_out");
    if (slot < 1 || slot > kSlotsPerPageStep)
        return false;
    const int card = m_pager.First() + slot;
    const int index = ui::ComboCurSel(sender);
    // The test for a negative index must come before the array access below, since -1 would pass
    // the size comparison there.
    if (card > kMaxCards || index < 0)
        return true; // no slot there, or no choice made
    // The items show the names translated; [Device] keeps the catalogue's own.
    const QString type = index < int(kCardTypeNames.size()) ? QString::fromUtf8(kCardTypeNames[size_t(index)])
                                                           : ui::ComboItemText(sender, index);
    // The key is the card number, not the slot, so the choice stays with its card when the page
    // turns. Only the table changes here; no command is sent.
    if (input)
        m_ctx.tables.m_mapInCardType.insert(CDeviceTables::InCardKey(card), type);
    else
        m_ctx.tables.m_mapOutCardType.insert(CDeviceTables::OutCardKey(card), type);
    return true;
}
