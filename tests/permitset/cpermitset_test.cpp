// The permission window with its real layouts and real permission files.
#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

#include "cinifile.h"
#include "controls.h"
#include "channelpaging.h"
#include "cpermitset.h"
#include "recorders.h"
#include "testdir.h"

namespace {

const QString kInFile = QStringLiteral("permit_set_in.ini");
const QString kOutFile = QStringLiteral("permit_set_out.ini");

class PermitSetTest : public TempDirTest {
protected:
    void TearDown() override {
        delete window;
        TempDirTest::TearDown();
    }
    void Open(int matrixSize, const QString& user = QStringLiteral("bob")) {
        delete window;
        window = new CPermitSet(user, matrixSize);
        ASSERT_TRUE(window->CreateWindow());
        window->SendWindowInit();
    }
    void Click(const QString& name) {
        auto* b = window->FindControlAs<QAbstractButton>(name);
        ASSERT_NE(b, nullptr) << name.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QWidget* Option(const char* side, int k) const {
        return window->FindControl(QString("%1%2").arg(side).arg(k));
    }
    // "1" for a selected (withheld) option, "0" for a free one, "-" for a disabled one.
    QString Options(const char* side, int count) const {
        QString s;
        for (int k = 1; k <= count; ++k)
            s += !ui::IsEnabled(Option(side, k)) ? u'-' : ui::IsSelected(Option(side, k)) ? u'1' : u'0';
        return s;
    }
    static QString Stored(const QString& file, const QString& user = QStringLiteral("bob")) {
        return CIniFile(file).ReadString("Per", user);
    }

    ScopedRecorder rec;
    CPermitSet* window = nullptr;
};

TEST_F(PermitSetTest, NewAccountShowsEveryChannelWithheld) {
    CIniFile(kInFile).WriteString("Per", "bob", QString(144, u'0'));
    CIniFile(kOutFile).WriteString("Per", "bob", QString(144, u'0'));
    Open(16);
    EXPECT_EQ(Options("input", 16), QString(16, u'1'));
    EXPECT_EQ(Options("output", 16), QString(16, u'1'));
}

// Within the matrix size a selected option writes "0", a free one "1"; a short
// or missing value is lengthened, and characters past the size are kept.
TEST_F(PermitSetTest, SaveRewritesOnlyTheMatrixChannels) {
    const QString storedIn = QString("0011") + QString(60, u'1') + QString(80, u'x'); // 144 characters
    CIniFile(kInFile).WriteString("Per", "BOB", storedIn); // entries match in any letter case
    Open(64);
    EXPECT_EQ(Options("input", 6), "110000");
    EXPECT_EQ(Options("output", 3), "000") << "no entry: every channel allowed";
    for (int k = 65; k <= 144; ++k) {
        ASSERT_FALSE(ui::IsEnabled(Option("input", k))) << k;
        ASSERT_FALSE(ui::IsSelected(Option("output", k))) << k;
    }

    Click("input1");  // free channel 1
    Click("input64"); // withhold channel 64
    Click("output2");
    rec->boxes.clear();
    Click("sure_switch");
    ASSERT_EQ(rec->BoxTexts(), QStringList{"保存成功！"});
    EXPECT_EQ(rec->boxes[0].caption, "提示");
    EXPECT_EQ(rec->boxes[0].owner, window);
    EXPECT_EQ(Stored(kInFile), "1011" + QString(59, u'1') + "0" + QString(80, u'x'));
    EXPECT_EQ(Stored(kOutFile), "10" + QString(62, u'1'));
    EXPECT_TRUE(ReadFile(kInFile).startsWith("[Per]\nBOB=")) << "the entry keeps its spelling";
}

// Whole sides and pages at once; nothing is written before Save, and the
// files keep their format (characters past the matrix size included).
TEST_F(PermitSetTest, WholeSidesAndPagesAtOnce) {
    const QString tail = QString(44, u'x');
    CIniFile(kInFile).WriteString("Per", "bob", QString(100, u'0') + tail);
    CIniFile(kOutFile).WriteString("Per", "bob", QString(100, u'1') + tail);
    Open(100);
    struct Case {
        const char* what;
        QStringList clicks;
        QString inputs, outputs; // the 100 channels afterwards, "1" withheld
    } cases[] = {
        {"all inputs allowed", {"allow_all_in"}, QString(100, u'0'), QString(100, u'0')},
        {"all outputs withheld", {"withhold_all_out"}, QString(100, u'0'), QString(100, u'1')},
        {"input page 2 withheld",
         {"next_input_page", "withhold_page_in"},
         QString(32, u'0') + QString(32, u'1') + QString(36, u'0'),
         QString(100, u'1')},
        // The last page holds channels 97 to 100 only.
        {"output page 4 allowed",
         {"next_output_page", "next_output_page", "next_output_page", "allow_page_out"},
         QString(32, u'0') + QString(32, u'1') + QString(36, u'0'),
         QString(96, u'1') + QString(4, u'0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& name : c.clicks)
            Click(name);
        EXPECT_EQ(Options("input", 100), c.inputs);
        EXPECT_EQ(Options("output", 100), c.outputs);
        EXPECT_EQ(Stored(kInFile), QString(100, u'0') + tail) << "written before Save";
    }
    EXPECT_EQ(Options("input", 128).mid(100), QString(28, u'-')) << "channels past the matrix stay off";
    Click("sure_switch");
    EXPECT_EQ(Stored(kInFile), QString(32, u'1') + QString(32, u'0') + QString(36, u'1') + tail);
    EXPECT_EQ(Stored(kOutFile), QString(96, u'0') + QString(4, u'1') + tail);
}

TEST_F(PermitSetTest, ShortValuesAndTheSmallestMatrix) {
    CIniFile(kInFile).WriteString("Per", "bob", "0");
    CIniFile(kOutFile).WriteString("Per", "bob", "");
    Open(8);
    EXPECT_EQ(Options("input", 8), "10000000");
    Click("sure_switch");
    EXPECT_EQ(Stored(kInFile), "01111111");
    EXPECT_EQ(Stored(kOutFile), "11111111");
}

// A window opened without a matrix size disables every option and saves
// the values as they are, without running past its options.
TEST_F(PermitSetTest, MatrixSizeZeroSavesTheValuesUnchanged) {
    CIniFile(kInFile).WriteString("Per", "bob", "0101");
    Open(0);
    EXPECT_EQ(Options("input", 144), QString(144, u'-'));
    Click("sure_switch");
    EXPECT_EQ(rec->BoxTexts(), QStringList{"保存成功！"});
    EXPECT_EQ(Stored(kInFile), "0101");
    EXPECT_EQ(Stored(kOutFile), "");
}

TEST_F(PermitSetTest, CancelShowsTheStoredValuesAgainOnTheSamePage) {
    CIniFile(kInFile).WriteString("Per", "bob", "01");
    Open(64);
    Click("next_input_page");
    Click("input1");
    Click("input2");
    Click("output40");
    EXPECT_EQ(Options("input", 2), "01");
    Click("cancel_switch");
    EXPECT_EQ(Options("input", 2), "10");
    EXPECT_FALSE(ui::IsSelected(Option("output", 40)));
    EXPECT_EQ(window->InputPage(), 1);
    EXPECT_EQ(ui::TabCurSel(window->FindControl("switch_input")), 1);
    EXPECT_EQ(Stored(kInFile), "01");
}

TEST_F(PermitSetTest, FailedSaveIsReportedNotConfirmed) {
    CIniFile(kOutFile).WriteString("Per", "bob", "1");
    ASSERT_TRUE(QDir().mkdir(Path(kInFile)));
    Open(8);
    Click("sure_switch");
    EXPECT_EQ(rec->BoxTexts(), QStringList{"保存失败，无法写入配置文件！"});
    EXPECT_EQ(Stored(kOutFile), "1");
}

TEST_F(PermitSetTest, CloseKeyOnlyHidesButTheSystemCloseEndsTheProgram) {
    Open(8);
    // Drawn whole from its layout: a system border would add a second title bar.
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    window->ShowWindow(true);
    Click("close_keybord");
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(rec->quitCodes.empty());

    window->ShowWindow(true);
    QCloseEvent e;
    QSpontaneKeyEvent::setSpontaneous(&e); // as the window manager sends it
    qApp->notify(window, &e);
    EXPECT_EQ(rec->quitCodes, std::vector<int>{0});
}

// Paging by buttons and typed page numbers, on both sides.
TEST_F(PermitSetTest, PagingTable) {
    struct Step {
        const char* typed; // text of the page field, or null to leave it
        const char* button;
        const char* message; // empty: none
        int page;            // page index after the step
    };
    struct Case {
        int size;
        const char* side; // "input" or "output"
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {144,
         "input",
         {{nullptr, "last_input_page", "", 0}, // disabled on the first page
          {nullptr, "next_input_page", "", 1},
          {nullptr, "next_input_page", "", 2},
          {nullptr, "next_input_page", "", 3},
          {nullptr, "next_input_page", "", 4},
          {nullptr, "next_input_page", "", 4}, // disabled on the last page
          {"2", "go_input_page", "", 1},
          {"6", "go_input_page", "跳转页面不在正常范围！", 1},
          {"0", "go_input_page", "跳转页面不在正常范围！", 1},
          {"99999999999", "go_input_page", "跳转页面不在正常范围！", 1},
          {"", "go_input_page", "输入页面不能为空！", 1},
          {"5", "go_input_page", "", 4},
          {nullptr, "last_input_page", "", 3}}},
        {96,
         "output",
         {{"3", "go_output_page", "", 2},
          {nullptr, "next_output_page", "", 2},
          {"4", "go_output_page", "跳转页面不在正常范围！", 2},
          {nullptr, "last_output_page", "", 1}}},
        {32,
         "input",
         {{nullptr, "next_input_page", "", 0},
          {nullptr, "last_input_page", "", 0},
          {"1", "go_input_page", "已经到了最后一页！", 0},
          {"", "go_input_page", "输入页面不能为空！", 0}}},
        {8,
         "output",
         {{nullptr, "next_output_page", "", 0},
          {"9", "go_output_page", "已经到了最后一页！", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        Open(c.size);
        const bool input = std::string(c.side) == "input";
        QWidget* tabs = window->FindControl(input ? "switch_input" : "switch_output");
        QWidget* field = window->FindControl(input ? "go_in_page" : "go_out_page");
        for (const Step& s : c.steps) {
            SCOPED_TRACE(std::string(s.button) + " " + (s.typed ? s.typed : "-"));
            rec->boxes.clear();
            if (s.typed)
                ui::SetText(field, QString::fromLatin1(s.typed));
            Click(s.button);
            const QStringList expected =
                *s.message ? QStringList{QString::fromUtf8(s.message)} : QStringList{};
            EXPECT_EQ(rec->BoxTexts(), expected);
            EXPECT_EQ(input ? window->InputPage() : window->OutputPage(), s.page);
            EXPECT_EQ(ui::TabCurSel(tabs), s.page);
            EXPECT_EQ(input ? window->OutputPage() : window->InputPage(), 0) << "the other side stays";
            // The field shows the page in view; the buttons that lead nowhere are disabled.
            EXPECT_EQ(ui::GetText(field), QString::number(s.page + 1));
            EXPECT_EQ(ui::IsEnabled(window->FindControl(input ? "last_input_page" : "last_output_page")), s.page > 0);
            EXPECT_EQ(ui::IsEnabled(window->FindControl(input ? "next_input_page" : "next_output_page")),
                      s.page < paging::LastPageIndex(c.size));
        }
    }
}

} // namespace
