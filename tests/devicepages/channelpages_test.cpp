// The resolution, VGA, audio and EDID pages in the real main window.
#include <QAbstractItemView>
#include <QFile>
#include <gtest/gtest.h>

#include "audiopage.h"
#include "cmaincontrol.h"
#include "controls.h"
#include "devicetables.h"
#include "devicewindow.h"
#include "resolutionpage.h"
#include "resourcepath.h"
#include "vgapage.h"

namespace {

// Controls are found by name. The number in a paged control's name is its position on the page, 1
// to 32, not its channel, so on page 2 position 1 is channel 33.
class ChannelPagesTest : public DeviceWindowTest {
protected:
    // Goes through main at each call, so it follows the window when a test makes a second one.
    CDeviceTables& Tables() { return main->DeviceTables(); }
    static QString N(const char* format, int n) { return QString::fromLatin1(format).arg(n); }
    int Items(const QString& combo) const { return ui::ComboCount(Control(combo)); }
};

// ---- resolutions ---------------------------------------------------------------

TEST_F(ChannelPagesTest, ResolutionPageLastPageOfALargeMatrix) {
    // Pages hold 32 channels, so page 5 starts at channel 129 and 144 channels fill half of it.
    // PageFirst counts cards from 0, with 8 cards to a page: (5 - 1) * 8 = 32.
    Make("144*144");
    Click("sol");
    TypeInto("res_type_goto_page_num", "5");
    // Drawing a page fills the combos and sets their items. None of that may go out as if the
    // operator had chosen it.
    EXPECT_EQ(SentBy([&] { Click("res_type_goto_page"); }), "");
    EXPECT_EQ(main->ResolutionPage().PageFirst(), 32);
    for (int p = 1; p <= 16; ++p) {
        EXPECT_EQ(Text(N("res_txt%1", p)), QString::number(128 + p));
        EXPECT_TRUE(Visible(N("res_%1", p)) && Enabled(N("res_%1", p))) << p;
    }
    for (int p = 17; p <= 32; ++p)
        EXPECT_FALSE(Visible(N("res_%1", p)) || Visible(N("res_txt%1", p))) << p;
    EXPECT_EQ(Text("res_type_goto_page_num"), "5");
    EXPECT_FALSE(Enabled("res_next_page"));
    // A click on a key that is off must do nothing at all: no message box and no move.
    Click("res_next_page");
    EXPECT_TRUE(TakeBoxes().isEmpty());
    EXPECT_EQ(main->ResolutionPage().PageFirst(), 32);
}

// Each paged device view shows its page number and its end keys right from
// the first opening, for every size: one page (both keys off) and more.
TEST_F(ChannelPagesTest, PagersAreRightFromTheFirstOpening) {
    struct View {
        const char* option; // the page's option in the tab row
        const char *field, *prev, *next;
    } views[] = {
        {"sol", "res_type_goto_page_num", "res_last_page", "res_next_page"},
        {"audio_title", "audio_page_goto_num", "last_audio_page", "next_audio_page"},
        {"hdcp", "go_hdcp_page", "last_hdcp_page", "next_hdcp_page"},
        {"vga", "vga_page_goto_num", "last_vga_page", "next_vga_page"},
    };
    struct Size {
        const char* type;
        bool morePages;
    } sizes[] = {{"8*8", false}, {"144*144", true}};
    // Make runs anew for each pair of size and view, so each view is seen at its first opening and
    // not after another page has been used.
    for (const Size& size : sizes)
        for (const View& v : views) {
            SCOPED_TRACE(std::string(size.type) + " " + v.option);
            Make(QString::fromLatin1(size.type));
            Click(QString::fromLatin1(v.option));
            EXPECT_EQ(Text(QString::fromLatin1(v.field)), "1");
            EXPECT_FALSE(Enabled(QString::fromLatin1(v.prev)));
            EXPECT_EQ(Enabled(QString::fromLatin1(v.next)), size.morePages);
        }
}

// In the styled window the resolution combos have their white text from the
// start, and none of them has built its popup list before it is opened (32
// lists held 3 MiB).
TEST_F(ChannelPagesTest, ResolutionCombosAreStyledWithoutTheirListsBuilt) {
    QFile sheet(ui::ResolveResource(QStringLiteral("style.qss")));
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    Destroy();
    // Built by hand because the style sheet has to be in place before CreateWindow makes the
    // controls.
    main = new CMainControl();
    main->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    main->Session().SetMatrixType(QStringLiteral("144*144"));
    main->Session().SignIn(QStringLiteral("admin"));
    ASSERT_TRUE(main->CreateWindow());
    main->ShowWindow(true);
    Click("sol");
    // With 144 outputs the first page is full, so all 32 combos are in view.
    for (int p = 1; p <= 32; ++p) {
        QWidget* combo = Control(N("res_%1", p));
        ASSERT_NE(combo, nullptr);
        EXPECT_TRUE(combo->isVisible()) << p;
        EXPECT_TRUE(combo->styleSheet().contains(QStringLiteral("color: #ffffff"))) << p;
        // Looks for the list as a child and does not call QComboBox::view(), because that call
        // would itself build the list.
        EXPECT_EQ(combo->findChild<QAbstractItemView*>(), nullptr) << "the list of res_" << p << " was built";
    }
}

// Card 1 covers outputs 1 to 4, card 2 covers 5 to 8, card 3 covers 9 to 12 and card 4 covers 13
// to 16. The files are stored before Make so that the new window reads them.
TEST_F(ChannelPagesTest, ResolutionsFollowTheCardType) {
    Store("app_data.ini", "OutCard1", "SDI/无缝");
    Store("app_data.ini", "OutCard2", "VGA/无缝");
    Store("app_data.ini", "OutCard3", "HDBT/4K");
    Store("app_data.ini", "OutCard4", "CVBS/无缝");
    Store("vga.ini", "outvga6", "3");
    Make("32*32");
    EXPECT_EQ(SentBy([&] { Click("sol"); }), "");

    EXPECT_EQ(Items("res_3"), 7);
    EXPECT_EQ(ui::ComboItemText(Control("res_3"), 0), "1920x1080P@60Hz");
    // Item 2 of the SDI list is 0806. The table keeps the item index, not the code, so what is
    // stored depends on the card's list.
    EXPECT_EQ(SentBy([&] { Pick("res_3", 2); }), "T,3,0806%;");
    EXPECT_EQ(Tables().m_mapRes.value("res_3"), "2");

    // VGA card in mode 3 offers the two SD modes only.
    EXPECT_EQ(Items("res_6"), 2);
    EXPECT_EQ(ui::ComboItemText(Control("res_6"), 1), "720x576i@50Hz");
    EXPECT_EQ(SentBy([&] { Pick("res_6", 1); }), "T,6,0901%;");
    EXPECT_EQ(Tables().m_mapRes.value("res_6"), "1");
    // Same VGA card as output 6, but mode 3 is stored for output 6 alone; output 7 keeps all 36
    // items, where item 1 is 0800.
    EXPECT_EQ(Items("res_7"), 36);
    EXPECT_EQ(SentBy([&] { Pick("res_7", 1); }), "T,7,0800%;");

    for (int p = 9; p <= 12; ++p)
        EXPECT_EQ(Items(N("res_%1", p)), 0) << p; // HDBT/4K: no list
    EXPECT_EQ(Items("res_17"), 0);                // no type stored

    // Item 0 has to be sent like the others when the operator goes back to it.
    EXPECT_EQ(SentBy([&] {
                  Pick("res_13", 1);
                  Pick("res_13", 0);
              }),
              "T,13,0901%;T,13,0900%;");
}

// Output card 1 covers channels 1 to 4 and card 9 covers 33 to 36, so both pages have combos with
// a list at their first positions.
TEST_F(ChannelPagesTest, PagingKeepsPickedResolutionsAndSendsNothing) {
    for (const char* key : {"OutCard1", "OutCard9"})
        Store("app_data.ini", key, "HDMI/无缝");
    Make("64*64");
    Click("sol");
    EXPECT_EQ(SentBy([&] { Pick("res_2", 5); }), "T,2,0804%;");
    Click("res_next_page");
    EXPECT_EQ(Text("res_txt1"), "33");
    // The same control now stands for channel 33, and the command must carry that channel, not the
    // position.
    EXPECT_EQ(SentBy([&] { Pick("res_1", 5); }), "T,33,0804%;");
    // Pages back, leaves the view and opens it again: three redraws that must restore choices
    // silently.
    const QString sent = SentBy([&] {
        Click("res_last_page");
        Click("gui_control");
        Click("sol");
    });
    EXPECT_EQ(sent, "");
    // The choice is kept per channel. Position 1 held item 5 for channel 33 a moment ago, and back
    // on page 1 it must not show that for channel 1.
    EXPECT_EQ(CurSel("res_2"), 5);
    EXPECT_EQ(CurSel("res_1"), -1); // never chosen: nothing is shown as if in effect

    // The card becomes CVBS: index 20 is past its two items and shows none.
    EXPECT_EQ(SentBy([&] { Pick("res_3", 20); }), "T,3,0820%;");
    Click("card_style");
    // Item 3 of the card combo is CVBS/无缝. It applies to the whole of card 1, so channel 3 falls
    // from 36 items to 2.
    Pick("card_out1", 3);
    EXPECT_EQ(SentBy([&] { Click("sol"); }), "");
    EXPECT_EQ(Items("res_3"), 2);
    EXPECT_EQ(CurSel("res_3"), -1);
}

// After a restart each combo shows the choice res.ini holds, nothing is sent
// for it, and every other item (the first one too) is a choice that is sent.
TEST_F(ChannelPagesTest, RestoredResolutionsShowTheStoredChoice) {
    Store("app_data.ini", "OutCard1", "HDMI/无缝");
    Store("app_data.ini", "OutCard2", "CVBS/无缝");
    struct Case {
        const char* what;
        int channel;
        const char* stored;
        int shown;
    };
    // Channels 2 to 4 are on the HDMI card with 36 items, 5 and 6 on the CVBS card with 2. So 20
    // is a proper index, but not for channel 5. A null stored text means that no key is written.
    const std::vector<Case> cases = {
        {"stored index", 2, "5", 5},
        {"stored first item", 3, "0", 0},
        {"nothing stored", 4, nullptr, -1},
        {"stored index past the card's list", 5, "20", -1},
        {"stored text that is no index", 6, "x", -1},
    };
    for (const Case& c : cases)
        if (c.stored)
            Store("res.ini", qPrintable(N("res_%1", c.channel)), QString::fromLatin1(c.stored));
    Make("16*16");
    // Opening the page sets the combos from the file, and this must not repeat the stored commands
    // to the matrix.
    EXPECT_EQ(SentBy([&] { Click("sol"); }), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CurSel(N("res_%1", c.channel)), c.shown);
    }
    // The first item where nothing is stored is sent, as is another than the stored one.
    EXPECT_EQ(SentBy([&] { Pick("res_4", 0); }), "T,4,0813%;");
    EXPECT_EQ(SentBy([&] { Pick("res_2", 4); }), "T,2,0803%;");
    EXPECT_EQ(SentBy([&] { Pick("res_5", 1); }), "T,5,0901%;");
}

