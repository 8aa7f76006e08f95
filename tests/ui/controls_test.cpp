// A control's own style parts against a real combo box.
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QStackedWidget>
#include <gtest/gtest.h>

#include "controls.h"

namespace {

// Counts the re-polishes a control goes through.
class StyleChanges : public QObject {
public:
    explicit StyleChanges(QWidget* w) { w->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::StyleChange)
            ++count;
        return false;
    }
};

TEST(ControlStyleTest, ColourAndPaddingComposeIntoOneRuleOfTheControl) {
    QComboBox separate, together;
    separate.setObjectName(QStringLiteral("card_in1"));
    together.setObjectName(QStringLiteral("card_in1"));
    ui::SetTextColor(&separate, 0x00FF80);
    ui::SetTextPadding(&separate, 5, 1, 2, 3);

    StyleChanges changes(&together);
    ui::SetTextColorAndPadding(&together, 0x00FF80, 5, 1, 2, 3);
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(together.styleSheet(), separate.styleSheet());
    EXPECT_EQ(together.styleSheet(),
              QStringLiteral("#card_in1 { padding: 1px 2px 3px 5px; } #card_in1:enabled { color: #00ff80; }"));
}

TEST(ControlStyleTest, SameLookAgainDoesNotRestyleButAChangeDoes) {
    QComboBox combo;
    combo.setObjectName(QStringLiteral("res_1"));
    ui::SetTextColorAndPadding(&combo, 0xFFFFFF, 2, 1, 0, 0);
    StyleChanges changes(&combo);

    ui::SetTextColor(&combo, 0xFFFFFF);
    ui::SetTextPadding(&combo, 2, 1, 0, 0);
    ui::SetTextColorAndPadding(&combo, 0xFFFFFF, 2, 1, 0, 0);
    EXPECT_EQ(changes.count, 0);

    ui::SetTextColor(&combo, 0x000000);
    EXPECT_EQ(changes.count, 1);
    EXPECT_TRUE(combo.styleSheet().contains(QStringLiteral("color: #000000;")));
}

// A page added to a stacked layout is found by a control deep inside it; a
// control on no page of the stack, or no stack at all, leaves the page shown.
TEST(TabSelectPageOfTest, BringsTheStackPageHoldingTheControl) {
    QWidget window;
    auto* stack = new QStackedWidget(&window);
    auto* first = new QWidget;
    auto* added = new QWidget;
    stack->addWidget(first);
    stack->addWidget(added);
    auto* inner = new QWidget(added);
    auto* deep = new QLabel(inner);
    auto* outside = new QLabel(&window);

    ui::TabSelectPageOf(stack, deep);
    EXPECT_EQ(stack->currentWidget(), added);

    stack->setCurrentWidget(first);
    ui::TabSelectPageOf(stack, outside);
    ui::TabSelectPageOf(stack, nullptr);
    ui::TabSelectPageOf(nullptr, deep);
    ui::TabSelectPageOf(&window, deep); // not a stack
    EXPECT_EQ(stack->currentWidget(), first);

    ui::TabSelectPageOf(stack, first); // the page itself
    ui::TabSelectPageOf(stack, added);
    EXPECT_EQ(stack->currentWidget(), added);
}

} // namespace
