// The console in English, as an operator sees it: the words change, what is
// stored and logged does not.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "activitylog.h"
#include "cardcatalogue.h"
#include "cmaincontrol.h"
#include "croutingstate.h"
#include "devicetables.h"
#include "devicewindow.h"
#include "language.h"
#include "linkmessages.h"
#include "linkstateview.h"
#include "routingtablemodel.h"

namespace {

class EnglishConsoleTest : public DeviceWindowTest {
protected:
    void SetUp() override {
        DeviceWindowTest::SetUp();
        ASSERT_TRUE(translation.Use(i18n::Language::English));
    }
    i18n::CTranslation translation;
    std::unique_ptr<CActivityLog> log; // outlives the window, which TearDown deletes
};

// The card combos name the types in English; [Device] keeps the names it
// always had, and a stored name shows translated.
TEST_F(EnglishConsoleTest, CardPageShowsEnglishAndStoresChinese) {
    Store("app_data.ini", "InCard1", QStringLiteral("VGA/无缝"));
    Make("64*64");
    auto* combo = qobject_cast<QComboBox*>(Control("card_in1"));
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->currentText(), "VGA/seamless");
    EXPECT_EQ(combo->itemText(devices::kBlankCardItem - 1), "HDMI/4K");

    Pick("card_in2", 3);
    EXPECT_EQ(Text("card_in2"), "CVBS/seamless");
    EXPECT_EQ(main->DeviceTables().InCardType(2), QStringLiteral("CVBS/无缝"));
    EXPECT_EQ(main->DeviceTables().InCardType(1), QStringLiteral("VGA/无缝"));
    ASSERT_TRUE(main->write_ini_data());
    const QByteArray stored = ReadFile("app_data.ini");
    EXPECT_TRUE(stored.contains("InCard2=CVBS/无缝")) << stored.toStdString();
    EXPECT_FALSE(stored.contains("seamless"));

    // A message box, through the recorder.
    TypeInto("card_go_num", "9");
    Click("cardtype_goto_page");
    EXPECT_EQ(TakeBoxes(), QStringList{"That page does not exist."});
}

// The link's words on the window are English; the activity log keeps the
// words it has always had, so that a log reads the same in any language.
TEST_F(EnglishConsoleTest, LinkStateWordsAndTheLog) {
    log = std::make_unique<CActivityLog>(Path("activity.log"), activity::Limits{});
    Make("16*16");
    main->SetActivityLog(log.get());
    auto* caption = qobject_cast<QLabel*>(Control("link_state"));
    ASSERT_TRUE(caption);

    peer->CloseConnection();
    ASSERT_TRUE(QTest::qWaitFor([&] { return caption->toolTip() == "Link down: peer closed the connection"; }, 10000))
        << caption->toolTip().toStdString();
    QStringList events;
    for (const auto& entry : log->Recent())
        events << entry.text;
    EXPECT_TRUE(events.contains(QStringLiteral("link down: 对方关闭了连接 peer closed the connection")))
        << events.join(QLatin1Char('|')).toStdString();
}

// The pill in the title bar holds the longest English words of a state
// without a reason whole, and keeps its width whatever it says.
TEST_F(EnglishConsoleTest, TheLinkPillShowsEveryStateWhole) {
    Make("16*16");
    auto* pill = qobject_cast<QLabel*>(Control("link_state"));
    ASSERT_TRUE(pill);
    const int width = pill->width();
    for (LinkStatus status :
         {LinkStatus::Down, LinkStatus::Connecting, LinkStatus::Connected, LinkStatus::Answered}) {
        const LinkState state{status, {}};
        ApplyLinkState(Control("link_lamp"), pill, state);
        EXPECT_EQ(pill->text(), LinkStateText(state));
        EXPECT_EQ(pill->width(), width);
    }
    // Styled anew in a larger font: measured anew, the words still whole.
    pill->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: bold;"));
    EXPECT_GT(pill->width(), width);
    EXPECT_EQ(pill->text(), LinkStateText({LinkStatus::Answered, {}}));
    ApplyLinkState(Control("link_lamp"), pill, {LinkStatus::Connected, {}});
    EXPECT_EQ(pill->text(), LinkStateText({LinkStatus::Connected, {}}));
}

TEST_F(EnglishConsoleTest, TablesHeadingsAndStateWords) {
    CRoutingState state(16);
    CRoutingTableModel model(state);
    QStringList headings;
    for (int c = 0; c < model.columnCount(); ++c)
        headings << model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(headings, (QStringList{"Out", "Output label", "In", "Input label", "When", "By"}));

    struct Case {
        LinkState state;
        const char* shown;
    };
    for (const Case& c : {Case{{LinkStatus::Down, {}}, "Link down"},
                          Case{{LinkStatus::Down, linkmsg::kReasonRefused}, "Link down: connection refused"},
                          Case{{LinkStatus::Down, LinkReason::Of(linkmsg::kReasonOther, QStringLiteral("No route"))},
                               "Link down: link error: No route"},
                          Case{{LinkStatus::Connecting, {}}, "Connecting…"},
                          Case{{LinkStatus::Connected, {}}, "Open, no answer from the matrix yet"}})
        EXPECT_EQ(LinkStateText(c.state), QString::fromUtf8(c.shown));
    const LinkState other{LinkStatus::Down, LinkReason::Of(linkmsg::kReasonOther, QStringLiteral("No route"))};
    EXPECT_EQ(other.logReason, QStringLiteral("链路错误 link error: No route"));
}

} // namespace
