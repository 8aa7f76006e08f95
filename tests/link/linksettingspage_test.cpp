// The link settings page on the real main layout.
#include <gtest/gtest.h>

#include <QDir>
#include <unistd.h>

#include "controls.h"
#include "linkmessages.h"
#include "linksettingspage.h"
#include "linkstate.h"
#include "linktestutil.h"
#include "linktransport.h"
#include "ptypeer.h"
#include "recorders.h"
#include "skinwindow.h"
#include "testdir.h"

using namespace std::chrono_literals;

namespace {

const QString kIni = QStringLiteral(".\\app_data.ini");

// Drops the window's notifications, so a control change reaches the page only when a test calls
// Handle or OnClick itself.
class CPageWindow : public CSkinWindow {
protected:
    void Notify(const QString&, QWidget*) override {}
};

class LinkSettingsPageTest : public TempDirTest {
protected:
    // The controls exist only from here on: the fixture's members, the page among them, are
    // constructed before SetUp runs. If the layout cannot be created, the fatal assertion keeps
    // the test body from running.
    void SetUp() override {
        TempDirTest::SetUp();
        ASSERT_TRUE(m_wnd.Create(QStringLiteral("main_ui/main_ui_8.xml")));
    }
    void TearDown() override {
        // The link ends before the base fixture is torn down, because the members themselves are
        // destroyed only after TearDown has returned.
        m_link.Shutdown([] {}, 2s);
        TempDirTest::TearDown();
    }

    QWidget* C(const char* name) { return m_wnd.FindControl(QString::fromLatin1(name)); }
    QStringList Items(const char* combo) {
        QStringList items;
        for (int i = 0; i < ui::ComboCount(C(combo)); ++i)
            items << ui::ComboItemText(C(combo), i);
        return items;
    }

