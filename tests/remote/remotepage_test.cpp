// The remote-control section of the link page in the main window: bad
// values refused and never saved, a save restarting the server, its clients shown.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTreeWidget>

#include "cinifile.h"
#include "remotemessages.h"
#include "remoteserver.h"
#include "simulatormain.h"
#include "videohubclient.h"

namespace {

// Works the remote-control fields as a user would, finding each widget by its object name in a
// main window opened over an 8 by 8 simulator. A test types into the fields and clicks save, then
// checks the outcome in the recorded message boxes, in app_data.ini and in the running
// CRemoteServer. The second test also connects a real socket client, so its last checks depend on
// the event loop turning.
class RemotePageTest : public SimulatorMainTest {
protected:
    void SetUp() override {
        SimulatorMainTest::SetUp();
        StartSimulator({"--size", "8"});
        // Gives the tests an account that passes the check; "ghost", which gets no such entry, is
        // refused.
        CIniFile("./app_data.ini").WriteString("AllUser", "op1", "x");
        ASSERT_TRUE(OpenAdminWindow("8*8"));
        // The settings page is built when first asked for.
        ASSERT_NE(m_main->FindControl("save_link_data"), nullptr);
    }
    template <typename T> T* Find(const char* name) {
        // ASSERT macros need a void function, so a missing widget is recorded as a failure here
        // and null is returned.
        T* widget = m_main->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    void Type(const char* name, const QString& text) { Find<QLineEdit>(name)->setText(text); }
    void ClickSave() { Find<QPushButton>("save_remote")->click(); }
};

TEST_F(RemotePageTest, BadValuesAreRefusedAndNeverSaved) {
    const struct {
        const char* field;
        QString value;
        QString message;
    } cases[] = {
        {"remote_bind", "localhost", remotemsg::kBadBind},
        {"remote_bind", "300.1.1.1", remotemsg::kBadBind},
        {"remote_port", "0", remotemsg::kBadPort},
        {"remote_port", "65536", remotemsg::kBadPort},
        {"remote_port", "99x", remotemsg::kBadPort},
        {"remote_max_clients", "0", remotemsg::kBadMaxClients.arg(64)},
        {"remote_max_clients", "65", remotemsg::kBadMaxClients.arg(64)},
        {"remote_account", "admin", remotemsg::kBadAccount},
        {"remote_account", "ADMIN", remotemsg::kBadAccount},
        {"remote_account", "ghost", remotemsg::kBadAccount},
        {"remote_allow_from", "10.0.0.0/33", remotemsg::kBadAllowFrom},
        {"remote_allow_from", "10.0.0.1, example.org", remotemsg::kBadAllowFrom},
    };
    // Taken once the window is open, so whatever start-up writes is already part of the baseline.
    const QByteArray before = ReadFile("app_data.ini");
    for (const auto& c : cases) {
        Type("remote_bind", "127.0.0.1");
        Type("remote_port", "9990");
        Type("remote_max_clients", "8");
        Type("remote_account", "op1");
        Type("remote_allow_from", "");
        Type(c.field, c.value);
        rec->boxes.clear();
        ClickSave();
        ASSERT_EQ(rec->boxes.size(), 1u) << c.field << " " << c.value.toStdString();
        EXPECT_EQ(rec->BoxTexts().value(0), c.message);
        // Comparing the whole file also catches a partial save, such as the good port 9990 written
        // beside a refused account.
        EXPECT_EQ(ReadFile("app_data.ini"), before) << c.field << " " << c.value.toStdString();
    }
}

TEST_F(RemotePageTest, SavingRestartsTheServerAndItsClientsAreListed) {
    CRemoteServer* server = m_main->Remote();
    ASSERT_NE(server, nullptr);
    EXPECT_FALSE(server->IsListening());
    QTcpServer probe;
    // Port 0 lets the system pick a free port; the probe is closed again so that the server can
    // bind it.
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();

    Find<QCheckBox>("remote_enabled")->setChecked(true);
    Type("remote_port", QString::number(port));
    Type("remote_account", "op1");
    Type("remote_allow_from", " 127.0.0.1 ,10.0.0.0/8");
    // Reachable from elsewhere: said before it is saved.
    Type("remote_bind", "0.0.0.0");
    // isHidden reads the label's own flag, so it holds even if the page itself is not on screen.
    EXPECT_FALSE(Find<QLabel>("remote_warning")->isHidden());
    Type("remote_bind", "127.0.0.1");
    EXPECT_TRUE(Find<QLabel>("remote_warning")->isHidden());
    ClickSave();
    ASSERT_TRUE(server->IsListening());
    EXPECT_EQ(server->Port(), port);
    CIniFile ini("./app_data.ini");
    EXPECT_EQ(ini.ReadString("Remote", "Enabled"), "1");
    EXPECT_EQ(ini.ReadString("Remote", "Port"), QString::number(port));
    EXPECT_EQ(ini.ReadString("Remote", "Account"), "op1");
    // Only the outer blanks are trimmed; the one before the comma is kept.
    EXPECT_EQ(ini.ReadString("Remote", "AllowFrom"), "127.0.0.1 ,10.0.0.0/8");
    EXPECT_TRUE(Find<QLabel>("remote_state")->text().contains("listening on 127.0.0.1"));

    VideohubClient client(port);
    ASSERT_TRUE(client.Next("END PRELUDE:"));
    auto* list = Find<QTreeWidget>("remote_clients");
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->topLevelItemCount() == 1; }, 3000));
    EXPECT_EQ(list->topLevelItem(0)->text(0), "127.0.0.1");

    // Switched off: the client is let go and the state says so.
    Find<QCheckBox>("remote_enabled")->setChecked(false);
    ClickSave();
    EXPECT_FALSE(server->IsListening());
    // Ending the listening is not enough: the connection already accepted must drop too.
    EXPECT_TRUE(client.Closed());
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->topLevelItemCount() == 0; }, 3000));
}

} // namespace