// 96 channels fill exactly three pages, so the last page has no hidden positions.
TEST_F(ChannelPagesTest, ResolutionPageWithinTheMatrix) {
    Make("96*96");
    Click("sol");
    TypeInto("res_type_goto_page_num", "3");
    Click("res_type_goto_page");
    EXPECT_EQ(Text("res_txt1"), "65");
    EXPECT_EQ(Text("res_txt32"), "96");
    for (int p = 1; p <= 32; ++p)
        EXPECT_TRUE(Enabled(N("res_%1", p))) << p;
    // One page too far, zero, nothing and a letter each bring one message box and leave page 3 in
    // view, with its first card at 16.
    for (const char* text : {"4", "0", "", "x"}) {
        TypeInto("res_type_goto_page_num", text);
        Click("res_type_goto_page");
        EXPECT_EQ(TakeBoxes(), QStringList{"跳转页面不在正常范围！"}) << text;
        EXPECT_EQ(main->ResolutionPage().PageFirst(), 16);
    }
}

// ---- VGA ------------------------------------------------------------------------

TEST_F(ChannelPagesTest, OutputVgaModes) {
    // Card 1 is HDMI and has no VGA modes, so the three buttons of output 1 are off. Card 3 covers
    // outputs 9 to 12.
    Store("app_data.ini", "OutCard1", "HDMI/无缝");
    Store("app_data.ini", "OutCard3", "VGA/无缝");
    Store("vga.ini", "outvga9", "12");
    Make("32*32");
    EXPECT_EQ(SentBy([&] { Click("hdcp"); }), "");
    for (int k = 1; k <= 3; ++k) {
        EXPECT_FALSE(Enabled(N("outvga1_%1", k)) || Selected(N("outvga1_%1", k)));
        EXPECT_TRUE(Enabled(N("outvga11_%1", k)));
        EXPECT_FALSE(Selected(N("outvga11_%1", k))); // channel 11: no stored mode
    }
    EXPECT_TRUE(Selected("outvga9_1")); // "12" contains "1" first

    // The codes of modes 1 and 2 are crossed: mode 2 sends 0201 and mode 1 sends 0202. Numbering
    // them in sequence would set the wrong mode.
    EXPECT_EQ(SentBy([&] { Click("outvga10_2"); }), "T,10,0201%;");
    EXPECT_EQ(SentBy([&] { Click("outvga10_1"); }), "T,10,0202%;");
    EXPECT_EQ(Tables().VgaOut(10), "1");
    EXPECT_EQ(SentBy([&] { Click("outvga12_3"); }), "T,12,0203%;");

    // Mode 3 narrows the resolution list of that channel.
    Click("sol");
    EXPECT_EQ(ui::ComboItemText(Control("res_12"), 0), "720x480i@60Hz");
    EXPECT_EQ(Items("res_12"), 2);
}