    ScopedRecorder m_rec;
    CPageWindow m_wnd;
    CLinkTransport m_link{kIni};
    // Holds on to the window and the link given here, so it stays declared after both: members are
    // built in this order and destroyed in reverse.
    CLinkSettingsPage m_page{m_wnd, m_link, kIni};
};

TEST_F(LinkSettingsPageTest, FillShowsTheSettingsInUse) {
    struct Case {
        const char* style;
        bool network;
        const char* port;
        int portIndex; // -1: nothing matches, the selection stays
        const char* rate;
        int rateIndex;
    };
    // Indexes count from 0 in the combo lists: COM3 is item 2, COM10 is item 9, and 380400 is item
    // 13 of the rates. Lower-case "net" shows as serial, and 384000 is not in the list, so it
    // selects nothing.
    const Case cases[] = {
        {"NET", true, "COM3", 2, "380400", 13},
        {"COM", false, "COM10", 9, "110", 0},
        {"net", false, "", -1, "384000", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        // Both selections are cleared first because a value without a match leaves the combo
        // alone. Without this, the third case would still show items 9 and 0 from the second.
        ui::ComboSelectItem(C("com_select"), -1);
        ui::ComboSelectItem(C("bt"), -1);
        m_link.m_strLinkStyle = QString::fromLatin1(c.style);
        m_link.m_strComPort = QString::fromLatin1(c.port);
        m_link.m_strComRate = QString::fromLatin1(c.rate);
        m_link.m_strNetIp = QStringLiteral("10.0.0.7");
        m_link.m_strNetPort = QStringLiteral("5000");
        m_page.FillLinkSettings();
        EXPECT_EQ(ui::IsSelected(C("check_network")), c.network);
        EXPECT_EQ(ui::IsSelected(C("check_com")), !c.network);
        EXPECT_EQ(ui::ComboCurSel(C("com_select")), c.portIndex);
        EXPECT_EQ(ui::ComboCurSel(C("bt")), c.rateIndex);
        EXPECT_EQ(ui::GetText(C("ini_ip")), "10.0.0.7");
        EXPECT_EQ(ui::GetText(C("ini_port")), "5000");
    }
}

TEST_F(LinkSettingsPageTest, CancelRestoresThePageWithoutAddingItemsAgain) {
    m_link.m_strComPort = QStringLiteral("COM2");
    m_link.m_strNetIp = QStringLiteral("192.168.0.178");
    m_page.FillLinkSettings();
    // Item 6 is COM7; cancelling has to bring back item 1, the COM2 set on the link above.
    ui::ComboSelectItem(C("com_select"), 6);
    ui::SetText(C("ini_ip"), QStringLiteral("edited"));
    ui::SetSelected(C("check_network"), true);
    // Repeated because each cancel fills the page again: a fill that appended its items would make
    // the lists below grow.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(m_page.OnClick(QStringLiteral("cancel_link")));

    EXPECT_EQ(Items("com_select"),
              QStringList({"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8", "COM9", "COM10"}));
    EXPECT_EQ(Items("bt"), QStringList({"110", "300", "600", "1200", "2400", "4800", "9600", "14400", "19200",
                                        "38400", "57600", "115200", "230400", "380400", "460800", "921600"}));
    EXPECT_EQ(ui::ComboCurSel(C("com_select")), 1);
    EXPECT_EQ(ui::GetText(C("ini_ip")), "192.168.0.178");
    // No style was set in this test, and a style other than NET shows as serial.
    EXPECT_TRUE(ui::IsSelected(C("check_com")));
    // The return value tells whether the click belonged to this page; this button does not.
    EXPECT_FALSE(m_page.OnClick(QStringLiteral("save_choose")));
}

// Only the chosen link's fields can be edited; choosing the other link
// swaps them, as the main window passes the option's change on.
TEST_F(LinkSettingsPageTest, OnlyTheChosenLinksFieldsCanBeEdited) {
    // Lists the enabled fields in a fixed order, so the result can be compared directly with the
    // expected list.
    const auto editable = [this] {
        QStringList names;
        for (const char* name : {"com_select", "bt", "ini_ip", "ini_port"})
            if (ui::IsEnabled(C(name)))
                names << QString::fromLatin1(name);
        return names;
    };
    const QStringList serial{"com_select", "bt"};
    const QStringList tcp{"ini_ip", "ini_port"};
    struct Case {
        const char* style;
        QStringList fields;
    } cases[] = {{"NET", tcp}, {"COM", serial}, {"", serial}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        m_link.m_strLinkStyle = QString::fromLatin1(c.style);
        m_page.FillLinkSettings();
        EXPECT_EQ(editable(), c.fields);
    }
    // The last case above left the serial fields enabled, so starting with the network option
    // makes both turns a real change.
    for (const auto& [option, fields] : {std::pair{"check_network", tcp}, {"check_com", serial}}) {
        SCOPED_TRACE(option);
        const QString name = QString::fromLatin1(option);
        ui::SetSelected(C(option), true);
        ASSERT_TRUE(m_page.Claims(QStringLiteral("selectchanged"), name));
        // Called by hand because the test window swallows the notification that selecting the
        // option may raise.
        m_page.Handle(QStringLiteral("selectchanged"), name, C(option));
        EXPECT_EQ(editable(), fields);
    }
    // Reverting shows the stored link's fields again.
    m_link.m_strLinkStyle = QStringLiteral("NET");
    // The loop ended on the serial option, so the network fields can only come back from the
    // link's stored style.
    m_page.OnClick(QStringLiteral("cancel_link"));
    EXPECT_EQ(editable(), tcp);
}

// A blank serial port is said as such, not as a device that is missing.
TEST_F(LinkSettingsPageTest, BlankSerialPortIsNamedAsNoneChosen) {
    struct Case {
        const char* port;
        QString reason;
    } cases[] = {
        {"", linkmsg::kReasonNoPort}, {"  ", linkmsg::kReasonNoPort}, {"COM9", linkmsg::kReasonNoDevice}};
    // Two spaces count as no port, just like an empty value. COM9 is mapped to a path that the
    // test never creates, which gives the other reason.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        WriteFile("app_data.ini", QByteArray("[Link]\nLinkStyle=COM\nCOMPORT=") + c.port +
                                      "\nCOMRATE=9600\n[SerialDevices]\nCOM9=" + Path("none").toUtf8() +
                                      "\n");
        m_link.OpenLink();
        // Waits for the reason itself, since the outcome of an open may arrive only after OpenLink
        // has returned.
        EXPECT_TRUE(WaitUntil([&] { return m_link.State().reason == c.reason; }))
            << m_link.State().reason.toStdString();
        EXPECT_EQ(m_link.State().status, LinkStatus::Down);
    }
}

