#include "optionhooks.h"

#include <QTextCursor>

#include "skinwindow.h"

namespace ui::detail {

void ReportClickFirst(QAbstractButton* button) {
    // An exclusive button group also runs nextCheckState() on the member it
    // unchecks; only a button being clicked (pressed first) reports.
    if (!button->property("__clickPending").toBool())
        return;
    button->setProperty("__clickPending", false);
    button->setProperty("__clickReported", true);
    if (auto* wnd = qobject_cast<CSkinWindow*>(button->window()))
        wnd->Dispatch(QStringLiteral("click"), button);
}

CLimitedPlainTextEdit::CLimitedPlainTextEdit(QWidget* parent) : QPlainTextEdit(parent) {
    connect(this, &QPlainTextEdit::textChanged, this, [this] { Enforce(); });
}

void CLimitedPlainTextEdit::Enforce() {
    if (m_nLimit <= 0 || m_bEnforcing)
        return;
    const QString text = toPlainText();
    if (text.size() <= m_nLimit)
        return;
    m_bEnforcing = true;
    setPlainText(text.left(m_nLimit));
    moveCursor(QTextCursor::End);
    m_bEnforcing = false;
}

} // namespace ui::detail

// The sheet's hover rule used to ask for hover events; the indicator still
// changes when pointed at.
CSkinCheck::CSkinCheck(QWidget* parent) : QCheckBox(parent) {
    setAttribute(Qt::WA_Hover);
}

void CSkinCheck::nextCheckState() {
    ui::detail::ReportClickFirst(this);
    QCheckBox::nextCheckState();
}

CSkinRadio::CSkinRadio(QWidget* parent) : QRadioButton(parent) {
    setAttribute(Qt::WA_Hover);
}

void CSkinRadio::nextCheckState() {
    ui::detail::ReportClickFirst(this);
    QRadioButton::nextCheckState();
}
