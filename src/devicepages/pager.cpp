#include "pager.h"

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

CPager::CPager(DevicePageContext& ctx, std::function<void()> refresh)
    : m_ctx(ctx), m_refresh(std::move(refresh)) {}

bool CPager::GoTo(const QString& pageText) {
    CRefreshGuard guard(m_ctx.refreshing);
    const std::optional<int> first = devices::PageFirstForText(pageText, m_ctx.matrixSize);
    if (!first) {
        m_ctx.Message(QStringLiteral("跳转页面不在正常范围！"));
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
        m_ctx.Message(QStringLiteral("已经到了最后一页！"));
        return;
    }
    m_nPageFirst += devices::kSlotsPerPageStep;
    m_refresh();
}

void CPager::Prev() {
    CRefreshGuard guard(m_ctx.refreshing);
    if (m_nPageFirst - devices::kSlotsPerPageStep < 0) {
        m_nPageFirst = 0;
        m_ctx.Message(QStringLiteral("已经到了第一页！"));
        return;
    }
    m_nPageFirst -= devices::kSlotsPerPageStep;
    m_refresh();
}
