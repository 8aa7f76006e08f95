#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "optionlook.h"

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

// The sheet's way into an OptionLook ("qproperty-indicatorSize: 16;").
#define XBAR_OPTION_LOOK_PROPERTIES                                                                          \
    Q_PROPERTY(int indicatorSize MEMBER indicatorSize)                                                       \
    Q_PROPERTY(int indicatorRadius MEMBER indicatorRadius)                                                   \
    Q_PROPERTY(QColor indicatorBackground MEMBER indicatorBackground)                                        \
    Q_PROPERTY(QColor indicatorBorder MEMBER indicatorBorder)                                                \
    Q_PROPERTY(QColor indicatorActiveBorder MEMBER indicatorActiveBorder)                                    \
    Q_PROPERTY(QColor indicatorDisabledBackground MEMBER indicatorDisabledBackground)                        \
    Q_PROPERTY(QColor indicatorDisabledBorder MEMBER indicatorDisabledBorder)                                \
    Q_PROPERTY(QBrush indicatorChecked MEMBER indicatorChecked)

// The skin's check box and option button: they report their click first, and
// take the look of their indicator from the style sheet ("CSkinCheck {
// qproperty-indicatorSize: 16; ... }"), for COptionStyle to draw.
class CSkinCheck : public QCheckBox, public ui::OptionLook {
    Q_OBJECT
    XBAR_OPTION_LOOK_PROPERTIES

public:
    explicit CSkinCheck(QWidget* parent = nullptr);

protected:
    void nextCheckState() override;
};

class CSkinRadio : public QRadioButton, public ui::OptionLook {
    Q_OBJECT
    XBAR_OPTION_LOOK_PROPERTIES

public:
    explicit CSkinRadio(QWidget* parent = nullptr);

protected:
    void nextCheckState() override;
};
