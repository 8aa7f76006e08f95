/*
 * Turns two kinds of notification from the main window into actions: clicks on five named buttons,
 * and selection changes of the options that switch its tab pages. In both classes Claims() decides
 * by type and name, and Handle() relies on that answer without checking the type again. The window
 * does the work itself; tab pages registered through Add() are refreshed before they are shown.
 */
#include "mainwindowpages.h"

#include <algorithm>
#include <iterator>

#include "cmaincontrol.h"
#include "controls.h"
#include "itabpage.h"
#include "linkmessages.h"
#include "refreshguard.h"
#include "uiservices.h"

namespace {

// Must match the branches of Handle(): a name missing here is not claimed, and one without a
// branch there is claimed but does nothing.
constexpr const char* kButtons[] = {"key_control", "update_card_status_btn", "min_btn", "skin_btn", "close_main"};

// The page options of the tab layout "switch", by page index. A page not
// added (the first three) is shown as it is.
constexpr const char* kPageOptions[] = {"gui_control", "set",         "card_style", "sol",
                                        "edid",        "audio_title", "hdcp",       "vga"};

} // namespace

bool CWindowButtons::Claims(const QString& type, const QString& name) const {
    if (type != QLatin1String("click"))
        return false;
    for (const char* button : kButtons)
        if (name == QLatin1String(button))
            return true;
    return false;
}

void CWindowButtons::Handle(const QString&, const QString& name, QWidget*) {
    if (name == QLatin1String("key_control"))
        m_wnd.OpenKeyControlWindow();
    else if (name == QLatin1String("min_btn"))
        m_wnd.showMinimized();
    else if (name == QLatin1String("skin_btn"))
        m_wnd.ChangeBackground();
    else if (name == QLatin1String("close_main"))
        m_wnd.CloseMain();
    else if (name == QLatin1String("update_card_status_btn"))
        AskForCards();
}

// The same two queries an operator may type in the console: the answers reach
// the card page through the reply parser, as those do.
void CWindowButtons::AskForCards() {
    // Asked once before both queries, so a closed link gives one message box and nothing is sent.
    if (!m_wnd.IsLinkOpen()) {
        CUiServices::Instance().MessageBox(&m_wnd, linkmsg::kNetSendFailed, linkmsg::kCaptionHint);
        return;
    }
    m_wnd.SendCommand(QStringLiteral("QI."));
    m_wnd.SendCommand(QStringLiteral("QO."));
}

// The position in the table is the page index, so its order must follow the layout's pages: "edid"
// gives 4, an unknown name -1.
int CPageTabs::PageOf(const QString& name) {
    for (int i = 0; i < int(std::size(kPageOptions)); ++i)
        if (name == QLatin1String(kPageOptions[i]))
            return i;
    return -1;
}

bool CPageTabs::Claims(const QString& type, const QString& name) const {
    return type == QLatin1String("selectchanged") && PageOf(name) >= 0;
}

void CPageTabs::Add(ITabPage& page) {
    // Only the address is kept, so the page must outlive this object.
    m_vecTabPages.push_back(&page);
}

void CPageTabs::Handle(const QString&, const QString& name, QWidget*) {
    const int index = PageOf(name);
    QWidget* tabs = m_wnd.FindControl(QStringLiteral("switch"));
    const auto page = std::find_if(m_vecTabPages.begin(), m_vecTabPages.end(),
                                   [&](const ITabPage* p) { return p->TabOption() == name; });
    if (page == m_vecTabPages.end()) {
        ui::TabSelectItem(tabs, index);
        return;
    }
    // Lives until the function returns, so the gate covers the tab selection below as well as the
    // refresh.
    CRefreshGuard guard(m_wnd.m_bPageRefreshing);
    (*page)->RefreshTab();
    ui::TabSelectItem(tabs, index);
}
