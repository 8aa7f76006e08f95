// The shared window frame: hit rules, dragging and sizing without a window
// manager, maximising, rounded corners and what a system close does.
#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

#include "cskinframe.h"
#include "framestyle.h"
#include "recorders.h"
#include "skinwindow.h"
#include "testdir.h"

namespace {

using frame::ControlKind;
using frame::HitCode;

// Exercises the frame at two levels. The FrameRules tests pass fixed numbers to the functions for
// hit codes and geometry and need no window. The FrameWindowTest cases load layouts into a
// CProbeWindow and drive it with synthetic mouse and close events. They call Open first, because
// the helpers for dragging, closing and finding a caption point work on m_window. Clicks end up in
// the probe's list and quit requests in the recorder, where the cases compare them.
struct HitCase {
    const char* what;
    QPoint p;
    bool maximised;
    ControlKind kind;
    unsigned interactive;
    HitCode expected;
};

TEST(FrameRules, HitTest) {
    frame::FrameMetrics m;
    m.sizeBoxLeft = m.sizeBoxTop = m.sizeBoxRight = m.sizeBoxBottom = 4;
    m.captionLeft = 10;
    m.captionRight = 10;
    m.captionBottom = 40;
    // The mask of control kinds that keep the mouse differs by window: an option in the caption
    // drags the login window but not the main one, and a list body does the reverse.
    const unsigned main = frame::MainWindowStyle().interactive;
    const unsigned login = frame::LoginWindowStyle().interactive;
    const ControlKind passive = ControlKind::Passive;
    // Borders win over controls, so a button at the top edge still sizes. The limits are exact for
    // a 400 by 300 window: x = 396 is client and 397 is the right border, while the caption ends
    // before x = 390 and y = 40.
    const HitCase cases[] = {
        {"top left corner", {1, 1}, false, passive, main, HitCode::TopLeft},
        {"top right corner", {398, 2}, false, passive, main, HitCode::TopRight},
        {"top edge", {200, 3}, false, ControlKind::Button, main, HitCode::Top},
        {"left edge", {0, 150}, false, passive, main, HitCode::Left},
        {"right edge", {397, 150}, false, ControlKind::Button, main, HitCode::Right},
        {"just inside the right edge", {396, 150}, false, passive, main, HitCode::Client},
        {"bottom edge", {200, 297}, false, passive, main, HitCode::Bottom},
        {"bottom left corner", {3, 299}, false, passive, main, HitCode::BottomLeft},
        {"bottom right corner", {399, 299}, false, passive, main, HitCode::BottomRight},
        {"maximised: no borders", {1, 1}, true, ControlKind::Button, main, HitCode::Client},
        {"maximised: caption still", {200, 1}, true, passive, main, HitCode::Caption},
        {"label in the caption", {200, 20}, false, passive, main, HitCode::Caption},
        {"button in the caption", {200, 20}, false, ControlKind::Button, main, HitCode::Client},
        {"option in the main caption", {200, 20}, false, ControlKind::Option, main, HitCode::Client},
        {"option in the login caption", {200, 20}, false, ControlKind::Option, login, HitCode::Caption},
        {"list body in the main caption", {200, 20}, false, ControlKind::List, main, HitCode::Caption},
        {"list body in the login caption", {200, 20}, false, ControlKind::List, login, HitCode::Client},
        {"scroll bar in the main caption", {200, 20}, false, ControlKind::ScrollBar, main, HitCode::Client},
        {"nothing at the point", {200, 20}, false, ControlKind::None, main, HitCode::Client},
        {"below the caption", {200, 40}, false, passive, main, HitCode::Client},
        {"left of the caption inset", {9, 20}, false, passive, main, HitCode::Client},
        {"right of the caption inset", {390, 20}, false, passive, main, HitCode::Client},
    };
    for (const HitCase& c : cases)
        EXPECT_EQ(frame::HitTest(c.p, QSize(400, 300), c.maximised, m, c.kind, c.interactive), c.expected)
            << c.what;
}

TEST(FrameRules, ResizedGeometry) {
    const QRect start(100, 100, 400, 300);
    const QSize minimum(120, 80);
    EXPECT_EQ(frame::ResizedGeometry(start, HitCode::BottomRight, {50, 30}, minimum),
              QRect(100, 100, 450, 330));
    EXPECT_EQ(frame::ResizedGeometry(start, HitCode::TopLeft, {-20, -10}, minimum), QRect(80, 90, 420, 310));
    // The edge opposite the dragged one stays put when the minimum is reached: the right side is
    // at 100 + 400 = 500, so a width of 120 puts the left at 380. The vertical 5 is ignored on a
    // side edge.
    EXPECT_EQ(frame::ResizedGeometry(start, HitCode::Left, {1000, 5}, minimum), QRect(380, 100, 120, 300));
    // Only the minimum limits the size; growing upwards may leave the screen, here to y = -900.
    EXPECT_EQ(frame::ResizedGeometry(start, HitCode::Top, {0, -1000}, minimum), QRect(100, -900, 400, 1300));
    EXPECT_EQ(frame::ResizedGeometry(start, HitCode::Bottom, {0, -1000}, minimum), QRect(100, 100, 400, 80));
    EXPECT_EQ(frame::ResizedGeometry(start, HitCode::Caption, {10, 10}, minimum), start);
    EXPECT_EQ(frame::MaximisedGeometry(QRect(0, 24, 1366, 720)), QRect(0, 24, 1366, 720));
}

class CProbeWindow : public CSkinWindow {
public:
    // The style is set before Open calls Create, so the layout is loaded into a window that
    // already has it.
    explicit CProbeWindow(const frame::FrameStyle& style) { SetFrameStyle(style); }
    QStringList clicks;

protected:
    // Records the click without handing it to the base class, so a button pressed in a test has no
    // further effect through this override.
    void Notify(const QString& type, QWidget* sender) override {
        if (type == QLatin1String("click"))
            clicks << sender->objectName();
    }
};

class FrameWindowTest : public TempDirTest {
protected:
    CProbeWindow& Open(const char* layout, const frame::FrameStyle& style) {
        // Replaces the window of an earlier call, so a reference returned before is dead after
        // this line.
        m_window = std::make_unique<CProbeWindow>(style);
        // An ASSERT cannot be used in a function that returns a value; a failed load is reported
        // and the test runs on.
        EXPECT_TRUE(m_window->Create(layout));
        m_window->move(100, 100);
        m_window->ShowWindow(true);
        return *m_window;
    }
    // A point of the caption area on no control that takes the mouse.
    QPoint PassiveCaptionPoint() const {
        // Starting at y = 6 and x = 20 keeps the point clear of a 4 pixel size box, where a press
        // would size instead of drag.
        for (int y = 6; y < m_window->CaptionHeight(); y += 6)
            for (int x = 20; x < m_window->width() - 20; x += 10)
                if (CSkinFrame::KindAt(m_window.get(), {x, y}) == ControlKind::Passive)
                    return {x, y};
        ADD_FAILURE() << "no passive point in the caption";
        return {};
    }
    // A close as the window manager sends it; true when the window agreed.
    bool SystemClose() {
        // Qt creates events accepted, so the result is false only if the window ignores the close.
        QCloseEvent e;
        QSpontaneKeyEvent::setSpontaneous(&e);
        qApp->notify(m_window.get(), &e); // as QTest delivers: sendEvent would clear the mark
        return e.isAccepted();
    }
    // The points are window coordinates. After a caption drag has moved the window, the release
    // lies at another screen point than the move did, and it must not shift the window again.
    void Drag(QPoint from, QPoint by) {
        QTest::mousePress(m_window.get(), Qt::LeftButton, {}, from);
        QTest::mouseMove(m_window.get(), from + by);
        QTest::mouseRelease(m_window.get(), Qt::LeftButton, {}, from + by);
    }

