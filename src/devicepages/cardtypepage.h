#pragma once

#include <QString>
#include <functional>
#include <string>

#include "inotifypage.h"
#include "pager.h"
#include "uitext.h"

struct DevicePageContext;
class QWidget;

// The card type page: one input and one output combo per card slot, paged by
// eight slots. Shows the stored types and the presence the matrix reported;
// only the operator's choices change the stored types.
class CCardTypePage : public INotifyPage {
public:
    // Shown by the combo of a slot the matrix reports empty.
    static constexpr UiText kAbsentText{"CCardTypePage", QT_TRANSLATE_NOOP("CCardTypePage", "— 无板卡 —")};
    // The presence shown is what the session's parser read last.
    explicit CCardTypePage(DevicePageContext& ctx);

    // Validates the page text and shows that page (message when out of range).
    void updata_card_data(const QString& pageText);
    // Look of the combos of the page, given once when the tables are loaded.
    void StyleCombos();
    int PageFirst() const { return m_pager.First(); }
    // Shows the page in view again, with the presence the matrix reported last.
    void Redraw();

    // "cardtype_goto_page", "card_next_page", "card_last_page"; false for others.
    bool OnClick(const QString& name);
    // "card_in%d" / "card_out%d" of a slot; false for any other control.
    bool OnItemSelect(const QString& name, QWidget* sender);
    bool Claims(const QString& type, const QString& name) const override;
    void Handle(const QString& type, const QString& name, QWidget* sender) override;

private:
    void Refresh();
    void ShowSlot(int slot, int card, const std::string& inPresence, const std::string& outPresence);
    static void ShowSlotSide(QWidget* combo, bool present, const QString& storedType);

    DevicePageContext& m_ctx;
    CPager m_pager;
};
