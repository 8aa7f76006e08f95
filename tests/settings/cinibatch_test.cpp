#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "cinibatch.h"
#include "cinifile.h"
#include "filetext.h"
#include "protectedoutputs.h"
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

// The caller says who may read the file: an owner-only file (it holds password
// hashes) is 0600 after every save whatever it had; any other keeps its mode.
TEST_F(CIniBatchTest, FileAccessAtEverySave) {
    struct Case {
        int before; // -1: no file yet
        CIniBatch::Access access;
        mode_t after;
    };
    const mode_t oldMask = ::umask(022);
    for (const Case& c : {Case{0644, CIniBatch::Access::Shared, 0644}, Case{0600, CIniBatch::Access::Shared, 0600},
                          Case{0644, CIniBatch::Access::OwnerOnly, 0600},
                          Case{0666, CIniBatch::Access::OwnerOnly, 0600},
                          Case{-1, CIniBatch::Access::OwnerOnly, 0600}, Case{-1, CIniBatch::Access::Shared, 0644}}) {
        SCOPED_TRACE(c.before);
        QFile::remove(Path("app_data.ini"));
        if (c.before >= 0) {
            WriteFile("app_data.ini", "[AllUser]\nadmin=$argon2id$x\n");
            ASSERT_EQ(::chmod(QFile::encodeName(Path("app_data.ini")).constData(), c.before), 0);
        }
        CIniBatch batch(QStringLiteral("app_data.ini"), c.access);
        ASSERT_TRUE(batch.WriteString("Link", "AutoReconnect", "0"));
        ASSERT_TRUE(batch.Save());
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(Path("app_data.ini")).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.after);
    }
    ::umask(oldMask);
}

// Files of the earlier Windows release are GBK: read as GB18030, written back
// as UTF-8 with every character kept. UTF-8 files stay as they are.
TEST_F(CIniBatchTest, EarlierReleaseFilesRoundTripFromGbk) {
    const QString type = QString::fromUtf8("HDMI/无缝");
    const QString user = QString::fromUtf8("张三");
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const QByteArray gbk = "[Device]\nInCard1=HDMI/\xce\xde\xb7\xec\n[Per]\n\xd5\xc5\xc8\xfd=0101\n";
    const QByteArray utf8 = "[Device]\nInCard1=" + type.toUtf8() + "\n[Per]\n" + user.toUtf8() + "=0101\n";
    for (const Case& c : {Case{"GBK", gbk}, Case{"UTF-8", utf8}, Case{"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + utf8}}) {
        SCOPED_TRACE(c.what);
        WriteFile("app_data.ini", c.bytes);
        const CIniFile ini(QStringLiteral("app_data.ini"));
        EXPECT_EQ(ini.ReadString("Device", "InCard1"), type);
        EXPECT_EQ(ini.ReadSectionEntries("Per"), QStringList{user + "=0101"});
        CIniBatch batch(QStringLiteral("app_data.ini"));
        ASSERT_TRUE(batch.IsLoaded());
        ASSERT_TRUE(batch.WriteString("Device", "OutCard1", type));
        ASSERT_TRUE(batch.Save());
        const QByteArray written = ReadFile("app_data.ini");
        EXPECT_TRUE(text::IsValidUtf8(written));
        EXPECT_FALSE(QString::fromUtf8(written).contains(QChar::ReplacementCharacter));
        EXPECT_EQ(written.count(type.toUtf8()), 2) << written.toStdString();
        EXPECT_EQ(CIniFile("app_data.ini").ReadString("Per", user), "0101");
    }
}

// Bytes that are neither UTF-8 nor GB18030, and files far larger than any
// settings file, are refused with a warning and never saved over.
TEST_F(CIniBatchTest, NoTextOrAbsurdSizeIsRefusedAndKept) {
    QByteArray huge = "[Device]\n";
    while (huge.size() <= settingsfiles::kMaxFileBytes)
        huge += "res_" + QByteArray::number(huge.size()) + "=1\n";
    for (const QByteArray& bytes : {QByteArray("[Device]\nInCard1=HDMI\xff\xfe\n"), huge}) {
        WriteFile("res.ini", bytes);
        CIniBatch batch(QStringLiteral("res.ini"));
        EXPECT_TRUE(batch.Exists());
        EXPECT_FALSE(batch.IsLoaded());
        EXPECT_EQ(batch.ReadString("Device", "InCard1"), "");
        EXPECT_FALSE(CIniFile("res.ini").WriteString("Device", "res_1", "0"));
        EXPECT_TRUE(ReadFile("res.ini") == bytes);
    }
}

} // namespace

namespace {

// A symbolic link in the working folder never carries a save elsewhere: the
// link itself is replaced by the saved file, its target keeps its bytes, and a
// dangling link creates nothing where it points.
TEST_F(CIniBatchTest, SavesReplaceASymbolicLinkAndNeverWriteThroughIt) {
    struct Save {
        const char* file;
        std::function<bool()> save;
        const char* saved; // a text the saved file holds
    } saves[] = {
        {"routing_state.ini",
         [] {
             CIniBatch batch(QStringLiteral("routing_state.ini"));
             return batch.WriteString("Routes", "out1", "3") && batch.Save();
         },
         "out1=3"},
        {"protected_outputs.ini",
         [] { return CProtectedOutputs(QStringLiteral("protected_outputs.ini")).Protect(4, "admin"); },
         "out4=admin"},
        {"app_data.ini",
         [] {
             return CIniFile(QStringLiteral("app_data.ini"), CIniFile::Access::OwnerOnly)
                 .WriteString("Link", "PORT", "5000");
         },
         "PORT=5000"},
    };
    const QByteArray victim = "[Keep]\nmine=1\n";
    ASSERT_TRUE(QDir().mkdir(Path("elsewhere")));
    for (const Save& s : saves)
        for (const bool dangling : {false, true}) {
            SCOPED_TRACE(std::string(s.file) + (dangling ? ", dangling link" : ", link to a file"));
            const QString target = Path(QStringLiteral("elsewhere/") + s.file);
            QFile::remove(target);
            QFile::remove(Path(s.file));
            if (!dangling)
                WriteFile(QStringLiteral("elsewhere/") + s.file, victim);
            ASSERT_TRUE(QFile::link(target, Path(s.file)));

            EXPECT_TRUE(s.save());
            EXPECT_FALSE(QFileInfo(Path(s.file)).isSymLink());
            EXPECT_TRUE(ReadFile(s.file).contains(s.saved)) << ReadFile(s.file).toStdString();
            if (dangling)
                EXPECT_FALSE(QFileInfo::exists(target));
            else
                EXPECT_EQ(ReadFile(QStringLiteral("elsewhere/") + s.file), victim);
        }
}

} // namespace