// The buttons at position 1 serve channel 1 on the first page and channel 33 on the second.
// Channel 33 has a VGA card but no stored mode, so the mark left by channel 1 has to be removed on
// paging.
TEST_F(ChannelPagesTest, VgaPageClearsModesThePreviousPageLeft) {
    Store("app_data.ini", "OutCard1", "VGA/无缝");
    Store("app_data.ini", "OutCard9", "VGA/无缝");
    Store("vga.ini", "outvga1", "2");
    Make("64*64");
    Click("hdcp");
    EXPECT_TRUE(Selected("outvga1_2"));
    Click("next_hdcp_page");
    EXPECT_EQ(Text("outvga_txt1"), "33");
    for (int k = 1; k <= 3; ++k) {
        EXPECT_TRUE(Enabled(N("outvga1_%1", k)));
        EXPECT_FALSE(Selected(N("outvga1_%1", k))) << k;
    }
    EXPECT_EQ(SentBy([&] { Click("outvga1_3"); }), "T,33,0203%;");
    Click("last_hdcp_page");
    // Mode 2 of channel 1 comes back from the table, untouched by the mode 3 just chosen for
    // channel 33 with the same buttons.
    EXPECT_TRUE(Selected("outvga1_2"));
    EXPECT_FALSE(Enabled("last_hdcp_page"));
    Click("last_hdcp_page");
    EXPECT_TRUE(TakeBoxes().isEmpty());
}

