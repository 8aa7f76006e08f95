#include "routingtab.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include "channellabels.h"
#include "controls.h"
#include "croutingpage.h"
#include "croutingstate.h"
#include "skinwindow.h"

CRoutingTab::CRoutingTab(CSkinWindow& wnd, CRoutingState& state, ILinkOps& link)
    : m_wnd(wnd), m_state(state), m_link(link) {}

CRoutingTab::~CRoutingTab() {
    delete m_pPage;
}

bool CRoutingTab::Claims(const QString& type, const QString& name) const {
    return type == QLatin1String("selectchanged") && name == QLatin1String(kOption);
}

void CRoutingTab::Handle(const QString&, const QString&, QWidget*) {
    Show();
}

void CRoutingTab::SetProtected(const CProtectedOutputs* outputs) {
    m_pProtected = outputs;
    if (m_pPage)
        m_pPage->SetProtected(outputs);
}

void CRoutingTab::SetLabelStore(CChannelLabels* labels) {
    m_pLabels = labels;
    if (m_pPage)
        m_pPage->SetLabelStore(labels);
}

void CRoutingTab::Show() {
    QWidget* host = m_wnd.FindControl(QString::fromLatin1(kHost));
    QWidget* stack = m_wnd.FindControl(QStringLiteral("switch"));
    if (!host || !qobject_cast<QStackedWidget*>(stack))
        return;
    if (!m_pPage) {
        m_pPage = new CRoutingPage(m_state, m_link, host);
        m_pPage->SetLabelStore(m_pLabels);
        if (m_pAlarm)
            m_pPage->ShowAlarm(*m_pAlarm);
        m_pPage->SetProtected(m_pProtected);
        auto* layout = new QVBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_pPage);
    }
    ui::TabSelectPageOf(stack, host);
}
