/*
 * Exercises CIniFile on real files: a test usually puts raw bytes on disk, calls the class by a
 * relative file name, then compares both the returned values and the bytes left behind. Because an
 * instance keeps no content between calls, tests mix readers, writers and direct rewrites of one
 * file. Reads, name matching and listing come first, along with what a write may change or must
 * refuse. The TornWriteTest cases at the end make a save fail and expect the old bytes to survive
 * whole.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

#include "cinifile.h"
#include "testdir.h"

namespace {

// Relative on purpose: CIniFile resolves it against the current folder, while Path(kFile) names
// the same file for the direct checks.
const QString kFile = QStringLiteral("app_data.ini");

class CIniFileTest : public TempDirTest {};

TEST_F(CIniFileTest, MissingFileSectionOrKeyReadsEmptyAndZero) {
    WriteFile(kFile, "[Link]\nIP=10.0.0.2\n");
    struct Case {
        const char* file;
        const char* section;
        const char* key;
    };
    for (const Case& c : {Case{"absent.ini", "Link", "IP"}, Case{"app_data.ini", "Nope", "IP"},
                          Case{"app_data.ini", "Link", "PORT"}}) {
        SCOPED_TRACE(std::string(c.file) + " " + c.section + " " + c.key);
        CIniFile ini(QString::fromLatin1(c.file));
        // The preset text proves that a miss clears the out parameter instead of leaving the
        // caller's old value in it.
        QString out = QStringLiteral("stale");
        EXPECT_EQ(ini.ReadString(QString::fromLatin1(c.section), QString::fromLatin1(c.key), out), 0);
        EXPECT_TRUE(out.isEmpty());
        EXPECT_EQ(ini.ReadInt(QString::fromLatin1(c.section), QString::fromLatin1(c.key)), 0);
    }
    EXPECT_FALSE(QFileInfo::exists(Path("absent.ini"))) << "a read must not create the file";
}

TEST_F(CIniFileTest, ReadKeepsAtMost259Characters) {
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E");  // one character, two UTF-16 units
    struct Case {
        QString value;
        QString expected;
    };
    // 300 characters are stored; the read must return the 259 a's and none of the b's.
    const QString longValue = QString(259, u'a') + QString(41, u'b');
    // The limit counts UTF-16 units but never splits a character. In the last case 258 d's plus
    // the two-unit clef make 260, and a cut at 259 would leave half a surrogate pair, so the whole
    // clef is dropped and 258 units come back.
    for (const Case& c : {Case{longValue, QString(259, u'a')}, Case{QString(259, u'c'), QString(259, u'c')},
                          Case{QString(258, u'd') + clef, QString(258, u'd')}}) {
        CIniFile ini(kFile);
        ASSERT_TRUE(ini.WriteString("Setting", "PicPATH", c.value));
        QString out;
        // The return value is the length of the shortened text, not of the stored one.
        EXPECT_EQ(ini.ReadString("Setting", "PicPATH", out), c.expected.size());
        EXPECT_EQ(out, c.expected);
    }
}

TEST_F(CIniFileTest, NamesIgnoreLetterCaseAndRewriteKeepsOneEntry) {
    WriteFile(kFile, "[alluser]\nadmin=one\n");
    CIniFile ini(kFile);
    EXPECT_EQ(ini.ReadString("AllUser", "ADMIN"), "one");
    ASSERT_TRUE(ini.WriteString("ALLUSER", "Admin", "two"));
    EXPECT_EQ(ini.ReadString("alluser", "admin"), "two");
    // The spelling already in the file wins: writing ALLUSER/Admin changes the value under
    // [alluser] admin and adds neither a second section nor a second key.
    EXPECT_EQ(ReadFile(kFile), "[alluser]\nadmin=two\n");
}

// Names lose surrounding spaces and tabs only, and match in any letter case of
// any script: a name with other white space around it is another name.
TEST_F(CIniFileTest, NameMatchingTable) {
    // The literals are split after \x9F and \x9C because a hex escape swallows every hex digit
    // that follows, and the next letters, e and b, are hex digits.
    WriteFile(kFile, "[AllUser]\nadmin=A\n\xC3\xA9mile=E\nstra\xC3\x9F"
                     "e=S\n\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD=I\n"
                     "[\xC3\x9C"
                     "bersicht]\nk=U\n");
    struct Case {
        const char* what;
        QString section, key;
        QString expected;
    };
    const QString nbsp = QString(QChar(0x00A0));
    const QString ideographic = QString(QChar(0x3000));
    // An empty expected value means the name was not found, since every stored entry here has a
    // value.
    const std::vector<Case> cases = {
        {"exact", "AllUser", "admin", "A"},
        {"ASCII case", "ALLUSER", "Admin", "A"},
        {"spaces and tabs around", " AllUser\t", "\t admin ", "A"},
        {"ideographic space after", "AllUser", "admin" + ideographic, ""},
        {"no-break space before", "AllUser", nbsp + "admin", ""},
        {"no-break space around the section", nbsp + "AllUser", "admin", ""},
        {"accented capital", "AllUser", QString::fromUtf8("\xC3\x89mile"), "E"},
        {"accented, all capitals", "alluser", QString::fromUtf8("\xC3\x89MILE"), "E"},
        {"sharp s kept", "AllUser",
         QString::fromUtf8("STRA\xC3\x9F"
                           "E"),
         "S"},
        {"Cyrillic capitals", "AllUser", QString::fromUtf8("\xD0\x98\xD0\x92\xD0\x90\xD0\x9D"), "I"},
        {"accented section",
         QString::fromUtf8("\xC3\xBC"
                           "BERSICHT"),
         "K", "U"},
        {"unaccented is another name", "AllUser", "Emile", ""},
    };
    const CIniFile ini(kFile);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ini.ReadString(c.section, c.key), c.expected);
    }

    // A write finds the entry the read finds and keeps its spelling; a name
    // with other white space around it is a new entry.
    CIniFile writer(kFile);
    ASSERT_TRUE(writer.WriteString(QString::fromUtf8("\xC3\x9C"
                                                     "BERSICHT"),
                                   "k", "U2"));
    ASSERT_TRUE(writer.WriteString("AllUser", QString::fromUtf8("\xC3\x89MILE"), "E2"));
    ASSERT_TRUE(writer.WriteString("AllUser", "admin" + ideographic, "X"));
    EXPECT_EQ(writer.ReadString("AllUser", "admin"), "A");
    EXPECT_EQ(writer.ReadSectionEntries(QString::fromUtf8("\xC3\xBC"
                                                          "bersicht")),
              QStringList{"k=U2"});
    const QStringList users = writer.ReadSectionEntries("ALLUSER");
    // The rewritten entry stays second and keeps its small é although the write spelt it in
    // capitals. The name ending in U+3000 is appended as a fifth entry beside admin.
    EXPECT_EQ(users, QStringList({"admin=A", QString::fromUtf8("\xC3\xA9mile=E2"),
                                  QString::fromUtf8("stra\xC3\x9F"
                                                    "e=S"),
                                  QString::fromUtf8("\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD=I"),
                                  "admin" + ideographic + "=X"}));
    ASSERT_TRUE(writer.DeleteKey("alluser", QString::fromUtf8("\xC3\x89MILE")));
    ASSERT_TRUE(writer.DeleteKey("AllUser", QString::fromUtf8("\xD0\xB8\xD0\xB2\xD0\xB0\xD0\xBD")));
    // Five entries less the two deleted leave admin, straße and the admin name with U+3000.
    EXPECT_EQ(writer.ReadSectionEntries("AllUser").size(), 3);
    EXPECT_EQ(writer.ReadString("AllUser", QString::fromUtf8("\xC3\xA9mile")), "");
}

// Repeats that the parser keeps apart (they differ beyond ASCII case) are one
// name: a read finds the first, a delete removes them all.
TEST_F(CIniFileTest, RepeatsInOtherLetterCaseAreOneName) {
    // The order matters: here the first entry wins, whereas for repeats that differ in ASCII case
    // at most the later value wins, as SectionEntriesComeRawInFileOrder expects for admin.
    WriteFile(kFile, "[AllUser]\n\xC3\xA9mile=first\n\xC3\x89mile=second\n");
    CIniFile ini(kFile);
    EXPECT_EQ(ini.ReadString("AllUser", QString::fromUtf8("\xC3\x89MILE")), "first");
    ASSERT_TRUE(ini.DeleteKey("AllUser", QString::fromUtf8("\xC3\xA9MILE")));
    EXPECT_TRUE(ini.ReadSectionEntries("AllUser").isEmpty());
}

TEST_F(CIniFileTest, NoChangeLeavesTheFileByteForByte) {
    // Comments, CR LF endings and odd spacing would all be rewritten by a save.
    const QByteArray original = "; accounts\r\n[AllUser]\r\n  admin = pw  \r\n\r\n[Link]\r\nIP=1.2.3.4\r\n";
    WriteFile(kFile, original);
    CIniFile ini(kFile);
    EXPECT_TRUE(ini.DeleteKey("AllUser", "nobody"));
    EXPECT_TRUE(ini.DeleteKey("NoSection", "admin"));
    EXPECT_TRUE(ini.DeleteSection("NoSection"));
    // The value is compared after trimming, so "  admin = pw  " already holds pw and nothing is
    // saved. Were the raw line compared, this call would rewrite the whole file.
    EXPECT_TRUE(ini.WriteString("allUSER", "ADMIN", "pw"));  // same value
    EXPECT_EQ(ReadFile(kFile), original);
    // Deleting from a file that does not exist counts as success, because the key is absent
    // afterwards, and must not create the file.
    EXPECT_TRUE(CIniFile("missing.ini").DeleteKey("AllUser", "admin"));
    EXPECT_FALSE(QFileInfo::exists(Path("missing.ini")));
}

TEST_F(CIniFileTest, DotBackslashNamesResolveInTheCurrentFolder) {
    for (const QString& name : {QStringLiteral(".\\label_name.ini"), QStringLiteral("./label_name.ini")}) {
        SCOPED_TRACE(name.toStdString());
        // Removing the file makes the second spelling create it anew; otherwise the first pass
        // would have left the expected content behind.
        QFile::remove(Path("label_name.ini"));
        CIniFile ini(name);
        // FileName returns the name as it was given, backslash included; only the file access
        // treats ".\" as the current folder.
        EXPECT_EQ(ini.FileName(), name);
        ASSERT_TRUE(ini.WriteString("Label", "input1", "Camera"));
        EXPECT_EQ(ReadFile("label_name.ini"), "[Label]\ninput1=Camera\n");
        EXPECT_EQ(CIniFile(Path("label_name.ini")).ReadString("Label", "input1"), "Camera");
    }
}

TEST_F(CIniFileTest, WriteWithNoValueAndDeleteKeyRemoveOnlyThatKey) {
    CIniFile ini(kFile);
    for (const char* key : {"a", "b", "c", "d"})
        ASSERT_TRUE(ini.WriteString("S", key, "1"));
    // A null QString asks for removal, unlike the empty but non-null "" written to d below, which
    // stays as "d=".
    EXPECT_TRUE(ini.WriteString("S", "a", QString()));
    EXPECT_TRUE(ini.DeleteKey("s", "C"));
    EXPECT_TRUE(ini.WriteString("S", "d", ""));  // an empty value is still an entry
    EXPECT_EQ(ini.ReadSectionEntries("S"), QStringList({"b=1", "d="}));
    EXPECT_TRUE(ini.DeleteSection("S"));
    EXPECT_TRUE(ini.ReadSectionEntries("S").isEmpty());
    // Once its section is deleted the header must be gone too, not just the entries, so no name is
    // listed.
    QStringList names;
    ini.GetSectionNames(names);
    EXPECT_TRUE(names.isEmpty());
}

TEST_F(CIniFileTest, ChineseTextRoundTripsAsUtf8) {
    const QString section = QString::fromUtf8("通道名称");
    const QString key = QString::fromUtf8("输入1");
    const QString value = QString::fromUtf8("会议室投影 A");
    CIniFile ini(kFile);
    ASSERT_TRUE(ini.WriteString(section, key, value));
    // A fresh instance reads the value back, so it has to come from the disk.
    EXPECT_EQ(CIniFile(kFile).ReadString(section, key), value);
    EXPECT_TRUE(ReadFile(kFile).contains(value.toUtf8()));
    QStringList names;
    ini.GetSectionNames(names);
    EXPECT_EQ(names, QStringList{section});
}

TEST_F(CIniFileTest, ExistingEntriesKeepTheirPlaceNewOnesAreAppended) {
    WriteFile(kFile, "[Link]\nLinkStyle=COM\nCOMPORT=COM1\n[Setting]\nPicPATH=a.png\n");
    CIniFile ini(kFile);
    ASSERT_TRUE(ini.WriteString("Link", "PORT", "5000"));
    ASSERT_TRUE(ini.WriteString("Link", "LinkStyle", "NET"));
    ASSERT_TRUE(ini.WriteString("Device", "InCard1", "HDMI"));
    // LinkStyle changes in place, and PORT goes to the end of [Link] rather than to the end of the
    // file, where it would fall under [Setting].
    EXPECT_EQ(ini.ReadSectionEntries("Link"), QStringList({"LinkStyle=NET", "COMPORT=COM1", "PORT=5000"}));
    QStringList names;
    ini.GetSectionNames(names);
    EXPECT_EQ(names, QStringList({"Link", "Setting", "Device"}));
}

TEST_F(CIniFileTest, EveryCallGoesToTheFile) {
    CIniFile writer(kFile);
    // The other spelling of the same file shows that two instances meet in the file, not in shared
    // memory.
    const CIniFile reader(QStringLiteral(".\\app_data.ini"));
    ASSERT_TRUE(writer.WriteString("Per", "bob", "0101"));
    EXPECT_EQ(reader.ReadString("Per", "bob"), "0101");
    WriteFile(kFile, "[Per]\nbob=1111\n");  // changed behind both instances' backs
    EXPECT_EQ(reader.ReadString("Per", "bob"), "1111");
    // The write has to read the file again before saving. Working from what the instance wrote
    // earlier, it would bring back bob=0101 and lose the 1111 written in between.
    ASSERT_TRUE(writer.WriteString("Per", "eve", "1"));
    EXPECT_EQ(reader.ReadSectionEntries("Per"), QStringList({"bob=1111", "eve=1"}));
}

TEST_F(CIniFileTest, ReadIntTakesLeadingDigits) {
    struct Case {
        const char* stored;
        int expected;
    };
    // Reading stops at the first character that is not part of the number, so 12abc gives 12.
    // Without leading digits the result is 0, the same as for a missing key, and 99999999999 is
    // clamped to INT_MAX instead of wrapping.
    const Case cases[] = {{"42", 42}, {"-7", -7}, {"12abc", 12}, {"abc", 0}, {"", 0}, {"99999999999", INT_MAX}};
    QByteArray content = "[N]\n";
    for (size_t i = 0; i < std::size(cases); ++i)
        content += "k" + QByteArray::number(qulonglong(i)) + "=" + cases[i].stored + "\n";
    WriteFile(kFile, content);
    CIniFile ini(kFile);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(ini.ReadInt("N", "k" + QString::number(i)), cases[i].expected) << cases[i].stored;
    // INT_MIN has no positive counterpart in int, so a reader that collected the digits in an int
    // and negated them afterwards would overflow on it.
    ASSERT_TRUE(ini.WriteInt("N", "neg", INT_MIN));
    EXPECT_EQ(ini.ReadInt("N", "neg"), INT_MIN);
}

TEST_F(CIniFileTest, TextsThatWouldBreakTheFileAreRefused) {
    // A line break or '=' in a name would let one entry forge others.
    const QByteArray original = "[AllUser]\nadmin=x\n";
    WriteFile(kFile, original);
    struct Case {
        QString section, key, value;
    };
    // The first value would add a [Link] section with its own IP. A ']' would end the section
    // header early, a key starting with '[' would look like a header, and an empty section or key
    // leaves nothing to find the entry by. A lone carriage return counts as a line break too.
    for (const Case& c : {Case{"AllUser", "bob", "pw\n[Link]\nIP=6.6.6.6"}, Case{"AllUser", "a=b", "1"},
                          Case{"All]User", "bob", "1"}, Case{"AllUser", "", "1"}, Case{"AllUser", "[x", "1"},
                          Case{"", "bob", "1"}, Case{"AllUser", "b\rob", "1"}}) {
        SCOPED_TRACE(c.section.toStdString() + "/" + c.key.toStdString());
        EXPECT_FALSE(CIniFile(kFile).WriteString(c.section, c.key, c.value));
    }
    EXPECT_EQ(ReadFile(kFile), original);
}

TEST_F(CIniFileTest, SectionEntriesComeRawInFileOrder) {
    WriteFile(kFile, "\xEF\xBB\xBF[AllUser]\r\n; note\r\nadmin = $h1\r\nbroken\r\n =nokey\r\n[Link]\r\nIP=1\r\n"
                     "[ALLUSER]\r\nbob=\r\nadmin=$h2\r\n");
    const CIniFile ini(kFile);
    // Both spellings of the section are joined in file order, and repeated names stay separate.
    // Blanks around the name and value go, so "admin = $h1" becomes "admin=$h1". A line without
    // '=' is kept as it is, while the comment and the line with no name before '=' are left out.
    EXPECT_EQ(ini.ReadSectionEntries("alluser"), QStringList({"admin=$h1", "broken", "bob=", "admin=$h2"}));
    EXPECT_TRUE(ini.ReadSectionEntries("Missing").isEmpty());
    EXPECT_TRUE(CIniFile("missing.ini").ReadSectionEntries("AllUser").isEmpty());
    // The parsed view agrees on the later of the repeated names.
    EXPECT_EQ(ini.ReadString("AllUser", "admin"), "$h2");
}

TEST_F(CIniFileTest, SectionNamesFitTheListingBuffer) {
    // 600 names of 32 bytes take 33 bytes each with the terminator: 512 fit in 512 * 33.
    QByteArray content;
    for (int i = 0; i < 600; ++i)
        content += "[" + QByteArray::number(i).rightJustified(32, 's') + "]\nk=1\n";
    WriteFile(kFile, content);
    QStringList names;
    // All 600 names would need 19800 bytes. The result is 16896, the bytes used with one
    // terminator for each name, and the listing ends at a whole name, number 511.
    EXPECT_EQ(CIniFile(kFile).GetSectionNames(names), 512 * 33);
    ASSERT_EQ(names.size(), 512);
    EXPECT_EQ(names.first(), QString::number(0).rightJustified(32, u's'));
    EXPECT_EQ(names.last(), QString::number(511).rightJustified(32, u's'));

    WriteFile(kFile, "top=1\n[A]\nk=1\n[BB]\n");
    // A takes two bytes and BB three, terminators included. The entry before the first header
    // belongs to no named section and adds nothing to the list.
    EXPECT_EQ(CIniFile(kFile).GetSectionNames(names), 2 + 3);
    // The list still held 512 names from the call above, so this also shows that the call replaces
    // its content instead of appending.
    EXPECT_EQ(names, QStringList({"A", "BB"}));
}

TEST_F(CIniFileTest, SaveKeepsTheFileMode) {
    WriteFile(kFile, "[S]\nk=1\n");
    // A save goes through a temporary file that takes the old one's place, so the mode has to be
    // carried over; a file made with default permissions could let others read it.
    ASSERT_EQ(::chmod(QFile::encodeName(Path(kFile)).constData(), 0600), 0);
    ASSERT_TRUE(CIniFile(kFile).WriteString("S", "k", "2"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(Path(kFile)).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// A save that fails part-way must report it and leave the old file whole.
class TornWriteTest : public TempDirTest {
protected:
    // Builds a file of 2061 bytes, long enough that a limit of half its size stops a save in the
    // middle of the data.
    void SetUp() override {
        TempDirTest::SetUp();
        m_original = "[Device]\n";
        for (int i = 1; i <= 144; ++i)
            m_original += "InCard" + QByteArray::number(i) + "=HDMI\n";
        WriteFile(kFile, m_original);
    }
    // Must match the name CIniFile gives its temporary file: the target's name, the process id and
    // .tmp. The tests use it to block that file and to look for leftovers.
    QString TempName() const {
        return Path(kFile) + "." + QString::number(QCoreApplication::applicationPid()) + ".tmp";
    }
    QByteArray m_original;
};

TEST_F(TornWriteTest, DirectoryInPlaceOfTheTemporaryFile) {
    // A folder under the temporary name cannot be opened for writing, so the save fails before the
    // real file is touched.
    ASSERT_TRUE(QDir().mkdir(TempName()));
    EXPECT_FALSE(CIniFile(kFile).WriteString("Device", "OutCard1", "SDI"));
    EXPECT_EQ(ReadFile(kFile), m_original);
}

TEST_F(TornWriteTest, WriteStopsWhenTheFileSizeLimitIsReached) {
    // The size limit fails the write part-way like a full disk does, even for root.
    struct sigaction ignore {}, old {};
    // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit return an
    // error, which is the path under test.
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(::sigaction(SIGXFSZ, &ignore, &old), 0);
    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered, here to 1030 bytes. The hard limit stays, which lets an
    // unprivileged process raise the soft one again afterwards.
    small.rlim_cur = static_cast<rlim_t>(m_original.size() / 2);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked only after the limit and signal handler are restored, because
    // the limit holds for the whole process and would also hit a test log written to a file.
    const bool written = CIniFile(kFile).WriteString("Device", "OutCard1", "SDI");
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::sigaction(SIGXFSZ, &old, nullptr);

    EXPECT_FALSE(written);
    EXPECT_EQ(ReadFile(kFile), m_original);
    EXPECT_FALSE(QFileInfo::exists(TempName())) << "the partial temporary file is removed";
}

TEST_F(TornWriteTest, UnreadableFileIsNotReplaced) {
    const QString folderName = QStringLiteral("res.ini");
    // A folder under the file's name exists but cannot be read as a file. The write must report
    // failure rather than treat it as empty and put a new file in its place.
    ASSERT_TRUE(QDir().mkdir(Path(folderName)));
    EXPECT_FALSE(CIniFile(folderName).WriteString("Res", "Out1", "0813"));
    EXPECT_TRUE(QFileInfo(Path(folderName)).isDir());
    // A missing parent folder makes the write fail as well, unlike a missing file, which a write
    // creates.
    EXPECT_FALSE(CIniFile(QStringLiteral("no_such_folder/x.ini")).WriteString("S", "k", "v"));
}

} // namespace
