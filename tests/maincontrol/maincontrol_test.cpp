// The main window's model, start-up and dispatch gates, on the real layouts.
#include <QAbstractButton>
#include <QDir>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "accountlist.h"
#include "cinifile.h"
#include "cmaincontrol.h"
#include "controls.h"
#include "matrixtypes.h"
#include "recorders.h"
#include "testdir.h"

// Closes the notification gate by hand, as a page refresh does.
struct MainControlProbe {
    // Nothing here resets the flag, so a test has to pass false again before it expects a click to
    // act.
    static void SetRefreshing(CMainControl& main, bool refreshing) { main.m_bPageRefreshing = refreshing; }
};

namespace {

TEST(MatrixTypesTest, Table) {
    struct Row {
        const char* type;
        // cardsPerPage is 0 from 64 up, so a caller must allow for zero before dividing by it.
        int size, cardsPerPage;
        const char* layout;
    };
    const Row rows[] = {
        {"8*8", 8, 2, "main_ui/main_ui_8.xml"},        {"16*16", 16, 4, "main_ui/main_ui_16.xml"},
        {"32*32", 32, 8, "main_ui/main_ui_32.xml"},    {"64*64", 64, 0, "main_ui/main_ui_64.xml"},
        {"96*96", 96, 0, "main_ui/main_ui_96.xml"},    {"128*128", 128, 0, "main_ui/main_ui_128.xml"},
        {"144*144", 144, 0, "main_ui/main_ui_144.xml"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.type);
        EXPECT_EQ(matrix::MatrixSizeFromType(r.type), r.size);
        EXPECT_EQ(matrix::CardsPerPageFromType(r.type), r.cardsPerPage);
        EXPECT_EQ(matrix::MainLayoutForType(r.type), r.layout);
    }
    // The type has to match exactly: an empty string, another separator, a trailing space,
    // trailing text and unequal sides each give size 0.
    for (const char* other : {"", "8x8", "8*8 ", "144*144*", "16*8"})
        EXPECT_EQ(matrix::MatrixSizeFromType(other), 0) << other;
}

TEST(AccountListTest, LoadingRules) {
    struct Case {
        const char* what;
        QStringList entries;
        QStringList names;
    };
    QStringList ten;
    // One digit per name makes written order and alphabetical order the same, so the expected list
    // does not depend on which one keys() follows.
    for (int i = 0; i < 10; ++i)
        ten << QStringLiteral("u%1=p").arg(i);
    const std::vector<Case> cases = {
        {"empty section", {}, {}},
        {"entry without = is skipped", {"a=1", "broken", "b=2"}, {"a", "b"}},
        {"repeated name keeps the later value", {"a=1", "a=2"}, {"a"}},
        {"all of ten", ten, {"u0", "u1", "u2", "u3", "u4", "u5", "u6", "u7", "u8", "u9"}},
        {"value may contain =", {"a=x=y"}, {"a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(accounts::LoadAccounts(c.entries).keys(), c.names);
    }
    // The table compares names only, so the values are checked here: the later duplicate wins, and
    // the split is at the first =, which leaves "x=y" whole.
    EXPECT_EQ(accounts::LoadAccounts({"a=1", "a=2"}).value("a"), "2");
    EXPECT_EQ(accounts::LoadAccounts({"a=x=y"}).value("a"), "x=y");
}

class MainControlTest : public TempDirTest {
protected:
    // The window goes before the base class's teardown and while the recorder, a member that
    // outlives TearDown, still exists. Deleting null is harmless when a test made no window.
    void TearDown() override {
        delete main;
        TempDirTest::TearDown();
    }
    // Type and user are put in the session before CreateWindow. The pointer is overwritten without
    // a delete, so a test that calls this twice must delete main first or the earlier window
    // leaks. With prepare false, sending the window init is left to the test.
    CMainControl* Make(const QString& type, bool prepare = true) {
        main = new CMainControl();
        main->Session().SetMatrixType(type);
        main->Session().SignIn("admin");
        EXPECT_TRUE(main->CreateWindow());
        if (prepare)
            main->SendWindowInit();
        return main;
    }
    // The ASSERT leaves only this helper: after a missing button the calling test carries on, with
    // the failure recorded.
    void Click(const char* name) {
        auto* b = main->FindControlAs<QAbstractButton>(name);
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    int Page() { return ui::TabCurSel(main->FindControl("switch")); }

    ScopedRecorder rec;
    CMainControl* main = nullptr;
};

// Every account of the file is loaded, also beyond nine: none is hidden, and
// the administrator written last is listed too.
TEST_F(MainControlTest, AccountsComeFromTheFileEveryOne) {
    // The accounts are written before Make, so they are in the file when the window starts: ten
    // users and admin, 11 in all.
    CIniFile ini("./app_data.ini");
    for (int i = 0; i < 10; ++i)
        ini.WriteString("AllUser", QStringLiteral("user%1").arg(i), "pw");
    ini.WriteString("AllUser", "admin", "pw");
    Make("8*8");
    EXPECT_EQ(main->Users().size(), 11);
    EXPECT_EQ(main->SavedUsers(), main->Users());
    QWidget* list = main->FindControl("userlist");
    ASSERT_EQ(ui::ListCount(list), 11);
    for (int row = 0; row < 11; ++row) {
        const QString name = ui::ListCellText(list, row, 0);
        EXPECT_EQ(ui::ListCellText(list, row, 1), name == "admin" ? "Admin" : "User");
    }
    // Written last but listed first, which is also its alphabetical place before "user0".
    EXPECT_EQ(ui::ListCellText(list, 0, 0), "admin");
    // Row 11 is one past the last row; reading it must give an empty text.
    EXPECT_EQ(main->GetItemText(list, 11, 0), "");
}

TEST_F(MainControlTest, PreparationBySize) {
    struct Row {
        const char* type;
        int slotCount;
    };
    // 144*144 is expected to have eight slots although its cards per page are 0, so the slot count
    // is spelled out here instead of taken from CardsPerPageFromType.
    for (const Row& r : {Row{"8*8", 2}, Row{"16*16", 4}, Row{"32*32", 8}, Row{"144*144", 8}}) {
        SCOPED_TRACE(r.type);
        // Frees the window of the previous pass before Make overwrites the pointer; on the first
        // pass it is null.
        delete main;
        Make(r.type);
        EXPECT_TRUE(main->IsPrepared());
        EXPECT_EQ(main->Session().MatrixSize(), matrix::MatrixSizeFromType(r.type));
        for (const char* side : {"card_in%1", "card_out%1"})
            for (int n = 1; n <= r.slotCount; ++n) {
                QWidget* combo = main->FindControl(QString::fromLatin1(side).arg(n));
                // Nine entries are indexes 0 to 8, the last one blank. The ASSERT keeps the item
                // checks from running on a shorter list.
                ASSERT_EQ(ui::ComboCount(combo), 9);
                EXPECT_EQ(ui::ComboItemText(combo, 0), "HDMI/无缝");
                EXPECT_EQ(ui::ComboItemText(combo, 8), "");
            }
        // 36 ranges of four channels cover 144, so the last is 141-144. The list is the same for
        // every size tried, even 8*8.
        EXPECT_EQ(main->CardRanges().size(), 36);
        EXPECT_EQ(main->CardRanges().last(), "141-144");
        EXPECT_FALSE(ui::IsEnabled(main->FindControl("User_Text")));
        EXPECT_EQ(ui::ComboItemText(main->FindControl("user_type"), 1), "user");
    }
}

TEST_F(MainControlTest, NothingActsBeforeWindowInitOrDuringARefresh) {
    Make("16*16", /*prepare=*/false);
    Click("close_main");
    EXPECT_TRUE(rec->quitCodes.empty());

    main->SendWindowInit();
    // The window is prepared now, so only the refresh flag can hold this click back.
    MainControlProbe::SetRefreshing(*main, true);
    Click("close_main");
    EXPECT_TRUE(rec->quitCodes.empty());

    MainControlProbe::SetRefreshing(*main, false);
    Click("close_main");
    // Exactly one quit, with code 0: the two blocked clicks were dropped, not kept and replayed
    // once the gate opened.
    EXPECT_EQ(rec->quitCodes, std::vector<int>{0});
}

TEST_F(MainControlTest, PageOptionsSelectTheirPages) {
    Make("32*32");
    const char* options[] = {"set", "card_style", "sol", "edid", "audio_title", "hdcp", "vga", "gui_control"};
    // Matched to options by index. gui_control comes last and leads to page 0, so each click
    // expects a different page from the one before.
    const int pages[] = {1, 2, 3, 4, 5, 6, 7, 0};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(options[i]);
        Click(options[i]);
        EXPECT_EQ(Page(), pages[i]);
        // A refresh flag left set would swallow the next option's click.
        EXPECT_FALSE(main->IsRefreshing());
    }
}

// What the operator sees of the picture chosen: it is shown at once, kept in
// app_data.ini and shown again at the next start; a cancelled choice changes
// neither the picture shown nor the one kept.
TEST_F(MainControlTest, BackgroundPictureIsStoredAndShown) {
    Make("8*8");
    const QString cwd = QDir::currentPath();
    // Both lambdas look afresh on each call: stored reopens the file, and shown goes through the
    // member main, so it also works on the window made after the restart.
    const auto stored = [] { return CIniFile("./app_data.ini").ReadString("Setting", "PicPATH"); };
    const auto shown = [&] { return ui::GetBkImage(main->FindControl("main_bg")); };

    Click("skin_btn"); // cancelled
    EXPECT_EQ(rec->lastChooserStartDir, QDir::homePath());
    EXPECT_EQ(stored(), "");
    EXPECT_EQ(shown(), "");

    const QString picture = Path("背景.png");
    WriteFile("背景.png", "not really a picture");
    // One answer serves one chooser call, so the click after the next is a cancel again.
    rec->chooserAnswers << picture;
    Click("skin_btn");
    // The settings file is opened by a relative path, so a changed working directory would make
    // later reads and writes miss it.
    EXPECT_EQ(QDir::currentPath(), cwd);
    EXPECT_EQ(stored(), picture);
    EXPECT_EQ(shown(), picture);

    Click("skin_btn"); // cancelled: the picture stays
    EXPECT_EQ(stored(), picture);
    EXPECT_EQ(shown(), picture);

    // The next start shows the same picture.
    delete main;
    Make("8*8");
    EXPECT_EQ(shown(), picture);
}

// The names each filter of a file chooser's filter list shows, read the way
// QFileDialog reads them: the patterns in the last parentheses, or the whole
// filter when it has none.
QList<QStringList> ShownByEachFilter(const QString& filterList, const QStringList& names) {
    QList<QStringList> shown;
    for (const QString& filter : filterList.split(QStringLiteral(";;"))) {
        QString patterns = filter;
        // For "Images (*.png *.jpg)" open is 7 and the size 20, so mid(8, 11) yields "*.png
        // *.jpg".
        const qsizetype open = filter.lastIndexOf(QLatin1Char('('));
        if (open >= 0 && filter.endsWith(QLatin1Char(')')))
            patterns = filter.mid(open + 1, filter.size() - open - 2);
        QStringList hits;
        // Names stay in the given order, and the break adds each at most once even if several
        // patterns fit. The wildcard must fit the whole name, while ignoring case lets *.jpg find
        // photo.JPG.
        for (const QString& name : names)
            for (const QString& p : patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(p),
                                       QRegularExpression::CaseInsensitiveOption)
                        .match(name)
                        .hasMatch()) {
                    hits << name;
                    break;
                }
        shown << hits;
    }
    return shown;
}

// On Linux a picture file may have no suffix at all: the chooser offers the
// pictures first and every file as well.
TEST_F(MainControlTest, BackgroundChooserOffersPicturesAndEveryFile) {
    Make("8*8");
    // No answer is queued, so the choice is cancelled, but the recorder still holds the filter it
    // was offered.
    Click("skin_btn");
    const QStringList names = {"背景.png", "photo.JPG", "scan.bmp", "background", "notes.txt"};
    const QList<QStringList> shown = ShownByEachFilter(rec->lastChooserFilter, names);
    ASSERT_GE(shown.size(), 2) << qPrintable(rec->lastChooserFilter);
    EXPECT_EQ(shown.first(), (QStringList{"背景.png", "photo.JPG", "scan.bmp"}));
    // "background" has no dot, so a last filter of *.* would fail here; it takes a plain *.
    EXPECT_EQ(shown.last(), names);
}

TEST_F(MainControlTest, KeyControlOpensANewWindowEachTime) {
    Make("64*64");
    Click("key_control");
    // Kept only to compare addresses; it is not dereferenced after the second click.
    auto* first = main->KeyControl();
    Click("key_control");
    ASSERT_NE(main->KeyControl(), nullptr);
    EXPECT_NE(main->KeyControl(), first);
    EXPECT_EQ(main->Session().MatrixSize(), 64);
}

} // namespace
