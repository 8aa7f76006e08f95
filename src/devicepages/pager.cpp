/*
 * Implements the lookups and messages that pages reach through their context, and the paging that
 * moves a view by whole pages. A click goes from OnClick to GoTo, Next or Prev, which check the
 * new offset against the matrix size and, if it is allowed, call Show to run the view's own redraw
 * and then update the field and buttons. These moves and Redraw keep the refresh gate closed until
 * they return, even while a message is given.
 */
#include "pager.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "channelpaging.h"
#include "consolesession.h"
#include "controls.h"
#include "devicepagecontext.h"
#include "pagemath.h"
#include "refreshguard.h"
#include "skinwindow.h"
#include "uiservices.h"

int DevicePageContext::MatrixSize() const {
    return session.MatrixSize();
}

int DevicePageContext::CardsPerPage() const {
    return session.CardsPerPage();
}

QWidget* DevicePageContext::Find(const QString& name) const {
    return wnd.FindControl(name);
}

void DevicePageContext::Message(const QString& text) const {
    CUiServices::Instance().MessageBox(&wnd, text, QString());
}

CPager::CPager(DevicePageContext& ctx, const Names& names, std::function<void()> refresh)
    : m_ctx(ctx), m_names(names), m_refresh(std::move(refresh)) {}

int CPager::PageNumber() const {
    // Offset 16 gives 16 / 8 + 1 = page 3.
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

void CPager::Show() {
    m_refresh();
    ShowBounds();
}

// Closes no gate itself; within this class it runs from Show, under the guard of the calling move.
void CPager::ShowBounds() {
    QWidget* edit = m_ctx.Find(QString::fromLatin1(m_names.gotoEdit));
    // The first call sets the validator and later calls find it there. The field is its parent and
    // deletes it. The pattern also matches empty text, so the field can be cleared while typing.
    if (auto* line = qobject_cast<QLineEdit*>(edit); line && !line->validator())
        line->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), line));
    ui::SetText(edit, QString::number(PageNumber()));
    ui::SetEnabled(m_ctx.Find(QString::fromLatin1(m_names.prevButton)), m_nPageFirst > 0);
    ui::SetEnabled(m_ctx.Find(QString::fromLatin1(m_names.nextButton)),
                   m_nPageFirst < devices::LastPageFirst(m_ctx.MatrixSize()));
}

void CPager::Redraw() {
    CRefreshGuard guard(m_ctx.refreshing);
    Show();
}

bool CPager::GoTo(const QString& pageText) {
    CRefreshGuard guard(m_ctx.refreshing);
    const std::optional<int> first = devices::PageFirstForText(pageText, m_ctx.MatrixSize());
    if (!first) {
        m_ctx.Message(paging::msg::kPageOutOfRange);
        return false;
    }
    m_nPageFirst = *first;
    Show();
    return true;
}

void CPager::Next() {
    CRefreshGuard guard(m_ctx.refreshing);
    const int last = devices::LastPageFirst(m_ctx.MatrixSize());
    // With 96 channels last is 16: from 8 the step lands on 16 and is allowed, from 16 it would
    // reach 24 and is refused.
    if (m_nPageFirst + devices::kSlotsPerPageStep > last) {
        // The offset is assigned, not just left alone, because it may lie past the last page if
        // the matrix size has dropped since.
        m_nPageFirst = last;
        m_ctx.Message(paging::msg::kLastPage);
        return;
    }
    m_nPageFirst += devices::kSlotsPerPageStep;
    Show();
}

void CPager::Prev() {
    CRefreshGuard guard(m_ctx.refreshing);
    if (m_nPageFirst - devices::kSlotsPerPageStep < 0) {
        m_nPageFirst = 0;
        m_ctx.Message(paging::msg::kFirstPage);
        return;
    }
    m_nPageFirst -= devices::kSlotsPerPageStep;
    Show();
}
