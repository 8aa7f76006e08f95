// The link's state on the main window's front panel and title bar.
#include <gtest/gtest.h>

#include <QLabel>

#include "linkmessages.h"
#include "linkstateview.h"
#include "skinwindow.h"
#include "testdir.h"

namespace {

class CPanelWindow : public CSkinWindow {
protected:
    void Notify(const QString&, QWidget*) override {}
};

class LinkStateViewTest : public TempDirTest {};

TEST_F(LinkStateViewTest, LampAndCaptionOfTheMainLayoutFollowTheState) {
    CPanelWindow wnd;
    ASSERT_TRUE(wnd.Create(QStringLiteral("main_ui/main_ui_8.xml")));
    QWidget* lamp = wnd.FindControl(QStringLiteral("link_lamp"));
    auto* caption = qobject_cast<QLabel*>(wnd.FindControl(QStringLiteral("link_state")));
    ASSERT_NE(lamp, nullptr);
    ASSERT_NE(caption, nullptr);
    struct Case {
        LinkState state;
        const char* lampState;
        QString tooltip;
        QString text;
    };
    const QDateTime answered(QDate(2026, 12, 15), QTime(15, 42, 7));
    const Case cases[] = {
        {{LinkStatus::Answered, {}},
         "up",
         QStringLiteral("矩阵已应答 — 最后应答：2026-12-15 15:42:07"),
         QStringLiteral("矩阵已应答")},
        {{LinkStatus::Connected, {}},
         "open",
         QStringLiteral("已连接，矩阵未应答 — 最后应答："
                        "2026-12-15 15:42:07"),
         QStringLiteral("已连接，矩阵未应答")},
        {{LinkStatus::Connecting, {}},
         "connecting",
         QStringLiteral("正在连接… — 最后应答：2026-12-15 15:42:07"),
         QStringLiteral("正在连接…")},
        {{LinkStatus::Down, linkmsg::kReasonRefused},
         "down",
         QStringLiteral("连接被拒绝 — 最后应答：2026-12-15 15:42:07"),
         QStringLiteral("未连接：连接被拒绝")},
    };
    QString previousSheet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lampState);
        ApplyLinkState(lamp, caption, c.state, 0, answered);
        EXPECT_EQ(lamp->property("linkState").toString(), c.lampState);
        EXPECT_EQ(lamp->toolTip(), c.tooltip);
        EXPECT_EQ(caption->property("linkText").toString(), c.text);
        EXPECT_EQ(caption->toolTip(), c.text);
        EXPECT_TRUE(c.text.startsWith(caption->text().chopped(caption->text().endsWith(QChar(0x2026)) ? 1 : 0)))
            << "the pill shows the words or their beginning";
        // The states without a reason are short enough to be read whole.
        if (c.state.reason.isEmpty())
            EXPECT_EQ(caption->text(), c.text) << "cut off";
        EXPECT_LE(caption->sizeHint().width(), kLinkCaptionMaxWidth);
        EXPECT_NE(lamp->styleSheet(), previousSheet) << "each state has its own colour";
        previousSheet = lamp->styleSheet();
    }
}

TEST(LinkStateViewWindowTest, LampTooltipCountsMalformedLinesOnlyWhenThereAreAny) {
    QLabel lamp;
    const LinkState down{LinkStatus::Down, linkmsg::kReasonRefused};
    ApplyLinkState(&lamp, nullptr, down, 0);
    EXPECT_EQ(lamp.toolTip(), QStringLiteral("连接被拒绝"));
    ApplyLinkState(&lamp, nullptr, down, 3);
    EXPECT_EQ(lamp.toolTip(), QStringLiteral("连接被拒绝 — 格式错误的状态行：3"));
    ApplyLinkState(&lamp, nullptr, {LinkStatus::Answered, {}}, 12);
    EXPECT_EQ(lamp.toolTip(), QStringLiteral("矩阵已应答 — 格式错误的状态行：12"));
}

TEST(LinkStateViewWindowTest, WindowCaptionKeepsItsTitle) {
    QWidget window;
    window.setWindowTitle(QStringLiteral("XBAR DESK"));
    ApplyLinkState(nullptr, &window, {LinkStatus::Connecting, {}});
    ApplyLinkState(nullptr, &window, {LinkStatus::Answered, {}});
    EXPECT_EQ(window.windowTitle(), QStringLiteral("XBAR DESK — 矩阵已应答"));
    ApplyLinkState(nullptr, nullptr, {}); // nothing to show on: nothing happens
}

} // namespace
