/*
 * Keeps a window's page number, page stack and pager controls in step. Turn works out the move for
 * a clicked control, writes the caller's page and calls Show, which sets the controls from that
 * number alone.
 */
#include "channelpager.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "controls.h"
#include "skinwindow.h"
#include "uiservices.h"

namespace channelpager {

namespace {
QWidget* Find(CSkinWindow& wnd, const char* name) {
    return wnd.FindControl(QString::fromLatin1(name));
}
} // namespace

// Pages count from 0 but the field counts from 1, so page 0 reads "1".
void Show(CSkinWindow& wnd, const paging::PagerNames& names, int page, int matrixSize) {
    ui::TabSelectItem(Find(wnd, names.stack), page);
    ui::SetText(Find(wnd, names.field), QString::number(page + 1));
    ui::SetEnabled(Find(wnd, names.previous), page > 0);
    ui::SetEnabled(Find(wnd, names.next), page < paging::LastPageIndex(matrixSize));
}

// The pattern also accepts an empty field, so the number can be deleted before another is typed.
// The field owns the validator as its parent.
void LimitField(CSkinWindow& wnd, const paging::PagerNames& names) {
    if (auto* edit = qobject_cast<QLineEdit*>(Find(wnd, names.field)))
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
}

bool Turn(CSkinWindow& wnd, const paging::PagerNames& names, const QString& name, int matrixSize, int& page) {
    paging::PageMove move;
    if (name == QLatin1String(names.previous))
        move = paging::PreviousPage(page);
    else if (name == QLatin1String(names.next))
        move = paging::NextPage(page, matrixSize);
    else if (name == QLatin1String(names.jump))
        move = paging::JumpToPage(ui::GetText(Find(wnd, names.field)), matrixSize);
    else
        return false;
    // A negative result leaves the caller's page as it was.
    if (move.page >= 0)
        page = move.page;
    if (!move.message.isEmpty())
        CUiServices::Instance().MessageBox(&wnd, move.message, QString());
    // After the box: the field shows the page in view again, not what was typed.
    Show(wnd, names, page, matrixSize);
    // A refused move is still the pager's click, so it counts as handled.
    return true;
}

} // namespace channelpager
