#include "pager.h"

#include "channelpaging.h"
#include "controls.h"
#include "devicepagecontext.h"
#include "pagemath.h"
#include "refreshguard.h"
#include "skinwindow.h"
#include "uiservices.h"

QWidget* DevicePageContext::Find(const QString& name) const {
    return wnd.FindControl(name);
}

void DevicePageContext::Message(const QString& text) const {
    CUiServices::Instance().MessageBox(&wnd, text, QString());
}

CPager::CPager(DevicePageContext& ctx, const Names& names, std::function<void()> refresh)
    : m_ctx(ctx), m_names(names), m_refresh(std::move(refresh)) {}

int CPager::PageNumber() const {
    return m_nPageFirst / devices::kSlotsPerPageStep + 1;
}

bool CPager::Claims(const QString& name) const {
    for (const char* button : {m_names.gotoButton, m_names.nextButton, m_names.prevButton})
        if (name == QLatin1String(button))
            return true;
    return false;
}

bool CPager::OnClick(const QString& name) {
    if (name == QLatin1String(m_names.gotoButton))
        GoTo(ui::GetText(m_ctx.Find(QString::fromLatin1(m_names.gotoEdit))));
    else if (name == QLatin1String(m_names.nextButton))
        Next();
    else if (name == QLatin1String(m_names.prevButton))
        Prev();
    else
        return false;
    return true;
}

void CPager::Redraw() {
    CRefreshGuard guard(m_ctx.refreshing);
    m_refresh();
}

bool CPager::GoTo(const QString& pageText) {
    CRefreshGuard guard(m_ctx.refreshing);
    const std::optional<int> first = devices::PageFirstForText(pageText, m_ctx.matrixSize);
    if (!first) {
        m_ctx.Message(paging::msg::kPageOutOfRange);
        return false;
    }
    m_nPageFirst = *first;
    m_refresh();
    return true;
}

void CPager::Next() {
    CRefreshGuard guard(m_ctx.refreshing);
    const int last = devices::LastPageFirst(m_ctx.matrixSize);
    if (m_nPageFirst + devices::kSlotsPerPageStep > last) {
        m_nPageFirst = last;
        m_ctx.Message(paging::msg::kLastPage);
        return;
    }
    m_nPageFirst += devices::kSlotsPerPageStep;
    m_refresh();
}

void CPager::Prev() {
    CRefreshGuard guard(m_ctx.refreshing);
    if (m_nPageFirst - devices::kSlotsPerPageStep < 0) {
        m_nPageFirst = 0;
        m_ctx.Message(paging::msg::kFirstPage);
        return;
    }
    m_nPageFirst -= devices::kSlotsPerPageStep;
    m_refresh();
}
