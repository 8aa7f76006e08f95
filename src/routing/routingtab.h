#pragma once

#include <QObject>
#include <QPointer>

#include "croutingpage.h"
#include "inotifypage.h"

class CConsoleSession;
class CSkinWindow;

// The main window's routing tab. Its page is built the first time the tab is
// chosen, so a window that is never looked at this way pays nothing for it.
class CRoutingTab : public QObject, public INotifyPage {
    Q_OBJECT
public:
    static constexpr const char* kOption = "routing";
    static constexpr const char* kHost = "routing_host";

    // The session must know its matrix type.
    CRoutingTab(CSkinWindow& wnd, CConsoleSession& session);
    // Takes the page with it: the page reads the session, which may end
    // before the window's widgets.
    ~CRoutingTab() override;

    bool Claims(const QString& type, const QString& name) const override;
    void Handle(const QString& type, const QString& name, QWidget* sender) override;

    // Builds the page if needed and brings its tab to the front.
    void Show();
    // The page once built, else null.
    CRoutingPage* Page() const { return m_pPage; }

private:
    CSkinWindow& m_wnd;
    CConsoleSession& m_session;
    QPointer<CRoutingPage> m_pPage;
};