// All five keys are written whichever style is chosen, then the link reopens from them.
TEST_F(LinkSettingsPageTest, SaveWritesEveryKeyInOrderAndReopens) {
    CPtyPeer pty;
    WriteFile("app_data.ini",
              QByteArray("[SerialDevices]\nCOM4=") + QByteArray::fromStdString(pty.Path()) + "\n");
    m_page.FillLinkSettings();
    ui::SetSelected(C("check_com"), true);
    // Item 3 is COM4, the name mapped to the pseudo-terminal above, and item 11 of the rates is
    // 115200.
    ui::ComboSelectItem(C("com_select"), 3);
    ui::ComboSelectItem(C("bt"), 11);
    ui::SetText(C("ini_ip"), QStringLiteral("192.168.1.5"));
    // An empty TCP port is accepted while serial is chosen, and is still written, as "PORT=".
    ui::SetText(C("ini_port"), QString());
    EXPECT_TRUE(m_page.OnClick(QStringLiteral("save_link_data")));

    const QString file = QString::fromUtf8(ReadFile("app_data.ini"));
    const QStringList expected = {"LinkStyle=COM", "COMPORT=COM4", "COMRATE=115200", "IP=192.168.1.5",
                                  "PORT="};
    // Each search starts where the previous key was found, and a missing key gives -1, so both
    // absence and wrong order fail. Starting at the IP line also keeps "PORT=" from matching the
    // end of "COMPORT=COM4".
    qsizetype at = file.indexOf("[Link]");
    for (const QString& line : expected) {
        qsizetype next = file.indexOf(line, at);
        EXPECT_GT(next, at) << line.toStdString() << " in\n" << file.toStdString();
        at = next;
    }
    EXPECT_EQ(m_rec->BoxTexts(), QStringList{"保存成功！"});
    EXPECT_EQ(m_rec->boxes.front().caption, "");
    EXPECT_EQ(m_link.m_strComPort, "COM4");
    EXPECT_TRUE(WaitUntil([&] { return m_link.IsLinkOpen(); }));

    // The same settings again: the port is closed and opened once more.
    m_page.SaveLinkSettings();
    // An open link alone could not tell the two opens apart from a leftover; a single reader shows
    // that the first open's reader is gone.
    EXPECT_TRUE(WaitUntil([&] { return m_link.IsLinkOpen() && m_link.ReaderCount() == 1; }));
    m_link.SendCommand(QStringLiteral("All;"));
    // The peer reads exactly the four characters sent: no line ending is added to a command.
    EXPECT_EQ(pty.Read(4), "All;");
}

TEST_F(LinkSettingsPageTest, UnwritableSettingsAreReportedAndTheLinkIsNotReopened) {
    ASSERT_TRUE(QDir().mkdir(Path("app_data.ini"))); // a folder where the file should be
    m_link.m_strComPort = QStringLiteral("COM1");
    m_link.m_strNetIp = QStringLiteral("127.0.0.1");
    m_link.m_strNetPort = QStringLiteral("5000");
    m_page.FillLinkSettings();
    ui::SetSelected(C("check_network"), true);
    m_page.SaveLinkSettings();

    EXPECT_EQ(m_rec->BoxTexts(), QStringList{"保存失败，无法写入配置文件！"});
    // No link was open before the save, so a reader here would mean that the failed save had
    // opened one.
    EXPECT_EQ(m_link.ReaderCount(), 0);
    EXPECT_EQ(m_link.m_strComPort, "COM1");
}

// A save that fails leaves the working link as it is, and the page shows the
// settings in use instead of the ones that were not kept.
TEST_F(LinkSettingsPageTest, FailedSaveKeepsTheWorkingLinkAndShowsWhatIsStored) {
    CPtyPeer pty;
    const QByteArray stored =
        QByteArray("[Link]\nLinkStyle=COM\nCOMPORT=COM4\nCOMRATE=9600\nIP=10.0.0.7\nPORT=5000\n"
                   "[SerialDevices]\nCOM4=") +
        QByteArray::fromStdString(pty.Path()) + "\n";
    // Kept in a variable so that the file can be compared byte for byte after the failed save.
    WriteFile("app_data.ini", stored);
    m_link.OpenLink();
    ASSERT_TRUE(WaitUntil([&] { return m_link.IsLinkOpen(); }));
    m_page.FillLinkSettings();
    // Two unsaved edits, the style and the address; both must be gone from the page once the save
    // has failed.
    ui::SetSelected(C("check_network"), true);
    ui::SetText(C("ini_ip"), QStringLiteral("10.0.0.8"));
    // The save's temporary file cannot be made: a folder holds its name.
    ASSERT_TRUE(QDir().mkdir(Path(QStringLiteral("app_data.ini.%1.tmp").arg(::getpid()))));
    m_page.SaveLinkSettings();

    EXPECT_EQ(m_rec->BoxTexts(), QStringList{"保存失败，无法写入配置文件！"});
    EXPECT_EQ(ReadFile("app_data.ini"), stored);
    EXPECT_EQ(m_link.m_strLinkStyle, "COM");
    EXPECT_TRUE(ui::IsSelected(C("check_com")));
    EXPECT_FALSE(ui::IsSelected(C("check_network")));
    EXPECT_EQ(ui::GetText(C("ini_ip")), "10.0.0.7");
    ASSERT_TRUE(m_link.IsLinkOpen());
    // The state alone would not prove that the link still works, so a command has to reach the
    // peer.
    m_link.SendCommand(QStringLiteral("Undo."));
    EXPECT_EQ(pty.Read(5), "Undo.");
    // Cancelling now finds the same stored style, so the page stays on serial.
    EXPECT_TRUE(m_page.OnClick(QStringLiteral("cancel_link")));
    EXPECT_TRUE(ui::IsSelected(C("check_com")));
}