TEST_F(ChannelPagesTest, InputVgaModes) {
    Store("app_data.ini", "InCard1", "VGA/无缝");
    Store("app_data.ini", "InCard2", "VGA/无缝");
    Make("16*16");
    Click("vga");
    EXPECT_EQ(SentBy([&] { Click("v2_3"); }), "I,2,0625%;");
    EXPECT_EQ(SentBy([&] { Click("v7_3"); }), "I,7,0625%;");
    EXPECT_EQ(SentBy([&] { Click("v7_1"); }), "I,7,0622%;");
    EXPECT_EQ(SentBy([&] { Click("v7_2"); }), "I,7,0623%;");
    EXPECT_EQ(Tables().VgaIn(2), "3");
    // Input and output modes are stored apart: the choice for input 2 must not appear as the mode
    // of output 2.
    EXPECT_EQ(Tables().VgaOut(2), "");
    EXPECT_FALSE(Enabled("v9_1")); // input card 3 has no type
    // One page: there is no next one to ask for.
    EXPECT_FALSE(Enabled("next_vga_page"));
    Click("next_vga_page");
    EXPECT_TRUE(TakeBoxes().isEmpty());
}

TEST_F(ChannelPagesTest, VgaPagesOfAnUnknownMatrixAndTheLastPage) {
    Store("app_data.ini", "InCard1", "VGA/无缝");
    Store("app_data.ini", "OutCard1", "VGA/无缝");
    Store("vga.ini", "vga1", "2");
    // No page layout is known for this type, so all 32 positions are off on both pages, even those
    // of card 1 with its stored VGA type.
    Make("10*10");
    Click("vga");
    Click("hdcp");
    for (const char* format : {"v%1_2", "outvga%1_2"})
        for (int p = 1; p <= 32; ++p)
            EXPECT_FALSE(Enabled(N(format, p))) << format << p;
    // A stored mode is not shown on a button that is off.
    EXPECT_FALSE(Selected("v1_2"));

    Make("144*144");
    Click("vga");
    TypeInto("vga_page_goto_num", "5");
    Click("vga_go_to_page");
    EXPECT_EQ(Text("vag_txt16"), "144");
    for (int p = 17; p <= 32; ++p)
        EXPECT_FALSE(Visible(N("v%1_1", p)) || Visible(N("vag_txt%1", p))) << p;
    Click("hdcp");
    // This is 2 to the power 32, plus 1. Cut down to 32 bits it would be 1, a valid page, so the
    // number must be refused and not wrapped.
    TypeInto("go_hdcp_page", "4294967297");
    Click("hdcp_change");
    EXPECT_EQ(TakeBoxes(), QStringList{"跳转页面不在正常范围！"});
    EXPECT_EQ(main->VgaOutPage().PageFirst(), 0);
}

