#include <QDir>
#include <gtest/gtest.h>

#include "cinibatch.h"
#include "cinifile.h"
#include "testdir.h"

namespace {

class CIniBatchTest : public TempDirTest {};

TEST_F(CIniBatchTest, HundredsOfKeysReachTheFileOnlyOnSave) {
    WriteFile("res.ini", "[Res]\nOut1=0813\n");
    CIniBatch batch(QStringLiteral(".\\res.ini"));
    ASSERT_TRUE(batch.IsLoaded());
    for (int i = 1; i <= 144; ++i) {
        ASSERT_TRUE(batch.WriteString("Res", QString("Out%1").arg(i), QString("%1").arg(i)));
        ASSERT_TRUE(batch.WriteInt("Audio", QString("In%1").arg(i), i % 2));
    }
    EXPECT_TRUE(batch.DeleteKey("res", "OUT2"));
    EXPECT_EQ(batch.ReadString("Res", "Out1"), "1");
    EXPECT_FALSE(batch.HasKey("Res", "Out2"));
    EXPECT_EQ(ReadFile("res.ini"), "[Res]\nOut1=0813\n") << "nothing written before Save";

    ASSERT_TRUE(batch.Save());
    EXPECT_FALSE(batch.IsModified());
    const CIniFile ini(QStringLiteral("res.ini"));
    EXPECT_EQ(ini.ReadString("Res", "Out144"), "144");
    EXPECT_EQ(ini.ReadString("Res", "Out2"), "");
    EXPECT_EQ(ini.ReadInt("Audio", "In143"), 1);
    const QStringList entries = ini.ReadSectionEntries("Res");
    ASSERT_EQ(entries.size(), 143);
    EXPECT_EQ(entries.first(), "Out1=1");
    EXPECT_EQ(entries[1], "Out3=3");
}

// Names match ignoring the case of every letter, also once a section has been
// looked up and then gains a key spelt with a letter beyond ASCII.
TEST_F(CIniBatchTest, KeysBeyondAsciiMatchBeforeAndAfterLookups) {
    WriteFile("res.ini", "[Res]\nOut1=a\n[Vga]\n\u212Aey=1\n"); // KELVIN SIGN folds to k
    CIniBatch batch(QStringLiteral("res.ini"));
    ASSERT_TRUE(batch.IsLoaded());
    EXPECT_EQ(batch.ReadString("res", "OUT1"), "a");
    EXPECT_EQ(batch.ReadString("Vga", "KEY"), "1");

    ASSERT_TRUE(batch.WriteString("Res", QStringLiteral("\u017Ftate"), "x")); // LONG S folds to s
    EXPECT_EQ(batch.ReadString("Res", "STATE"), "x");
    ASSERT_TRUE(batch.WriteString("Res", "state", "y"));
    EXPECT_EQ(batch.ReadString("Res", QStringLiteral("\u017Ftate")), "y") << "the stored spelling is kept";
    EXPECT_TRUE(batch.DeleteKey("Res", "State"));
    EXPECT_FALSE(batch.HasKey("Res", "state"));
    EXPECT_EQ(batch.ReadString("Res", "out1"), "a");
}

TEST_F(CIniBatchTest, SaveWithoutEditsLeavesTheFileAlone) {
    WriteFile("vga.ini", "[VGA]\nIn1=1\n");
    CIniBatch batch(QStringLiteral("vga.ini"));
    EXPECT_TRUE(batch.WriteString("VGA", "In1", "1"));  // same value: no edit
    WriteFile("vga.ini", "[VGA]\nIn1=2\n");               // another writer in between
    EXPECT_TRUE(batch.Save());
    EXPECT_EQ(ReadFile("vga.ini"), "[VGA]\nIn1=2\n");
    CIniBatch missing(QStringLiteral("absent.ini"));
    EXPECT_TRUE(missing.Save());
    EXPECT_FALSE(QFile::exists(Path("absent.ini")));
}

TEST_F(CIniBatchTest, UnreadableFileNeverSaves) {
    ASSERT_TRUE(QDir().mkdir(Path("audio.ini")));
    CIniBatch batch(QStringLiteral("audio.ini"));
    EXPECT_FALSE(batch.IsLoaded());
    EXPECT_TRUE(batch.WriteString("Audio", "In1", "1"));
    EXPECT_FALSE(batch.Save());
    EXPECT_TRUE(QFileInfo(Path("audio.ini")).isDir());
}

} // namespace
