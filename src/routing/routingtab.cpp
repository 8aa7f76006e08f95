/*
 * Opens the routing page inside the skin window: Claims picks out the option's selectchanged
 * event, Handle passes it to Show, and Show builds the page on first use and turns the stack to
 * it.
 */
#include "routingtab.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include "consolesession.h"
#include "controls.h"
#include "croutingpage.h"
#include "skinwindow.h"

CRoutingTab::CRoutingTab(CSkinWindow& wnd, CConsoleSession& session) : m_wnd(wnd), m_session(session) {}

CRoutingTab::~CRoutingTab() {
    delete m_pPage;
}

bool CRoutingTab::Claims(const QString& type, const QString& name) const {
    return type == QLatin1String("selectchanged") && name == QLatin1String(kOption);
}

void CRoutingTab::Handle(const QString&, const QString&, QWidget*) {
    Show();
}

void CRoutingTab::Show() {
    QWidget* host = m_wnd.FindControl(QString::fromLatin1(kHost));
    QWidget* stack = m_wnd.FindControl(QStringLiteral("switch"));
    // The cast also gives null for a missing stack, so nothing is built unless both controls
    // exist.
    if (!host || !qobject_cast<QStackedWidget*>(stack))
        return;
    // Once only: a widget takes one layout, so a second pass could not install its own.
    if (!m_pPage) {
        m_pPage = new CRoutingPage(m_session, host);
        // The alarm of protected outputs switched elsewhere, over the page.
        if (CProtectedAlarm* alarm = m_session.Alarm())
            m_pPage->ShowAlarm(*alarm);
        auto* layout = new QVBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_pPage);
    }
    ui::TabSelectPageOf(stack, host);
}
