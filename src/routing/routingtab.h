#pragma once

#include <QObject>
#include <QPointer>

#include "croutingpage.h"
#include "inotifypage.h"

class CChannelLabels;
class CProtectedAlarm;
class CProtectedOutputs;
class CRoutingState;
class CSkinWindow;
class ILinkOps;

// The main window's routing tab. Its page is built the first time the tab is
// chosen, so a window that is never looked at this way pays nothing for it.
class CRoutingTab : public QObject, public INotifyPage {
    Q_OBJECT
public:
    static constexpr const char* kOption = "routing";
    static constexpr const char* kHost = "routing_host";

    CRoutingTab(CSkinWindow& wnd, CRoutingState& state, ILinkOps& link);
    // Takes the page with it: the page reads the routing state, which the
    // window destroys before its own widgets.
    ~CRoutingTab() override;

    bool Claims(const QString& type, const QString& name) const override;
    void Handle(const QString& type, const QString& name, QWidget* sender) override;

    // Builds the page if needed and brings its tab to the front.
    void Show();
    // The outputs TAKE refuses, handed to the page when it is built.
    void SetProtected(const CProtectedOutputs* outputs);
    // The labels the page shows and its import writes through.
    void SetLabelStore(CChannelLabels* labels);
    // The alarm of protected outputs switched elsewhere, shown on the page.
    void SetAlarm(CProtectedAlarm* alarm) { m_pAlarm = alarm; }
    // The page once built, else null.
    CRoutingPage* Page() const { return m_pPage; }

private:
    CSkinWindow& m_wnd;
    CRoutingState& m_state;
    ILinkOps& m_link;
    QPointer<CRoutingPage> m_pPage;
    const CProtectedOutputs* m_pProtected = nullptr;
    CChannelLabels* m_pLabels = nullptr;
    CProtectedAlarm* m_pAlarm = nullptr;
};
