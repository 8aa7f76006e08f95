// End to end over both link styles: the pages' commands go over a real
// loopback TCP connection or pseudo-terminal to a matrix that answers, and the
// answers come back through the reply parser.
#include <QCoreApplication>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "answeringpeer.h"
#include "controls.h"
#include "linktransport.h"
#include "protocolwindow.h"
#include "recorders.h"
#include "testdir.h"

namespace {

using Style = CAnsweringPeer::Style;

class ProtocolLinkTest : public TempDirTest, public ::testing::WithParamInterface<Style> {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        peer = std::make_unique<CAnsweringPeer>(GetParam());
        WriteFile("app_data.ini", QByteArray::fromStdString(peer->LinkSettings()));
        transport = std::make_unique<CLinkTransport>(Path("app_data.ini"));
        QObject::connect(transport.get(), &CLinkTransport::blockReceived,
                         [this](const std::string& block) { wnd->parser.OnLinkData(block); });
        QObject::connect(transport.get(), &CLinkTransport::noticeRaised,
                         [this](const QString& text, const QString&) { notices << text; });
        wnd = std::make_unique<CProtocolWindow>(*transport);
        ASSERT_TRUE(wnd->Create(QStringLiteral("main_ui/main_ui_144.xml")));
        wnd->ShowWindow(true);
        transport->OpenLink();
        ASSERT_TRUE(QTest::qWaitFor([&] { return transport->IsLinkOpen(); }, 5000));
    }
    void TearDown() override {
        transport->Shutdown([] { QCoreApplication::processEvents(); }, std::chrono::seconds(2));
        wnd.reset();
        transport.reset();
        peer.reset();
        TempDirTest::TearDown();
    }
    bool Shown(const QString& text) {
        return QTest::qWaitFor([&] { return wnd->Text("recv_data").contains(text); }, 5000);
    }

    ScopedRecorder rec;
    std::unique_ptr<CAnsweringPeer> peer;
    std::unique_ptr<CLinkTransport> transport;
    std::unique_ptr<CProtocolWindow> wnd;
    QStringList notices;
};

TEST_P(ProtocolLinkTest, KeypadCommandAndReplyCrossTheLink) {
    wnd->SetMatrixSize(144);
    for (const char* key : {"choose_in3", "choose_out0", "choose_out9", "switch_choose"})
        wnd->Click(QString::fromLatin1(key));
    EXPECT_TRUE(Shown(QStringLiteral("AV: 3->12")));
    EXPECT_EQ(peer->Commands(), std::vector<std::string>{"3,12,Y"});
    EXPECT_EQ(wnd->Text("recv_data"), QStringLiteral("AV: 3->12\n"));
    EXPECT_EQ(wnd->parser.m_strRxBuffer, "");
    EXPECT_TRUE(rec->boxes.empty());
    EXPECT_TRUE(notices.isEmpty());
}

TEST_P(ProtocolLinkTest, PacedEdidCopyKeepsItsSpacingWhileTheWindowAnswers) {
    using namespace std::chrono;
    constexpr int kInterval = 300;
    wnd->SetMatrixSize(144);
    wnd->edid.SetIntervalMs(kInterval);
    wnd->Click(QStringLiteral("edid_out7"));
    for (int input : {9, 2, 5})
        ui::SetSelected(wnd->FindControl(QStringLiteral("edid_in%1").arg(input)), true);
    wnd->Click(QStringLiteral("copy_edid"));

    // The matrix's answer shows and a key press is handled while the copy runs.
    EXPECT_TRUE(Shown(QStringLiteral("EDID Output 7 To Input 2 OK")));
    wnd->Click(QStringLiteral("choose_in3"));
    EXPECT_EQ(wnd->Text("choose_in_txt"), QStringLiteral("3"));
    EXPECT_TRUE(wnd->edid.IsCopying());
    EXPECT_LT(peer->Arrivals().size(), 3u);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !wnd->edid.IsCopying(); }, 10 * kInterval));
    EXPECT_TRUE(Shown(QStringLiteral("EDID Output 7 To Input 9 OK")));
    const auto arrivals = peer->Arrivals();
    EXPECT_EQ(peer->Commands(), (std::vector<std::string>{"EDIDM7B2.", "EDIDM7B5.", "EDIDM7B9."}));
    // The matrix gets its whole interval between commands (less what the
    // transport's own jitter may take from one gap).
    for (size_t i = 1; i < arrivals.size(); ++i)
        EXPECT_GE(duration_cast<milliseconds>(arrivals[i].at - arrivals[i - 1].at).count(),
                  kInterval * 9 / 10);
    EXPECT_TRUE(rec->boxes.empty());
    EXPECT_TRUE(notices.isEmpty());
}

// No text or byte sequence the console sends leaves the link unusable: the
// switch after each one still reaches the matrix and its answer comes back.
// (Every case ends as a command does, so that the matrix's own parser does
// not glue the switch to it.)
TEST_P(ProtocolLinkTest, EveryConsoleSendLeavesTheLinkUsable) {
    struct Case {
        QString text;
        bool ascii;
    } cases[] = {
        {"%0911.", true},
        {"%0911.%0911.", true},
        {"Undo.\r\n%0911.", true},
        {"通道一.", true},
        {"\r\n", true},
        {"25 30 39 31 31 2E", false},     // "%0911." as bytes
        {"00 25 30 39 31 31 2E", false},  // behind a zero byte
        {"FF 00 0D 0A", false},
    };
    wnd->SetMatrixSize(144);
    int input = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        ui::SetText(wnd->FindControl("will_send_data"), c.text);
        ui::SetSelected(wnd->FindControl("ascii_send"), c.ascii);
        ui::SetSelected(wnd->FindControl("time_send"), false);
        wnd->Click(QStringLiteral("send_cur_txt"));
        const QString digit = QString::number(input);
        for (QString key : {"choose_in" + digit, QStringLiteral("choose_out0"), QStringLiteral("choose_out9"),
                            QStringLiteral("switch_choose")})
            wnd->Click(key);
        EXPECT_TRUE(Shown(QStringLiteral("AV: %1->12").arg(input)));
        ASSERT_FALSE(peer->Commands().empty());
        EXPECT_EQ(peer->Commands().back(), digit.toStdString() + ",12,Y");
        EXPECT_TRUE(transport->IsLinkOpen());
        ++input;
    }
    EXPECT_TRUE(rec->boxes.empty()) << rec->BoxTexts().join(" | ").toStdString();
    EXPECT_TRUE(notices.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Styles, ProtocolLinkTest, ::testing::Values(Style::Net, Style::Com),
                         [](const auto& info) { return info.param == Style::Net ? "Tcp" : "Serial"; });

} // namespace
