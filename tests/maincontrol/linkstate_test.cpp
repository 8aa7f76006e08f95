// The link's state as the hub shows it: on the main window and on the keyboard
// window, with a real loopback peer standing in for the matrix.
#include <QAbstractButton>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include "cinifile.h"
#include "controls.h"
#include "ckeycontrol.h"
#include "cmaincontrol.h"
#include "linkmessages.h"
#include "messages.h"
#include "ptypeer.h"
#include "recorders.h"
#include "tcppeer.h"
#include "testdir.h"

namespace {

class HubLinkStateTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        CIniFile ini("./app_data.ini");
        ini.WriteString("Link", "LinkStyle", "NET");
        ini.WriteString("Link", "IP", "127.0.0.1");
        ini.WriteString("Link", "PORT", QString::number(peer.Port()));
    }
    void TearDown() override {
        delete main;
        TempDirTest::TearDown();
    }
    void Open(const char* type) {
        main = new CMainControl();
        main->Session().SetMatrixType(type);
        main->Session().SignIn("admin");
        ASSERT_TRUE(main->CreateWindow());
        main->SendWindowInit();
    }
    void OpenKeyboard() {
        auto* b = main->FindControlAs<QAbstractButton>("key_control");
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
        ASSERT_NE(main->KeyControl(), nullptr);
    }
    static QString Lamp(CSkinWindow* wnd) {
        QWidget* lamp = wnd->FindControl("link_lamp");
        return lamp ? lamp->property("linkState").toString() : QStringLiteral("<no lamp>");
    }
    static QString Caption(CSkinWindow* wnd) {
        auto* label = wnd->FindControlAs<QLabel>("link_state");
        return label ? label->property("linkText").toString() : QStringLiteral("<no caption>");
    }

    CTcpPeer peer;
    ScopedRecorder rec;
    CMainControl* main = nullptr;
};

TEST_F(HubLinkStateTest, KeyboardWindowShowsTheLinkStateAsItChanges) {
    Open("16*16");
    ASSERT_TRUE(peer.Accept());
    // Open, but the matrix has said nothing yet.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Lamp(main) == "open"; }, 5000));
    EXPECT_EQ(Caption(main), linkmsg::kStateOpen);

    // A window opened while the link is up shows it at once.
    OpenKeyboard();
    CKeyControl* key = main->KeyControl();
    EXPECT_EQ(Lamp(key), "open");
    EXPECT_EQ(Caption(key), Caption(main));

    // The matrix answers: both lamps turn, and their tooltips say when.
    const QString before = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss");
    peer.Write("AV: 3->4\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Lamp(key) == "up"; }, 5000));
    EXPECT_EQ(Lamp(main), "up");
    EXPECT_EQ(Caption(main), linkmsg::kStateAnswered);
    const QString tip = main->FindControl("link_lamp")->toolTip();
    const QString answeredAt = tip.section(QStringLiteral("最后应答："), 1);
    EXPECT_TRUE(tip.startsWith(linkmsg::kStateAnswered)) << tip.toStdString();
    EXPECT_GE(answeredAt, before) << tip.toStdString();
    EXPECT_LE(answeredAt, QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss"));
    EXPECT_EQ(key->FindControl("link_lamp")->toolTip(), tip);

    // The matrix goes away: the keyboard window follows every change.
    peer.CloseConnection();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Lamp(key) != "up"; }, 5000));
    EXPECT_EQ(Lamp(key), Lamp(main));
    EXPECT_EQ(Caption(key), Caption(main));
    // The reconnection finds the peer still listening.
    ASSERT_TRUE(peer.Accept());
    EXPECT_TRUE(QTest::qWaitFor([&] { return Lamp(key) == "open"; }, 10000));
}