// ---- audio ----------------------------------------------------------------------

TEST_F(ChannelPagesTest, AudioSwitches) {
    Store("app_data.ini", "InCard2", "HDBT/4K");
    Store("app_data.ini", "InCard3", "DVI/无缝");
    Store("app_data.ini", "OutCard9", "HDMI/无缝");
    Store("audio.ini", "audioIn9", "1");
    Store("audio.ini", "audioIn5", "01");
    Make("64*64");
    EXPECT_EQ(SentBy([&] { Click("audio_title"); }), "");
    // The stored "01" counts as on, because it contains a 1.
    EXPECT_TRUE(Selected("audio5"));
    EXPECT_FALSE(Selected("audio9") || Enabled("audio9")); // DVI has no audio switch
    // Each click turns the stored state round and sends the command for the new state, first on
    // and then off.
    EXPECT_EQ(SentBy([&] { Click("audio6"); }), "AUDIO,6,1;");
    EXPECT_EQ(Tables().AudioIn(6), "1");
    EXPECT_EQ(SentBy([&] { Click("audio6"); }), "AUDIO,6,0;");
    EXPECT_EQ(Tables().AudioIn(6), "0");

    // The card type changed since the page was drawn: the state is kept, nothing is sent.
    Tables().m_mapInCardType["InCard2"] = "DVI/无缝";
    // The button is still on from the last drawing, but the click looks up the card type afresh
    // and finds a card with no audio commands.
    EXPECT_EQ(SentBy([&] { Click("audio7"); }), "");
    EXPECT_EQ(Tables().AudioIn(7), "1");

    EXPECT_EQ(SentBy([&] { Click("next_audio_page"); }), "");
    EXPECT_EQ(Text("audio_out_text1"), "33");
    // Outputs use codes of their own, 0110 for on, with channel 33 and not position 1.
    EXPECT_EQ(SentBy([&] { Click("audio_out1"); }), "T,33,0110%;");
    EXPECT_EQ(Tables().AudioOut(33), "1");
    EXPECT_FALSE(Enabled("next_audio_page"));
    Click("next_audio_page");
    EXPECT_TRUE(TakeBoxes().isEmpty());
    EXPECT_EQ(Text("audio_out_text1"), "33");
}

