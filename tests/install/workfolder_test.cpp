// Where the console keeps its files and finds its layouts: built, installed,
// or told with --workdir.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "resourcepath.h"
#include "testdir.h"
#include "workfolder.h"

namespace {

struct ChoiceCase {
    const char* what;
    const char* workdir;
    bool share;
    bool program;
    const char* xdg;
    const char* home;
    const char* folder;
    const char* data;
    bool installed;
};

TEST(WorkFolderRule, ChoosesByHowTheProgramWasPlaced) {
    const ChoiceCase cases[] = {
        // A build: the current folder, whatever the environment says; the
        // program's own folder holds the layouts.
        {"build folder", "", false, true, "/x/cfg", "/home/ann", "/cur/dir", "/opt/b/bin", false},
        {"build folder, share beside it too", "", true, true, "", "/home/ann", "/cur/dir", "/opt/b/bin", false},
        {"nothing anywhere stays as built", "", false, false, "", "/home/ann", "/cur/dir", "/opt/b/bin", false},
        {"installed, XDG set", "", true, false, "/x/cfg", "/home/ann", "/x/cfg/xbar-desk",
         "/opt/b/share/xbar-desk", true},
        {"installed, XDG unset", "", true, false, "", "/home/ann", "/home/ann/.config/xbar-desk",
         "/opt/b/share/xbar-desk", true},
        {"installed, relative XDG ignored", "", true, false, "cfg", "/home/ann", "/home/ann/.config/xbar-desk",
         "/opt/b/share/xbar-desk", true},
        {"installed, no HOME nor XDG", "", true, false, "", "", "", "/opt/b/share/xbar-desk", true},
        {"installed, --workdir absolute", "/srv/desk/", true, false, "/x/cfg", "/home/ann", "/srv/desk",
         "/opt/b/share/xbar-desk", true},
        {"built, --workdir relative to the current folder", "../w", false, true, "", "/home/ann", "/cur/w",
         "/opt/b/bin", false},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.what);
        workfolder::Inputs in;
        in.workdirOption = QString::fromUtf8(c.workdir);
        in.currentFolder = QStringLiteral("/cur/dir");
        in.programFolder = QStringLiteral("/opt/b/bin");
        in.shareHoldsLayouts = c.share;
        in.programHoldsLayouts = c.program;
        in.xdgConfigHome = QString::fromUtf8(c.xdg);
        in.home = QString::fromUtf8(c.home);
        const workfolder::Choice out = workfolder::Choose(in);
        EXPECT_EQ(out.folder, QString::fromUtf8(c.folder));
        EXPECT_EQ(out.dataFolder, QString::fromUtf8(c.data));
        EXPECT_EQ(out.installed, c.installed);
    }
}

class WorkFolderDiskTest : public TempDirTest {
protected:
    // A layout marker in `folder`/`relative`.
    void PutSkin(const QString& folder, const QString& relative) {
        ASSERT_TRUE(QDir().mkpath(QDir(folder).filePath(relative)));
        QFile f(QDir(QDir(folder).filePath(relative)).filePath(QLatin1String(workfolder::kLayoutMarker)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
};

// An installed tree made of real files: bin/ beside share/xbar-desk.
TEST_F(WorkFolderDiskTest, ProbeTellsAnInstalledTreeFromABuild) {
    const QString root = m_dir.path();
    ASSERT_TRUE(QDir().mkpath(root + "/usr/bin"));
    PutSkin(root + "/usr/share/xbar-desk", workfolder::kStartSkin);
    const workfolder::Inputs installed = workfolder::Probe(root + "/usr/bin", QString());
    EXPECT_TRUE(installed.shareHoldsLayouts);
    EXPECT_FALSE(installed.programHoldsLayouts);
    // A build folder that holds its layouts stays a build even beside a share folder.
    PutSkin(root + "/usr/bin", workfolder::kStartSkin);
    EXPECT_FALSE(workfolder::Choose(workfolder::Probe(root + "/usr/bin", QString())).installed);
}

TEST_F(WorkFolderDiskTest, PrepareMakesAPrivateFolderAndRefusesOneItCannotUse) {
    const QString fresh = Path("cfg/deeper/xbar-desk");
    EXPECT_EQ(workfolder::Prepare(fresh), QString());
    ASSERT_TRUE(QFileInfo(fresh).isDir());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(fresh).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(QDir(fresh).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty())
        << "the write check leaves nothing behind";
    // An existing folder keeps its mode.
    EXPECT_EQ(workfolder::Prepare(m_dir.path()), QString());

    WriteFile("plain", "x");
    EXPECT_FALSE(workfolder::Prepare(Path("plain")).isEmpty());
    EXPECT_FALSE(workfolder::Prepare(Path("plain/below")).isEmpty());
    EXPECT_FALSE(workfolder::Prepare(QString()).isEmpty());
    if (::geteuid() != 0) {  // root writes anywhere
        ASSERT_TRUE(QDir().mkpath(Path("locked")));
        QFile::setPermissions(Path("locked"), QFile::ReadOwner | QFile::ExeOwner);
        EXPECT_FALSE(workfolder::Prepare(Path("locked")).isEmpty());
        EXPECT_FALSE(workfolder::Prepare(Path("locked/new")).isEmpty());
        QFile::setPermissions(Path("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

// The skins: the working folder's own where it has them, else the installed
// ones, each skin folder on its own.
TEST_F(WorkFolderDiskTest, SkinFoldersFallBackToTheDataFolder) {
    const auto restore = qScopeGuard([] {
        ui::SetInstancePath(QString());
        ui::SetDataPath(QString());
    });
    const QString work = Path("work"), data = Path("share");
    ASSERT_TRUE(QDir().mkpath(work));
    for (const char* rel : {".", "matrix_skin/matrix_skin", "skin/FlashRes"})
        PutSkin(data, rel);
    ui::SetInstancePath(work);
    ui::SetDataPath(data);
    EXPECT_EQ(ui::SkinFolder("."), data + "/");
    EXPECT_EQ(ui::SkinFolder("matrix_skin/matrix_skin"), data + "/matrix_skin/matrix_skin");
    EXPECT_EQ(ui::SkinFolder("skin/FlashRes"), data + "/skin/FlashRes");

    // The user's own copy of one skin wins for that skin only.
    PutSkin(work, "skin/FlashRes");
    EXPECT_EQ(ui::SkinFolder("skin/FlashRes"), work + "/skin/FlashRes");
    EXPECT_EQ(ui::SkinFolder("matrix_skin/matrix_skin"), data + "/matrix_skin/matrix_skin");

    // Neither has it: the working folder is named, so the refusal names it.
    EXPECT_EQ(ui::SkinFolder("other"), work + "/other");
    // No data folder (a build): always the program's own.
    ui::SetDataPath(QString());
    EXPECT_EQ(ui::SkinFolder("matrix_skin/matrix_skin"), work + "/matrix_skin/matrix_skin");
}

} // namespace
