#include "choicecombo.h"

#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QWheelEvent>

namespace ui::detail {

CChoiceCombo::CChoiceCombo(QWidget* parent) : QComboBox(parent) {
    // Focus by click or Tab only: a wheel passing over it takes nothing.
    setFocusPolicy(Qt::StrongFocus);
}

void CChoiceCombo::showPopup() {
    // The list's own delegate draws items as menu entries and, under a style
    // sheet, moves the hovered one right by a check mark's width; a view
    // delegate keeps every item in place and is styled as a list. Set at the
    // first opening, not at construction: that would build the popup before
    // the window's style sheet reaches the combo.
    if (!qobject_cast<QStyledItemDelegate*>(itemDelegate()))
        setItemDelegate(new QStyledItemDelegate(this));
    QComboBox::showPopup();
}

void CChoiceCombo::wheelEvent(QWheelEvent* e) {
    // Left to the parent, so that a scrolled page scrolls under the pointer.
    e->ignore();
}

void CChoiceCombo::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F4:
        // In the opened list the same keys move and choose; Escape closes it
        // without a choice.
        if (count() > 0)
            showPopup();
        e->accept();
        return;
    default:
        break;
    }
    // Typing an item's first letters would select it in a closed combo.
    if (!isEditable() && !e->text().isEmpty() && e->text().at(0).isPrint()) {
        e->accept();
        return;
    }
    QComboBox::keyPressEvent(e);
}

} // namespace ui::detail
