// The device tables against real INI files in a temporary folder.
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "cinifile.h"
#include "devicetables.h"
#include "testdir.h"

namespace {

// Builds the 36 channel ranges of four that Read takes, one per card: first runs 1, 5, 9 up to
// 141, giving "1-4", "5-8" and finally "141-144".
QStringList CardRanges() {
    QStringList ranges;
    for (int first = 1; first <= 144; first += 4)
        ranges << QStringLiteral("%1-%2").arg(first).arg(first + 3);
    return ranges;
}

// Keys of section "Device" in file order.
QStringList KeysInOrder(const QByteArray& content) {
    // Duplicates are kept, so a key written twice makes the comparison with an expected list fail.
    QStringList keys;
    bool inside = false;
    for (const QByteArray& raw : content.split('\n')) {
        // Trimming drops a carriage return at the line end, which would otherwise spoil the
        // section match below.
        const QByteArray line = raw.trimmed();
        // Any header switches the state, so keys of other sections are skipped. The match is
        // exact: "[device]" would not count.
        if (line.startsWith('['))
            inside = line == "[Device]";
        else if (inside && line.contains('='))
            keys << QString::fromUtf8(line.left(line.indexOf('=')));
    }
    return keys;
}

// Read and Write take no path, so the tests place the files by bare name in the temporary folder
// before calling them.
class DeviceTablesTest : public TempDirTest {};

TEST_F(DeviceTablesTest, NoFilesGiveEveryKeyEmpty) {
    CDeviceTables tables;
    EXPECT_FALSE(tables.IsRead());
    tables.Read(CardRanges());
    EXPECT_TRUE(tables.IsRead());
    for (const auto* map : {&tables.m_mapRes, &tables.m_mapAudioIn, &tables.m_mapAudioOut, &tables.m_mapVgaIn,
                            &tables.m_mapVgaOut})
        EXPECT_EQ(map->size(), 144);
    for (const auto* map : {&tables.m_mapInCardType, &tables.m_mapOutCardType})
        EXPECT_EQ(map->size(), 36);
    // value() also gives an empty string for a missing key, so contains() is what proves that the
    // key exists.
    EXPECT_TRUE(tables.m_mapRes.contains("res_144"));
    EXPECT_EQ(tables.m_mapRes.value("res_144"), "");
    // A null QString compares equal to "", so only isNull() tells an empty stored value from a
    // missing one.
    EXPECT_FALSE(tables.m_mapRes.value("res_144").isNull());
    EXPECT_EQ(tables.InCardRange(1), "1-4");
    EXPECT_EQ(tables.OutCardRange(36), "141-144");
    // Lookups beyond the tables read empty and create nothing.
    EXPECT_EQ(tables.InCardRange(37), "");
    // Cards and channels count from 1, so 0 is as far outside the tables as 37 or 145.
    EXPECT_EQ(tables.OutCardType(0), "");
    EXPECT_EQ(tables.VgaOut(145), "");
    // The sizes are checked after the lookups, because a lookup with operator[] would have
    // inserted the missing key.
    EXPECT_EQ(tables.m_mapInCardRange.size(), 36);
    EXPECT_EQ(tables.m_mapVgaOut.size(), 144);
}

TEST_F(DeviceTablesTest, ReadsValuesAsStored) {
    // The files mix cases on purpose: "outcard2" here and the section "[device]" in audio.ini must
    // still be found.
    WriteFile("app_data.ini", "[AllUser]\nadmin=x\n[Device]\nInCard1=VGA/无缝\noutcard2=HDMI/4K\nInCard3=\n");
    WriteFile("vga.ini", "[Device]\nvga7=3\noutvga5=12\n");
    WriteFile("audio.ini", "[device]\naudioIn6=1\naudioOut1=0\n");
    WriteFile("res.ini", "[Device]\nres_9=5\nres_10=" + QByteArray(300, '7') + "\n");
    CDeviceTables tables;
    tables.Read(CardRanges());
    EXPECT_EQ(tables.InCardType(1), "VGA/无缝");
    EXPECT_EQ(tables.OutCardType(2), "HDMI/4K"); // names are found without regard to case
    EXPECT_EQ(tables.InCardType(3), "");
    EXPECT_EQ(tables.VgaIn(7), "3");
    EXPECT_EQ(tables.VgaOut(5), "12");
    EXPECT_EQ(tables.AudioIn(6), "1");
    EXPECT_EQ(tables.AudioOut(1), "0");
    EXPECT_EQ(tables.m_mapRes.value("res_9"), "5");
    // The stored value has 300 characters; reading cuts it to 259.
    EXPECT_EQ(tables.m_mapRes.value("res_10").size(), 259);
}

TEST_F(DeviceTablesTest, WritesEveryKeyInItsOrder) {
    // The file already holds other sections, which must survive when the device keys are added.
    WriteFile("app_data.ini", "[AllUser]\nadmin=x\n[Link]\nLinkStyle=NET\n");
    CDeviceTables tables;
    tables.Read(CardRanges());
    tables.m_mapInCardType["InCard2"] = "SDI/无缝";
    tables.m_mapVgaOut["outvga5"] = "3";
    tables.m_mapAudioIn["audioIn6"] = "1";
    tables.m_mapRes["res_6"] = "1";
    // Keys that a page may create past the tables are not written.
    tables.m_mapInCardType["InCard37"] = "HDMI/无缝";
    tables.m_mapRes["res_145"] = "2";
    // Write returns the names of the files it could not write, so an empty list means that all
    // four succeeded.
    EXPECT_TRUE(tables.Write().isEmpty());

    QStringList app, audio, vga, res;
    // Input and output cards alternate: InCard1, OutCard1, InCard2, OutCard2 and so on, 72 keys in
    // all. The audio keys below alternate the same way.
    for (int n = 1; n <= 36; ++n)
        app << QStringLiteral("InCard%1").arg(n) << QStringLiteral("OutCard%1").arg(n);
    for (int c = 1; c <= 144; ++c) {
        audio << QStringLiteral("audioIn%1").arg(c) << QStringLiteral("audioOut%1").arg(c);
        res << QStringLiteral("res_%1").arg(c);
    }
    // Here the format is the outer loop, so vga1 to vga144 come first and outvga1 to outvga144
    // follow, unlike the alternating audio keys.
    for (const char* format : {"vga%1", "outvga%1"})
        for (int c = 1; c <= 144; ++c)
            vga << QString::fromLatin1(format).arg(c);
    EXPECT_EQ(KeysInOrder(ReadFile("app_data.ini")), app);
    EXPECT_EQ(KeysInOrder(ReadFile("audio.ini")), audio);
    EXPECT_EQ(KeysInOrder(ReadFile("vga.ini")), vga);
    EXPECT_EQ(KeysInOrder(ReadFile("res.ini")), res);

    const QByteArray appText = ReadFile("app_data.ini");
    EXPECT_TRUE(appText.startsWith("[AllUser]\nadmin=x\n")) << appText.left(80).constData();
    EXPECT_TRUE(appText.contains("LinkStyle=NET"));
    // The line breaks on both sides pin the whole line, so neither a longer value nor a longer key
    // name can match.
    EXPECT_TRUE(appText.contains("\nInCard1=\n"));
    EXPECT_TRUE(appText.contains("\nInCard2=SDI/无缝\n"));
    EXPECT_TRUE(ReadFile("vga.ini").contains("\noutvga5=3\n"));
    EXPECT_TRUE(ReadFile("res.ini").contains("\nres_6=1\n"));
    EXPECT_FALSE(ReadFile("res.ini").contains("res_145"));
    EXPECT_FALSE(appText.contains("InCard37"));
}

TEST_F(DeviceTablesTest, AnEmptyValueStaysAKey) {
    WriteFile("audio.ini", "[Device]\naudioIn1=\naudioIn2=1\n");
    CDeviceTables tables;
    tables.Read(CardRanges());
    EXPECT_TRUE(tables.Write().isEmpty());
    const QByteArray audio = ReadFile("audio.ini");
    // Both keys keep their place and the empty one keeps its "=", although the table holds nothing
    // for it.
    EXPECT_TRUE(audio.startsWith("[Device]\naudioIn1=\naudioIn2=1\n")) << audio.left(60).constData();
}

TEST_F(DeviceTablesTest, AFileThatCannotBeWrittenIsNamedAndLeftAlone) {
    QDir().mkdir("res.ini"); // a folder where the file should be
    WriteFile("vga.ini", "[Device]\nvga1=2\n");
    CDeviceTables tables;
    tables.Read(CardRanges());
    tables.m_mapVgaIn["vga1"] = "3";
    // Only the failing file is listed, and the failure does not stop the others from being
    // written.
    EXPECT_EQ(tables.Write(), QStringList{"res.ini"});
    // The other files are written all the same.
    EXPECT_TRUE(ReadFile("vga.ini").contains("\nvga1=3\n"));
    // This file did not exist before; 36 input and 36 output keys make 72.
    EXPECT_EQ(KeysInOrder(ReadFile("app_data.ini")).size(), 72);
    EXPECT_TRUE(QFileInfo("res.ini").isDir());
}

} // namespace