// A TCP port must name one of 1 ... 65535; anything else is refused before the file is touched.
TEST_F(LinkSettingsPageTest, PortOutsideTheRangeIsRefusedAndNotSaved) {
    struct Case {
        bool network;
        const char* port;
        bool accepted;
    };
    // 1 and 65535 are the accepted ends of the range. An empty port passes only for serial, while
    // a wrong non-empty one is refused for either style. "51x71" is not cut down to its leading
    // digits, and blanks around 5000 do no harm.
    const Case cases[] = {
        {true, "70000", false},  {true, "0", false},      {true, "", false},      {true, "port", false},
        {false, "70000", false}, {true, "65535", true},   {true, "1", true},      {false, "", true},
        {true, "51x71", false},  {false, "51x71", false}, {true, " 5000 ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.network ? "NET " : "COM ") + c.port);
        // Automatic reconnection is off because an accepted case opens a link that may have no
        // peer, and retries would run on into the cases after it.
        const QByteArray stored("[Link]\nLinkStyle=COM\nCOMPORT=COM1\nAutoReconnect=0\n");
        WriteFile("app_data.ini", stored);
        // The recorder lives as long as the fixture, so messages of earlier cases are removed
        // before this one is judged.
        m_rec->boxes.clear();
        m_page.FillLinkSettings();
        ui::SetSelected(c.network ? C("check_network") : C("check_com"), true);
        ui::SetText(C("ini_ip"), QStringLiteral("127.0.0.1"));
        ui::SetText(C("ini_port"), QString::fromLatin1(c.port));
        m_page.SaveLinkSettings();
        if (c.accepted) {
            EXPECT_EQ(m_rec->BoxTexts(), QStringList{"保存成功！"});
            continue;
        }
        // Fatal, because the next lines index the first box and must not run on an empty list.
        ASSERT_EQ(m_rec->boxes.size(), 1u);
        EXPECT_EQ(m_rec->boxes[0].text, "网络端口号无效，请输入1到65535之间的数字！");
        EXPECT_EQ(m_rec->boxes[0].caption, "提示");
        EXPECT_EQ(ReadFile("app_data.ini"), stored);
    }
}

// An address the link cannot parse is refused before anything is stored.
TEST_F(LinkSettingsPageTest, AddressTheLinkCannotUseIsRefusedAndNotSaved) {
    struct Case {
        bool network;
        const char* ip;
        bool accepted;
    };
    // The same rule as for the port: an empty address passes only for serial, and a malformed one
    // such as "1.2.3", with three parts, is refused for either style.
    const Case cases[] = {
        {true, "999.1.1.1", false},  {true, "1.2.3", false},       {true, "", false},
        {false, "999.1.1.1", false}, {true, "192.168.1.10", true}, {false, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.network ? "NET " : "COM ") + c.ip);
        const QByteArray stored("[Link]\nLinkStyle=COM\nCOMPORT=COM1\nAutoReconnect=0\n");
        WriteFile("app_data.ini", stored);
        m_rec->boxes.clear();
        m_page.FillLinkSettings();
        ui::SetSelected(c.network ? C("check_network") : C("check_com"), true);
        ui::SetText(C("ini_ip"), QString::fromLatin1(c.ip));
        // A valid port in every case, so that only the address can be the cause of a refusal.
        ui::SetText(C("ini_port"), QStringLiteral("5000"));
        m_page.SaveLinkSettings();
        if (c.accepted) {
            EXPECT_EQ(m_rec->BoxTexts(), QStringList{"保存成功！"});
            continue;
        }
        EXPECT_EQ(m_rec->BoxTexts(), QStringList{linkmsg::kBadNetIp});
        // The whole file is compared, so a refused save may not add even one key.
        EXPECT_EQ(ReadFile("app_data.ini"), stored);
    }
}

} // namespace
