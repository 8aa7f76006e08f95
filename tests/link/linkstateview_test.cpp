// The link's state on the main window's front panel and title bar.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QSet>
#include <algorithm>
#include <cstdlib>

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
    QSet<QRgb> centres;
    int pillWidth = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lampState);
        ApplyLinkState(lamp, caption, c.state, 0, answered);
        EXPECT_EQ(lamp->property("linkState").toString(), c.lampState);
        EXPECT_EQ(lamp->toolTip(), c.tooltip);
        EXPECT_EQ(caption->property("linkText").toString(), c.text);
        EXPECT_EQ(caption->toolTip(), c.text);
        EXPECT_TRUE(
            c.text.startsWith(caption->text().chopped(caption->text().endsWith(QChar(0x2026)) ? 1 : 0)))
            << "the pill shows the words or their beginning";
        // The states without a reason are short enough to be read whole.
        if (c.state.reason.isEmpty()) {
            EXPECT_EQ(caption->text(), c.text) << "cut off";
        }
        EXPECT_LE(caption->sizeHint().width(), kLinkCaptionMaxWidth);
        const QColor centre = lamp->grab().toImage().pixelColor(lamp->width() / 2, lamp->height() / 2);
        EXPECT_FALSE(centres.contains(centre.rgb())) << "each state has its own colour";
        centres << centre.rgb();
        // The pill keeps its width whatever it says: the window's width does not follow the state.
        if (pillWidth < 0)
            pillWidth = caption->width();
        EXPECT_EQ(caption->width(), pillWidth);
        EXPECT_EQ(caption->minimumWidth(), pillWidth);
        EXPECT_EQ(caption->maximumWidth(), pillWidth);
    }
}

// Two pictures of the same size compared: how many pixels differ outside the
// squares of side `corner` at their four corners, and by how much at most
// inside them (where the rounding is smoothed).
struct Difference {
    int outsideCorners = 0;
    int mostInCorners = 0;
};
Difference Compare(const QImage& a, const QImage& b, int corner) {
    Difference d;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int by = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                     std::abs(qBlue(p) - qBlue(q))});
            const bool inCorner =
                (x < corner || x >= a.width() - corner) && (y < corner || y >= a.height() - corner);
            if (inCorner)
                d.mostInCorners = std::max(d.mostInCorners, by);
            else
                d.outsideCorners += by > 0;
        }
    return d;
}

// The lamp and the pill look as the skin's style sheet drew them in each state,
// in both skins: drawn here as the sheet did, beside the real ones.
TEST_F(LinkStateViewTest, LampAndPillLookAsTheStyleSheetsDrewThem) {
    // The looks of the states as style sheets, before they were painted.
    const struct {
        LinkState state;
        const char* lamp;
        const char* pill;
    } looks[] = {
        {{LinkStatus::Answered, {}},
         "#b8ffd2, stop:0.5 #3ee07a, stop:1 #1f7a44",
         "background: #12301f; color: #8ff0b4; border-color: #1f7a44;"},
        {{LinkStatus::Connected, {}},
         "#c4e4ff, stop:0.5 #3f9be6, stop:1 #1d4f80",
         "background: #16263a; color: #8fc3ff; border-color: #1d4f80;"},
        {{LinkStatus::Connecting, {}},
         "#ffeab0, stop:0.5 #f2b431, stop:1 #8a5a10",
         "background: #33270c; color: #ffd27a; border-color: #8a5a10;"},
        {{LinkStatus::Down, linkmsg::kReasonRefused},
         "#ffc4c4, stop:0.5 #e6453f, stop:1 #7a1f1f",
         "background: #3a1618; color: #ffaaa6; border-color: #7a1f1f;"},
    };
    for (const char* skin : {XBAR_SKIN_DIR, XBAR_RUNTIME_DIR}) {
        SCOPED_TRACE(skin);
        QFile sheetFile(QString::fromUtf8(skin) + QStringLiteral("/style.qss"));
        ASSERT_TRUE(sheetFile.open(QIODevice::ReadOnly));
        const QString sheet = QString::fromUtf8(sheetFile.readAll());
        CPanelWindow wnd;
        wnd.setStyleSheet(sheet);
        ASSERT_TRUE(wnd.Create(QStringLiteral("main_ui/main_ui_8.xml")));
        QWidget* lamp = wnd.FindControl(QStringLiteral("link_lamp"));
        auto* pill = qobject_cast<QLabel*>(wnd.FindControl(QStringLiteral("link_state")));
        ASSERT_TRUE(lamp && pill);
        // Given its first state before it is styled, as the window does.
        ApplyLinkState(lamp, pill, looks[0].state);
        wnd.show();
        // As wide as the skin makes a pill holding the longest words of a state.
        {
            QWidget holder;
            holder.setStyleSheet(sheet);
            QLabel longest(LinkStateText({LinkStatus::Connected, {}}), &holder);
            longest.setProperty("role", "chip");
            longest.ensurePolished();
            EXPECT_EQ(pill->width(), longest.sizeHint().width());
        }
        for (const auto& look : looks) {
            SCOPED_TRACE(LinkStateText(look.state).toStdString());
            ApplyLinkState(lamp, pill, look.state);
            // The same widgets as the sheet drew them, on the same background.
            QWidget holder;
            holder.setStyleSheet(sheet +
                                 QStringLiteral("QLabel[role=\"chip\"]#old_pill {%1}").arg(look.pill));
            holder.setAttribute(Qt::WA_DontShowOnScreen);
            QLabel oldLamp(&holder), oldPill(pill->text(), &holder);
            oldLamp.setProperty("role", "pled");
            oldLamp.setStyleSheet(
                QStringLiteral("background: qradialgradient(cx:0.5, cy:0.5, radius:0.6, fx:0.4, "
                               "fy:0.4, stop:0 %1); border-radius: 5px;")
                    .arg(QLatin1String(look.lamp)));
            oldLamp.setFixedSize(lamp->size());
            oldPill.setObjectName(QStringLiteral("old_pill"));
            oldPill.setProperty("role", "chip");
            oldPill.setAlignment(Qt::AlignCenter);
            oldPill.setFixedSize(pill->size());
            holder.show();
            // The lamp is drawn as the sheet drew it. The pill's fill, border and
            // words too; only the smoothing of its rounded corners differs, by a
            // shade no one sees.
            const struct {
                QWidget* now;
                QWidget* before;
                int corner, cornerShades;
            } pairs[] = {{lamp, &oldLamp, 0, 0}, {pill, &oldPill, 11, 48}};
            for (const auto& p : pairs) {
                SCOPED_TRACE(p.now->objectName().toStdString());
                // Both over the same plain background, so that only the widget is compared.
                QImage a(p.now->size(), QImage::Format_RGB32), b(p.now->size(), QImage::Format_RGB32);
                a.fill(Qt::black);
                b.fill(Qt::black);
                p.now->render(&a, {}, {}, QWidget::DrawChildren);
                p.before->render(&b, {}, {}, QWidget::DrawChildren);
                const Difference d = Compare(a, b, p.corner);
                EXPECT_EQ(d.outsideCorners, 0);
                EXPECT_LE(d.mostInCorners, p.cornerShades);
            }
        }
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