    // Declared before the window so that it is destroyed after it and can still record during the
    // window's destruction.
    ScopedRecorder m_rec;
    std::unique_ptr<CProbeWindow> m_window;
};

// No window manager here (startSystemMove is refused): the frame moves and
// sizes the window itself.
TEST_F(FrameWindowTest, DragByTheCaptionAndSizeByTheEdges) {
    CProbeWindow& w = Open("main_ui/main_ui_8.xml", frame::MainWindowStyle());
    // The edge points used below lie within one or two pixels of the border and depend on this
    // width.
    ASSERT_EQ(w.SizeBox(), 4);
    const QSize size = w.size();
    Drag(PassiveCaptionPoint(), {30, 20});
    EXPECT_EQ(w.pos(), QPoint(130, 120));
    EXPECT_EQ(w.size(), size);

    Drag(QPoint(w.width() - 1, w.height() - 1), {40, 25});
    EXPECT_EQ(w.pos(), QPoint(130, 120));
    EXPECT_EQ(w.size(), size + QSize(40, 25));
    // The left edge moves from 130 to 120 and the width gains 10, making 50 in all with the 40
    // from before; the 300 downwards must not count.
    Drag(QPoint(1, w.height() / 2), {-10, 300});
    EXPECT_EQ(w.pos(), QPoint(120, 120));
    EXPECT_EQ(w.size(), size + QSize(50, 25));

    // Hovering the size box shows which way it sizes.
    // (Points whose screen position lies on the test screen: the cursor cannot leave it.)
    const std::pair<QPoint, Qt::CursorShape> hovers[] = {{{1, 300}, Qt::SizeHorCursor},
                                                         {{1, 1}, Qt::SizeFDiagCursor},
                                                         {{300, 2}, Qt::SizeVerCursor},
                                                         {{300, 300}, Qt::ArrowCursor}};
    // The last point lies inside the client area, so it also proves that the arrow comes back
    // after a sizing cursor.
    for (const auto& [at, shape] : hovers) {
        QTest::mouseMove(&w, at);
        // On a real X server the pointer's move arrives a little later.
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.cursor().shape() == shape; }, 1000))
            << at.x() << "," << at.y() << " shows " << w.cursor().shape();
    }

    // A button of the caption area clicks and does not drag.
    auto* close = w.FindControlAs<QAbstractButton>("close_main");
    ASSERT_NE(close, nullptr);
    // Were the button outside the caption, the click below would prove nothing about dragging.
    ASSERT_LT(close->mapTo(&w, QPoint()).y(), w.CaptionHeight());
    QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
    EXPECT_EQ(w.clicks, QStringList{"close_main"});
    EXPECT_EQ(w.pos(), QPoint(120, 120));
}

