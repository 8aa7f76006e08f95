#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace ui::detail {

// Reports "click" to the owning window. Called from nextCheckState(), which a
// click runs just before a checkable button changes state; the clicked()
// signal covers the clicks that skip it (the checked button of a group).
void ReportClickFirst(QAbstractButton* button);

template <class Base> class TClickFirst : public Base {
public:
    using Base::Base;

protected:
    void nextCheckState() override {
        ReportClickFirst(this);
        Base::nextCheckState();
    }
};

using CHookRadio = TClickFirst<QRadioButton>;
using CHookCheck = TClickFirst<QCheckBox>;
using CHookPush = TClickFirst<QPushButton>;

// A multi-line edit with a character limit (0 = none).
class CLimitedPlainTextEdit : public QPlainTextEdit {
public:
    explicit CLimitedPlainTextEdit(QWidget* parent = nullptr);
    void SetLimit(int chars) { m_nLimit = chars; Enforce(); }

private:
    void Enforce();
    int m_nLimit = 0;
    bool m_bEnforcing = false;
};

} // namespace ui::detail
