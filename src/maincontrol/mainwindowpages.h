#pragma once

#include <QString>
#include <vector>

#include "inotifypage.h"

class CMainControl;
class ITabPage;

// The main window's own buttons: the keyboard window, minimise, background
// picture, closing the program, and asking the matrix which cards it holds.
class CWindowButtons : public INotifyPage {
public:
    explicit CWindowButtons(CMainControl& wnd) : m_wnd(wnd) {}
    bool Claims(const QString& type, const QString& name) const override;
    void Handle(const QString& type, const QString& name, QWidget* sender) override;

private:
    void AskForCards();

    CMainControl& m_wnd;
};

// The eight page options of the tab layout "switch". A page added here is
// refreshed behind the refresh gate before it is shown, so that its own
// programmatic selections do not act as the operator's.
class CPageTabs : public INotifyPage {
public:
    explicit CPageTabs(CMainControl& wnd) : m_wnd(wnd) {}
    // The page its option names fills itself before its tab is shown.
    void Add(ITabPage& page);
    bool Claims(const QString& type, const QString& name) const override;
    void Handle(const QString& type, const QString& name, QWidget* sender) override;

    // Index of the page an option selects; -1 for any other name.
    static int PageOf(const QString& name);

private:
    CMainControl& m_wnd;
    std::vector<ITabPage*> m_vecTabPages;
};
