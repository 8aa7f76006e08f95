// The link's state as the hub shows it: on the main window and on the keyboard
// window, with a real loopback peer standing in for the matrix.
#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include "cinifile.h"
#include "ckeycontrol.h"
#include "cmaincontrol.h"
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
        main->m_strMatrixType = type;
        main->m_strUserName = "admin";
        ASSERT_TRUE(main->CreateWindow());
        main->SendWindowInit();
    }
    void OpenKeyboard() {
        auto* b = main->FindControlAs<QAbstractButton>("key_control");
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
        ASSERT_NE(main->m_pKeyControl, nullptr);
    }
    static QString Lamp(CSkinWindow* wnd) {
        QWidget* lamp = wnd->FindControl("link_lamp");
        return lamp ? lamp->property("linkState").toString() : QStringLiteral("<no lamp>");
    }
    static QString Caption(CSkinWindow* wnd) {
        auto* label = wnd->FindControlAs<QLabel>("link_state");
        return label ? label->text() : QStringLiteral("<no caption>");
    }

    CTcpPeer peer;
    ScopedRecorder rec;
    CMainControl* main = nullptr;
};

TEST_F(HubLinkStateTest, KeyboardWindowShowsTheLinkStateAsItChanges) {
    Open("16*16");
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Lamp(main) == "up"; }, 5000));

    // A window opened while the link is up shows it at once.
    OpenKeyboard();
    CKeyControl* key = main->m_pKeyControl;
    EXPECT_EQ(Lamp(key), "up");
    EXPECT_EQ(Caption(key), Caption(main));

    // The matrix goes away: the keyboard window follows every change.
    peer.CloseConnection();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Lamp(key) != "up"; }, 5000));
    EXPECT_EQ(Lamp(key), Lamp(main));
    EXPECT_EQ(Caption(key), Caption(main));
    // The reconnection finds the peer still listening.
    ASSERT_TRUE(peer.Accept());
    EXPECT_TRUE(QTest::qWaitFor([&] { return Lamp(key) == "up"; }, 10000));
}

TEST_F(HubLinkStateTest, LampTooltipsCountMalformedStatusLines) {
    Open("16*16");
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Lamp(main) == "up"; }, 5000));
    OpenKeyboard();
    auto tip = [](CSkinWindow* wnd) { return wnd->FindControl("link_lamp")->toolTip(); };
    EXPECT_EQ(tip(main), "已连接 Link up");

    peer.Write("AV:1->2->\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return tip(main).endsWith("格式错误的状态行：1"); }, 5000))
        << tip(main).toStdString();
    peer.Write("AV:5->6->\r\nAV: 3->4\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return tip(main).endsWith("：2"); }, 5000)) << tip(main).toStdString();
    EXPECT_EQ(tip(main), "已连接 Link up — 格式错误的状态行：2");
    EXPECT_EQ(tip(main->m_pKeyControl), tip(main));
}

TEST_F(HubLinkStateTest, EveryKeyboardLayoutHasTheLamp) {
    for (const char* type : {"8*8", "16*16", "144*144"}) {
        SCOPED_TRACE(type);
        delete main;
        Open(type);
        OpenKeyboard();
        EXPECT_NE(Lamp(main->m_pKeyControl), "<no lamp>");
        EXPECT_NE(Caption(main->m_pKeyControl), "<no caption>");
        EXPECT_EQ(Caption(main->m_pKeyControl), Caption(main));
    }
}

} // namespace
