// The login's part of the style sheet, as the layout generator cuts it.
#include <gtest/gtest.h>
#include <string>

#include "sheetpart.h"

namespace {

// The expected part is compared as one exact string, so spacing counts too: each kept rule ends in
// one line break, and the surviving selectors of a group are joined by a comma and a space, even
// where the sheet broke the line between them.
TEST(SheetPartTest, KeepsWhatTheWindowCanUseInOrder) {
    // A selector stays only if every role it names is in this set: [role="link"][role="digit"]
    // goes because "digit" is missing, although "link" is here.
    const std::set<std::string> roles = {"title", "link"};
    // Matched as a whole type name: QCheckBoxLike stays, and so does the quoted "QCheckBox" in an
    // attribute value.
    const std::set<std::string> absent = {"QCheckBox"};
    const struct {
        const char* what;
        std::string sheet;
        std::string part;
    } cases[] = {
        {"plain rules stay, in order; comments and line breaks go",
         "/* a */ QLabel {\n    color: red; /* b */\n}\n* { color: blue; }\n",
         "QLabel { color: red; }\n* { color: blue; }\n"},
        {"a rule for a role the window has stays", "QLabel[role=\"title\"]:hover { font-size: 22px; }",
         "QLabel[role=\"title\"]:hover { font-size: 22px; }\n"},
        {"a rule only for other roles goes",
         "QLabel[role=\"heading\"] { x: 1; }\nQPushButton[role=\"link\"][role=\"digit\"] { x: 2; }\n", ""},
        {"of a group, only the selectors the window can use stay",
         "QPushButton[role=\"digit\"], QPushButton[role=\"link\"]:hover,\nQLabel { x: 1; }",
         "QPushButton[role=\"link\"]:hover, QLabel { x: 1; }\n"},
        {"an absent class goes, as type, descendant or child; other words stay",
         "QCheckBox::indicator { x: 1; }\nQDialog QCheckBox { x: 2; }\nQWidget > QCheckBox { x: 3; }\n"
         "QCheckBoxLike, QLabel[text=\"QCheckBox\"] { x: 4; }\n",
         "QCheckBoxLike, QLabel[text=\"QCheckBox\"] { x: 4; }\n"},
        {"commas inside values and brackets do not split",
         "QFrame { background: qlineargradient(x1:0, y1:0, stop:0 #111, stop:1 #222); }",
         "QFrame { background: qlineargradient(x1:0, y1:0, stop:0 #111, stop:1 #222); }\n"},
    };
    // EXPECT_EQ does not stop the loop, so one run reports every failing case, told apart by its
    // text.
    for (const auto& c : cases)
        EXPECT_EQ(skin::SheetPart(c.sheet, roles, absent), c.part) << c.what;
}

} // namespace