TEST_F(FrameWindowTest, MaximisedFillsTheWorkArea) {
    CProbeWindow& w = Open("login.xml", frame::LoginWindowStyle());
    const QRect normal = w.geometry();
    const QRect work = w.screen()->availableGeometry();
    QTest::mouseDClick(&w, Qt::LeftButton, {}, PassiveCaptionPoint());
    EXPECT_TRUE(w.Frame()->IsMaximised());
    EXPECT_EQ(w.geometry(), work);
    // No resize borders while maximised.
    EXPECT_EQ(w.Frame()->HitTestAt({0, w.height() / 2}), HitCode::Client);

    // The caption point is looked up again because the window now has another width and its
    // controls may have moved.
    QTest::mouseDClick(&w, Qt::LeftButton, {}, PassiveCaptionPoint());
    EXPECT_FALSE(w.Frame()->IsMaximised());
    EXPECT_EQ(w.geometry(), normal);
}

TEST_F(FrameWindowTest, KeyboardWindowIgnoresSystemCommands) {
    CProbeWindow& w = Open("main_ui/keyboard_control_16.xml", frame::KeyboardWindowStyle());
    const QRect at = w.geometry();
    Drag(PassiveCaptionPoint(), {30, 20});
    QTest::mouseDClick(&w, Qt::LeftButton, {}, PassiveCaptionPoint());
    EXPECT_EQ(w.geometry(), at);

    // The refusal must hold at both ends: the event comes back ignored and the window stays
    // visible.
    EXPECT_FALSE(SystemClose());
    EXPECT_TRUE(w.isVisible());
    w.showMinimized();
    // The window may be restored only after events have been processed, so the check waits up to a
    // second.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.isMinimized(); }, 1000));
    EXPECT_TRUE(m_rec->quitCodes.empty());
}

TEST_F(FrameWindowTest, SystemCloseEndsTheProgram) {
    const std::pair<const char*, frame::FrameStyle> windows[] = {
        {"login.xml", frame::LoginWindowStyle()},
        {"main_ui/main_ui_16.xml", frame::MainWindowStyle()},
        {"main_ui/main_ui_permit_16.xml", frame::PermitWindowStyle()},
    };
    for (const auto& [layout, style] : windows) {
        SCOPED_TRACE(layout);
        // The recorder lives through the whole loop; without clearing, the previous window's codes
        // would spoil the exact comparison with a single 0.
        m_rec->quitCodes.clear();
        CProbeWindow& w = Open(layout, style);
        EXPECT_EQ(w.windowFlags().testFlag(Qt::FramelessWindowHint), !style.keepSystemFrame);
        EXPECT_TRUE(SystemClose());
        EXPECT_EQ(m_rec->quitCodes, std::vector<int>{0});
        // A close by the program itself is no system command.
        m_rec->quitCodes.clear();
        // Opens a fresh window, since the first has already accepted its close. QWidget::close()
        // sends an event without the spontaneous mark, which is what separates it from
        // SystemClose().
        Open(layout, style).close();
        EXPECT_TRUE(m_rec->quitCodes.empty());
    }
}

TEST_F(FrameWindowTest, RoundedCorners) {
    CProbeWindow& w = Open("main_ui/keyboard_control_8.xml", frame::KeyboardWindowStyle());
    // With a radius of zero there would be no mask and nothing to test.
    ASSERT_GT(w.RoundCorner(), 0);
    const QRegion mask = w.mask();
    EXPECT_FALSE(mask.contains(QPoint(0, 0)));
    EXPECT_FALSE(mask.contains(QPoint(w.width() - 1, w.height() - 1)));
    EXPECT_TRUE(mask.contains(QPoint(w.width() / 2, 0)));
    EXPECT_TRUE(mask.contains(w.rect().center()));

    frame::FrameMetrics square = w.Frame()->Metrics();
    square.roundCorner = 0;
    w.Frame()->SetMetrics(square);
    // Qt returns an empty region when no mask is set, so empty means the full rectangle shows, not
    // that nothing does.
    EXPECT_TRUE(w.mask().isEmpty());
}

} // namespace
