// The device tables through whole runs of the main window: read at start,
// changed on the pages, written at close, read again by the next run.
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "cinifile.h"
#include "cmaincontrol.h"
#include "controls.h"
#include "devicetables.h"
#include "devicewindow.h"

namespace {

class DeviceFilesTest : public DeviceWindowTest {
protected:
    QString Stored(const char* file, const QString& key) {
        return CIniFile(QString::fromLatin1(file)).ReadString("Device", key);
    }
    // Every key of a file present in section "Device".
    int KeyCount(const char* file) {
        int count = 0;
        for (const QString& entry : CIniFile(QString::fromLatin1(file)).ReadSectionEntries("Device"))
            count += entry.contains(u'=') ? 1 : 0;
        return count;
    }
};

TEST_F(DeviceFilesTest, AStartWithoutFilesWritesEveryKeyEmptyAtClose) {
    Make("16*16");
    Click("audio_title");
    for (int p = 1; p <= 16; ++p)
        EXPECT_FALSE(Selected(QStringLiteral("audio%1").arg(p)));
    Click("close_main");
    EXPECT_EQ(rec->quitCodes, std::vector<int>{0});
    EXPECT_EQ(KeyCount("res.ini"), 144);
    EXPECT_EQ(KeyCount("audio.ini"), 288);
    EXPECT_EQ(KeyCount("vga.ini"), 288);
    EXPECT_EQ(KeyCount("app_data.ini"), 72);
    EXPECT_TRUE(ReadFile("vga.ini").contains("\noutvga144=\n"));
    EXPECT_TRUE(ReadFile("app_data.ini").contains("\nOutCard36=\n"));
    // The link settings beside them are kept.
    EXPECT_EQ(CIniFile("./app_data.ini").ReadString("Link", "IP"), "127.0.0.1");
}

TEST_F(DeviceFilesTest, ChangesSurviveARestart) {
    Store("app_data.ini", "InCard5", "Mystery"); // a type this console does not know
    Make("32*32");
    Click("card_style");
    Pick("card_in1", 6);    // VGA/无缝
    Pick("card_out1", 3);   // CVBS/无缝
    Pick("card_out2", 0);   // HDMI/无缝
    Receive("QO:YYYYYYYN"); // output card 8 absent: shown, not stored
    Click("vga");
    Click("v3_2");
    Click("audio_title");
    Click("audio2");
    Click("audio_out5");
    Click("sol");
    Pick("res_1", 1);
    Click("close_main");
    ASSERT_EQ(rec->quitCodes, std::vector<int>{0});

    EXPECT_EQ(Stored("app_data.ini", "InCard1"), "VGA/无缝");
    EXPECT_EQ(Stored("app_data.ini", "OutCard1"), "CVBS/无缝");
    EXPECT_EQ(Stored("app_data.ini", "InCard5"), "Mystery");
    EXPECT_EQ(Stored("app_data.ini", "OutCard8"), "");
    EXPECT_EQ(Stored("vga.ini", "vga3"), "2");
    EXPECT_EQ(Stored("audio.ini", "audioIn2"), "1");
    EXPECT_EQ(Stored("audio.ini", "audioOut5"), "1");
    EXPECT_EQ(Stored("audio.ini", "audioIn1"), "");
    EXPECT_EQ(Stored("res.ini", "res_1"), "1");

    // The next run shows them, the resolutions as res.ini holds them.
    Make("32*32");
    EXPECT_EQ(CurSel("card_in1"), 6);
    EXPECT_EQ(CurSel("card_out1"), 3);
    EXPECT_EQ(CurSel("card_in5"), 8);
    Click("vga");
    EXPECT_TRUE(Selected("v3_2"));
    Click("audio_title");
    EXPECT_TRUE(Selected("audio2"));
    EXPECT_TRUE(Selected("audio_out5"));
    Click("sol");
    EXPECT_EQ(CurSel("res_1"), 1);
    EXPECT_EQ(main->DeviceTables().m_mapRes.value("res_1"), "1");
}

TEST_F(DeviceFilesTest, EveryOrderlyEndWritesOnce) {
    Make("8*8");
    Click("card_style");
    Pick("card_in1", 1);
    Destroy(); // the program ends without "close_main"
    EXPECT_EQ(Stored("app_data.ini", "InCard1"), "DVI/无缝");

    // After a written close, later edits of the files are not overwritten by the end.
    Make("8*8");
    Click("close_main");
    CIniFile("./app_data.ini").WriteString("Device", "InCard1", "SDI/无缝");
    Destroy();
    EXPECT_EQ(Stored("app_data.ini", "InCard1"), "SDI/无缝");
}

TEST_F(DeviceFilesTest, UnreadTablesAreNeverWritten) {
    Store("vga.ini", "vga1", "3");
    main = new CMainControl();
    main->Session().SetMatrixType("8*8");
    main->Session().SignIn("bob");
    ASSERT_TRUE(main->CreateWindow()); // never prepared: the tables were not read
    Destroy();
    EXPECT_EQ(Stored("vga.ini", "vga1"), "3");
    EXPECT_FALSE(QFileInfo::exists("res.ini"));
    EXPECT_EQ(Stored("app_data.ini", "InCard1"), "");
    EXPECT_FALSE(ReadFile("app_data.ini").contains("[Device]"));
}

TEST_F(DeviceFilesTest, AFailedWriteIsNamedAndTheProgramStaysOpen) {
    Make("16*16");
    Click("card_style");
    Pick("card_out1", 2);
    ASSERT_TRUE(QDir().mkdir("audio.ini"));
    Click("close_main");
    EXPECT_EQ(TakeBoxes(), QStringList{"设备参数保存失败，无法写入：audio.ini"});
    EXPECT_TRUE(rec->quitCodes.empty());
    EXPECT_EQ(Stored("app_data.ini", "OutCard1"), "SDI/无缝");

    // Once the file can be written, closing again saves and ends.
    ASSERT_TRUE(QDir().rmdir("audio.ini"));
    Click("close_main");
    EXPECT_TRUE(TakeBoxes().isEmpty());
    EXPECT_EQ(rec->quitCodes, std::vector<int>{0});
    EXPECT_EQ(KeyCount("audio.ini"), 288);
}

} // namespace