TEST_F(HubLinkStateTest, LampTooltipsCountMalformedStatusLines) {
    Open("16*16");
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Lamp(main) == "open"; }, 5000));
    OpenKeyboard();
    auto tip = [](CSkinWindow* wnd) { return wnd->FindControl("link_lamp")->toolTip(); };
    EXPECT_EQ(tip(main), linkmsg::kStateOpen);

    peer.Write("AV:1->2->\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return tip(main).endsWith("格式错误的状态行：1"); }, 5000))
        << tip(main).toStdString();
    peer.Write("AV:5->6->\r\nAV: 3->4\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return tip(main).endsWith("：2"); }, 5000)) << tip(main).toStdString();
    EXPECT_TRUE(tip(main).startsWith(linkmsg::kStateAnswered + " — 最后应答：20")) << tip(main).toStdString();
    EXPECT_EQ(tip(main->KeyControl()), tip(main));
}

// A message box of the reply parser waits for the operator only: the matrix's
// next lines are read, shown and acted on while it is open.
TEST_F(HubLinkStateTest, ABoxNeverHoldsTheLink) {
    Open("16*16");
    ASSERT_TRUE(peer.Accept());
    OpenKeyboard();
    auto* input3 = main->KeyControl()->FindControlAs<QAbstractButton>("input3");
    ASSERT_NE(input3, nullptr);
    auto received = [&] { return ui::GetText(main->FindControl("recv_data")); };
    bool wentOnWhileOpen = false;
    rec->onBox = [&](const CRecordingServices::Box& box) {
        if (box.text != protocol::msg::kStatusMalformed)
            return;
        peer.Write("AV: 3->4\r\n");
        wentOnWhileOpen =
            QTest::qWaitFor([&] { return input3->isChecked() && received().contains("AV: 3->4"); }, 5000);
    };
    peer.Write("AV:1->2->\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return rec->boxes.size() >= 2; }, 10000));
    EXPECT_TRUE(wentOnWhileOpen);
    EXPECT_EQ(rec->BoxTexts(), QStringList({protocol::msg::kStatusMalformed, "1|2|"}));
}

// A device table that cannot be written keeps the program open, and the serial
// link with it: the port is closed only once the tables are saved.
TEST_F(HubLinkStateTest, AFailedWriteAtCloseKeepsTheSerialLink) {
    CPtyPeer pty;
    CIniFile ini("./app_data.ini");
    ini.WriteString("Link", "LinkStyle", "COM");
    ini.WriteString("Link", "COMPORT", "COM3");
    ini.WriteString("Link", "COMRATE", "9600");
    ini.WriteString("SerialDevices", "COM3", QString::fromStdString(pty.Path()));
    Open("8*8");
    ASSERT_TRUE(QTest::qWaitFor([&] { return main->IsLinkOpen(); }, 5000));
    auto closeMain = [&] {
        auto* b = main->FindControlAs<QAbstractButton>("close_main");
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
    };

    ASSERT_TRUE(QDir().mkdir("audio.ini"));
    closeMain();
    EXPECT_EQ(rec->BoxTexts(), QStringList{"设备参数保存失败，无法写入：audio.ini"});
    EXPECT_TRUE(rec->quitCodes.empty());
    EXPECT_TRUE(main->IsLinkOpen());
    EXPECT_EQ(Lamp(main), "open");
    main->SendCommand("1,2,Y");
    EXPECT_EQ(pty.Read(5), "1,2,Y");

    ASSERT_TRUE(QDir().rmdir("audio.ini"));
    closeMain();
    EXPECT_EQ(rec->quitCodes, std::vector<int>{0});
    EXPECT_TRUE(QTest::qWaitFor([&] { return pty.HungUp(); }, 5000));
}

TEST_F(HubLinkStateTest, EveryKeyboardLayoutHasTheLamp) {
    for (const char* type : {"8*8", "16*16", "144*144"}) {
        SCOPED_TRACE(type);
        delete main;
        Open(type);
        OpenKeyboard();
        EXPECT_NE(Lamp(main->KeyControl()), "<no lamp>");
        EXPECT_NE(Caption(main->KeyControl()), "<no caption>");
        EXPECT_EQ(Caption(main->KeyControl()), Caption(main));
    }
}

} // namespace
