#pragma once

#include <QLatin1String>
#include <QString>

#include "inotifypage.h"
#include "itabpage.h"
#include "pager.h"

struct DevicePageContext;
class QWidget;

// A device page with a control per channel, paged by card slots: the pager's
// clicks, the walk over the card slots of the page in view, and the tab that
// shows it. A page says which of its controls' notifications are its own and
// how one card's channels look.
class CChannelDevicePage : public INotifyPage, public ITabPage {
public:
    CChannelDevicePage(DevicePageContext& ctx, const CPager::Names& pager, QLatin1String tabOption);

    // Draws the page in view, behind the refresh gate.
    void Refresh();
    // Shows the typed page; out of range: message, nothing changes.
    void GoTo(const QString& pageText) { m_pager.GoTo(pageText); }
    int PageFirst() const { return m_pager.First(); }
    // A click on one of the pager's buttons; false for any other control.
    bool OnClick(const QString& name) { return m_pager.OnClick(name); }

    bool Claims(const QString& type, const QString& name) const override;
    void Handle(const QString& type, const QString& name, QWidget* sender) override;

    QLatin1String TabOption() const override { return m_tabOption; }
    void RefreshTab() override { Refresh(); }

protected:
    // A notification other than a click that is the page's.
    virtual bool ClaimsChannelControl(const QString& type, const QString& name) const = 0;
    // Acts on it; false for a control that is not one of the page's channels.
    virtual bool OnChannelControl(const QString& name, QWidget* sender) = 0;
    // Card slots on one page.
    virtual int SlotCount() const;
    // Shows card `card`, whose first channel `channel` is at position `position`
    // of the page (the positions and channels of a card follow one another).
    virtual void ShowCard(int card, int position, int channel) = 0;

    DevicePageContext& m_ctx;

private:
    CPager m_pager;
    QLatin1String m_tabOption;
};