TEST_F(ChannelPagesTest, AudioLastPageOfALargeMatrix) {
    Make("144*144");
    Click("audio_title");
    TypeInto("audio_page_goto_num", "5");
    Click("audio_page_goto");
    EXPECT_EQ(Text("audio_in_text16"), "144");
    for (int p = 17; p <= 32; ++p)
        for (const char* format : {"audio%1", "audio_out%1", "audio_in_text%1", "audio_out_text%1"})
            EXPECT_FALSE(Visible(N(format, p))) << format << p;
    // One step back from page 5 is page 4, whose first card is (4 - 1) * 8 = 24.
    Click("last_audio_page");
    EXPECT_EQ(main->AudioPage().PageFirst(), 24);
}

// ---- EDID -----------------------------------------------------------------------

TEST_F(ChannelPagesTest, EdidOptionsFollowTheCardTypes) {
    Store("app_data.ini", "InCard1", "HDMI/无缝");
    Store("app_data.ini", "InCard2", "VGA/无缝");
    Store("app_data.ini", "OutCard1", "HDBT/4K");
    Make("16*16");
    // Ticks an input on the VGA card, which has no EDID, before the page is opened; opening it
    // must clear the tick as well as switch the option off.
    ui::SetSelected(Control("edid_in5"), true);
    EXPECT_EQ(SentBy([&] { Click("edid"); }), "");
    // HDMI as an input and HDBT as an output both have EDID, so all four channels of each card can
    // be chosen.
    for (int c = 1; c <= 4; ++c) {
        EXPECT_TRUE(Enabled(N("edid_in%1", c))) << c;
        EXPECT_TRUE(Enabled(N("edid_out%1", c))) << c;
    }
    for (int c = 5; c <= 8; ++c)
        EXPECT_FALSE(Enabled(N("edid_in%1", c)) || Selected(N("edid_in%1", c))) << c;
    // Output card 2 has no stored type, which counts the same as a card without EDID.
    EXPECT_FALSE(Enabled("edid_out5"));

    // A ticked input whose card becomes SDI is unticked the next time.
    Click("edid_in2");
    ASSERT_TRUE(Selected("edid_in2"));
    Click("card_style");
    // Item 2 is SDI/无缝, which has no EDID. The change reaches inputs 1 to 4, and the tick goes
    // when the EDID page is opened again.
    Pick("card_in1", 2);
    Click("edid");
    EXPECT_FALSE(Enabled("edid_in2") || Selected("edid_in2"));
}

TEST_F(ChannelPagesTest, EdidOptionsOfAnUnknownMatrix) {
    Store("app_data.ini", "InCard1", "HDMI/无缝");
    Make("10*10");
    Click("edid");
    // These options are not paged: the number in the name is the channel itself, up to 144. An
    // unknown matrix switches all of them off, whatever type is stored for card 1.
    for (int c = 1; c <= 144; ++c)
        EXPECT_FALSE(Enabled(N("edid_in%1", c)) || Enabled(N("edid_out%1", c))) << c;
}

} // namespace
