// The card type page in the real main window.
#include <QComboBox>
#include <gtest/gtest.h>

#include "cardtypepage.h"
#include "cmaincontrol.h"
#include "controls.h"
#include "devicetables.h"
#include "devicewindow.h"

namespace {

class CardTypePageTest : public DeviceWindowTest {
protected:
    QString In(int slot) const { return QStringLiteral("card_in%1").arg(slot); }
    QString Out(int slot) const { return QStringLiteral("card_out%1").arg(slot); }
    CDeviceTables& Tables() { return main->DeviceTables(); }
    int PageFirst() { return main->CardPage().PageFirst(); }
};

TEST_F(CardTypePageTest, PagesOfALargeMatrix) {
    Make("144*144");
    EXPECT_EQ(Text("card_in_txt1"), "1-4");
    EXPECT_EQ(Text("card_out_txt8"), "29-32");

    TypeInto("card_go_num", "5");
    Click("cardtype_goto_page");
    EXPECT_EQ(PageFirst(), 32);
    for (int n = 1; n <= 4; ++n) {
        EXPECT_TRUE(Visible(In(n)) && Visible(Out(n))) << n;
        EXPECT_TRUE(Enabled(In(n)) && Enabled(Out(n))) << n;
    }
    EXPECT_EQ(Text("card_in_txt4"), "141-144");
    for (int n = 5; n <= 8; ++n) {
        // Cards 37 to 40 do not exist.
        EXPECT_FALSE(Visible(In(n)) || Visible(Out(n))) << n;
        EXPECT_FALSE(Enabled(In(n)) || Enabled(Out(n))) << n;
        EXPECT_EQ(CurSel(In(n)), -1);
        EXPECT_EQ(Text(QStringLiteral("card_in_txt%1").arg(n)), "");
    }
    EXPECT_TRUE(TakeBoxes().isEmpty());

    // The last page: the field says which, and there is no going on.
    EXPECT_EQ(Text("card_go_num"), "5");
    EXPECT_FALSE(Enabled("card_next_page"));
    EXPECT_TRUE(Enabled("card_last_page"));
    Click("card_next_page");
    EXPECT_TRUE(TakeBoxes().isEmpty());
    EXPECT_EQ(PageFirst(), 32);

    TypeInto("card_go_num", "1");
    Click("cardtype_goto_page");
    EXPECT_FALSE(Enabled("card_last_page"));
    EXPECT_TRUE(Enabled("card_next_page"));
    Click("card_last_page");
    EXPECT_TRUE(TakeBoxes().isEmpty());
    EXPECT_EQ(PageFirst(), 0);
    Click("card_next_page");
    EXPECT_EQ(Text("card_go_num"), "2"); // the field follows the buttons
    EXPECT_FALSE(main->IsRefreshing());
}

TEST_F(CardTypePageTest, TypedPageNumbersOutOfRange) {
    struct Case {
        const char* type;
        const char* text;
    };
    const Case cases[] = {{"64*64", "3"}, {"64*64", ""}, {"64*64", "abc"}, {"64*64", "4294967297"},
                          {"8*8", "2"},   {"8*8", "0"},  {"8*8", ""},      {"144*144", "-1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " \"" + c.text + "\"");
        Make(c.type);
        TypeInto("card_go_num", c.text);
        Click("cardtype_goto_page");
        EXPECT_EQ(TakeBoxes(), QStringList{"跳转页面不在正常范围！"});
        EXPECT_EQ(PageFirst(), 0);
    }
    Make("64*64");
    TypeInto("card_go_num", "2");
    Click("cardtype_goto_page");
    EXPECT_EQ(PageFirst(), 8);
    EXPECT_EQ(Text("card_in_txt8"), "61-64");
    for (int n = 1; n <= 8; ++n)
        EXPECT_TRUE(Enabled(In(n)) && Enabled(Out(n))) << n;
}

TEST_F(CardTypePageTest, ShowsStoredTypesAndKeepsUnknownOnes) {
    Store("app_data.ini", "InCard1", "VGA/无缝");
    Store("app_data.ini", "OutCard1", "hdmi/无缝");
    Store("app_data.ini", "InCard2", "HDMI/4K");
    Store("app_data.ini", "OutCard2", "Mystery");
    Make("32*32");
    EXPECT_EQ(CurSel(In(1)), 6);
    EXPECT_EQ(CurSel(Out(1)), 8); // letter case counts: unknown
    EXPECT_EQ(CurSel(In(2)), 7);
    EXPECT_EQ(CurSel(Out(2)), 8);
    EXPECT_EQ(CurSel(In(3)), 8);
    // Showing the blank item does not blank what is stored.
    EXPECT_EQ(Tables().OutCardType(1), "hdmi/无缝");
    EXPECT_EQ(Tables().OutCardType(2), "Mystery");

    Tables().m_mapInCardType["InCard1"] = "VGA/无缝 ";
    main->CardPage().updata_card_data("1");
    EXPECT_EQ(CurSel(In(1)), 8);
    EXPECT_EQ(Tables().InCardType(1), "VGA/无缝 ");
}

TEST_F(CardTypePageTest, OperatorChoiceIsStoredAndSendsNothing) {
    Make("64*64");
    EXPECT_EQ(SentBy([&] { Pick(In(2), 3); }), "");
    EXPECT_EQ(Tables().InCardType(2), "CVBS/无缝");
    Click("card_next_page");
    EXPECT_EQ(SentBy([&] { Pick(Out(1), 6); }), "");
    EXPECT_EQ(Tables().OutCardType(9), "VGA/无缝");
    EXPECT_EQ(Tables().OutCardType(1), "");
    Pick(Out(1), 8);
    EXPECT_EQ(Tables().OutCardType(9), "");
}

// An empty slot reads as empty, inputs and outputs alike, on every page
// layout; nothing is stored for it, and a card reported again shows its type.
TEST_F(CardTypePageTest, AbsentCardsAreShownAsAbsentAndNotStored) {
    struct Case {
        const char* type;
        std::vector<std::string> answers;
        std::vector<QString> absent, present;
    };
    const std::vector<Case> cases = {
        // A short answer: cards past its end count as absent.
        {"16*16", {"QO:YNYY", "QI:YY"}, {Out(2), In(3), In(4)}, {Out(1), In(2)}},
        {"8*8", {"QI:YN", "QO:NY"}, {In(2), Out(1)}, {In(1), Out(2)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Store("app_data.ini", "OutCard2", "SDI/无缝");
        Store("app_data.ini", "InCard3", "DVI/无缝");
        Make(c.type);
        for (const std::string& answer : c.answers)
            Receive(answer);
        for (const QString& name : c.absent) {
            SCOPED_TRACE(name.toStdString());
            EXPECT_FALSE(Enabled(name));
            EXPECT_EQ(CurSel(name), -1);
            EXPECT_EQ(qobject_cast<QComboBox*>(Control(name))->placeholderText(), CCardTypePage::kAbsentText);
        }
        for (const QString& name : c.present) {
            EXPECT_TRUE(Enabled(name)) << name.toStdString();
            EXPECT_NE(CurSel(name), -1) << name.toStdString();
        }
        EXPECT_EQ(Tables().OutCardType(2), "SDI/无缝");
        EXPECT_EQ(Tables().InCardType(3), "DVI/无缝");
        EXPECT_EQ(Tables().OutCardType(1), "");
        EXPECT_EQ(Tables().InCardType(2), "");
        Destroy();
    }
    Make("16*16");
    Receive("QI:YYNY");
    Receive("QI:YYYY");
    EXPECT_TRUE(Enabled(In(3)));
    EXPECT_EQ(CurSel(In(3)), 1);
}

TEST_F(CardTypePageTest, UnknownMatrixTypeDisablesEverySlot) {
    Make("10*10");
    for (int n = 1; n <= 8; ++n) {
        EXPECT_FALSE(Enabled(In(n)) || Enabled(Out(n))) << n;
        EXPECT_EQ(CurSel(In(n)), -1);
    }
    TypeInto("card_go_num", "2");
    Click("cardtype_goto_page");
    EXPECT_EQ(TakeBoxes(), QStringList{"跳转页面不在正常范围！"});
}

TEST_F(CardTypePageTest, RedrawInsideAnotherRefreshKeepsTheGateClosed) {
    Make("144*144");
    bool gateDuringBox = false;
    rec->onBox = [&](const CRecordingServices::Box&) {
        // The matrix answers while the message box of a paging step is open.
        Receive("QI:NYYYYYYY");
        gateDuringBox = main->IsRefreshing();
    };
    Click("sol");
    // A page that does not exist: its message box is open during the redraw.
    TypeInto("res_type_goto_page_num", "9");
    const QString sent = SentBy([&] { Click("res_type_goto_page"); });
    EXPECT_EQ(sent, "");
    EXPECT_EQ(TakeBoxes(), QStringList{"跳转页面不在正常范围！"});
    EXPECT_TRUE(gateDuringBox);
    EXPECT_FALSE(main->IsRefreshing());
    EXPECT_FALSE(Enabled(In(1)));
    // The gate is open again: the operator's choices count.
    rec->onBox = nullptr;
    Pick(In(2), 4);
    EXPECT_EQ(Tables().InCardType(2), "HDBT/4K");
}

} // namespace

namespace {

// The device tables are read once the window's first frame is out. A presence
// answer that comes before (the window prepared, never painted) is neither
// lost nor shown against empty tables: the page shows the stored types and
// the absent card, and the tables keep what the files hold.
TEST_F(CardTypePageTest, AnAnswerBeforeTheTablesAreReadIsKept) {
    Store("app_data.ini", "InCard1", "VGA/无缝");
    Store("app_data.ini", "InCard2", "HDMI/4K");
    Make("32*32");
    Receive("QI:NYYYYYYY");
    EXPECT_FALSE(Enabled(In(1)));
    EXPECT_TRUE(Enabled(In(2)));
    EXPECT_EQ(CurSel(In(2)), 7);
    EXPECT_EQ(Tables().InCardType(1), "VGA/无缝");
    EXPECT_EQ(Tables().InCardType(2), "HDMI/4K");
    EXPECT_TRUE(TakeBoxes().isEmpty());
}

// A presence answer redraws the page in view, whichever it is.
TEST_F(CardTypePageTest, PresenceRedrawsThePageInView) {
    Make("144*144");
    TypeInto("card_go_num", "2");
    Click("cardtype_goto_page");
    ASSERT_EQ(PageFirst(), 8);
    Receive("QI:YYYYYYYYNY");
    EXPECT_EQ(PageFirst(), 8);
    EXPECT_FALSE(Enabled(In(1))); // card 9
    EXPECT_TRUE(Enabled(In(2)));  // card 10
    EXPECT_TRUE(TakeBoxes().isEmpty());
    EXPECT_FALSE(main->IsRefreshing());
}

} // namespace
