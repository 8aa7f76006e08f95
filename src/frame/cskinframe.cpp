/*
 * Gives a window its own moving, resizing, maximising and rounded corners in place of a system
 * frame's. An event filter on the application sees mouse events before the child controls do,
 * turns position and control kind into a hit code, and either passes the event on or acts on it. A
 * press on the caption or an edge first asks the platform to move or resize; if it declines, the
 * press point, start geometry and hit code are kept, and the following mouse moves work from them
 * until the release.
 */
#include "cskinframe.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QRegion>
#include <QScreen>
#include <QScrollBar>
#include <QTextEdit>
#include <QWidget>
#include <QWindow>

using frame::ControlKind;
using frame::HitCode;

namespace {

// A corner sets two edges, so TopLeft gives left and top. The four flags hold values only when
// ResizeEdges returns true, and otherwise the result is empty.
Qt::Edges EdgesOf(HitCode code) {
    bool left, top, right, bottom;
    Qt::Edges edges;
    if (frame::ResizeEdges(code, left, top, right, bottom)) {
        if (left)
            edges |= Qt::LeftEdge;
        if (top)
            edges |= Qt::TopEdge;
        if (right)
            edges |= Qt::RightEdge;
        if (bottom)
            edges |= Qt::BottomEdge;
    }
    return edges;
}

// The kind of the control a press on `w` reaches. Passive widgets hand their
// presses on to their parent (a label on a button clicks the button), so the
// nearest ancestor that takes the mouse decides.
ControlKind KindOf(const QWidget* w, QPoint windowPos, const QWidget* window) {
    // The order of the tests matters little, but the climb must end at the window: reaching it
    // means no control on the way takes the press.
    for (; w && w != window; w = w->parentWidget()) {
        if (auto* b = qobject_cast<const QAbstractButton*>(w))
            return b->isCheckable() ? ControlKind::Option : ControlKind::Button;
        if (qobject_cast<const QComboBox*>(w))
            return ControlKind::Combo;
        if (qobject_cast<const QScrollBar*>(w) || qobject_cast<const QAbstractSlider*>(w))
            return ControlKind::ScrollBar;
        if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
            qobject_cast<const QTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w))
            return ControlKind::RichEdit;
        if (qobject_cast<const QHeaderView*>(w))
            return ControlKind::ListHeader;
        if (auto* view = qobject_cast<const QAbstractItemView*>(w)) {
            // indexAt() expects viewport coordinates, which a header or frame shifts against those
            // of the view.
            const QPoint p = view->viewport()->mapFrom(window, windowPos);
            return view->indexAt(p).isValid() ? ControlKind::ListRow : ControlKind::List;
        }
    }
    return ControlKind::Passive;
}

} // namespace

CSkinFrame::CSkinFrame(QWidget* window) : QObject(window), m_pWindow(window) {
    // Presses on child controls must be seen before the controls take them:
    // the resize borders win over a button lying under them.
    qApp->installEventFilter(this);
}

CSkinFrame::~CSkinFrame() = default;

void CSkinFrame::SetStyle(const frame::FrameStyle& style) {
    m_style = style;
    ApplyWindowFlags();
}

void CSkinFrame::ApplyWindowFlags() {
    const bool frameless = !m_style.keepSystemFrame;
    // Changing the flag hides the window, so nothing is done when it already matches.
    if (m_pWindow->windowFlags().testFlag(Qt::FramelessWindowHint) == frameless)
        return;
    // Must be read before setWindowFlag(), which hides the window; afterwards it would always look
    // hidden and stay so.
    const bool visible = m_pWindow->isVisible();
    m_pWindow->setWindowFlag(Qt::FramelessWindowHint, frameless);
    if (visible)
        m_pWindow->show();
}

void CSkinFrame::SetMetrics(const frame::FrameMetrics& metrics) {
    m_metrics = metrics;
    ApplyRoundCorner();
}

frame::FrameMetrics CSkinFrame::MetricsFromLayout(const QWidget* root) {
    frame::FrameMetrics m;
    if (!root)
        return m;
    // A property that is not set reads as 0 and a negative one is raised to 0. The single sizeBox
    // value serves all four sides.
    const int sizeBox = qMax(0, root->property("sizeBox").toInt());
    m.sizeBoxLeft = m.sizeBoxTop = m.sizeBoxRight = m.sizeBoxBottom = sizeBox;
    m.captionBottom = qMax(0, root->property("captionHeight").toInt());
    m.roundCorner = qMax(0, root->property("roundCorner").toInt());
    return m;
}

ControlKind CSkinFrame::KindAt(const QWidget* window, QPoint pos) {
    if (!window->rect().contains(pos))
        return ControlKind::None;
    // childAt() returns null over bare window background, which counts as passive, like a label.
    const QWidget* child = window->childAt(pos);
    return child ? KindOf(child, pos, window) : ControlKind::Passive;
}

HitCode CSkinFrame::HitTestAt(QPoint pos) const {
    return HitTestAt(pos, KindAt(m_pWindow, pos));
}

HitCode CSkinFrame::HitTestAt(QPoint pos, ControlKind kind) const {
    return frame::HitTest(pos, m_pWindow->size(), IsMaximised(), m_metrics, kind, m_style.interactive);
}

// Two states count: the geometry set by Maximise and the platform's own maximised state, which can
// come about without it.
bool CSkinFrame::IsMaximised() const {
    return m_bMaximised || m_pWindow->isMaximized();
}

void CSkinFrame::Maximise() {
    // A second call would save the maximised geometry as the one to restore.
    if (m_bMaximised)
        return;
    // The window's centre picks the screen, so a window across two screens fills the one its
    // middle lies on. The centre may also lie off every screen, hence the fallbacks.
    QScreen* screen = QGuiApplication::screenAt(m_pWindow->geometry().center());
    if (!screen)
        screen = m_pWindow->screen() ? m_pWindow->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The window's own geometry rather than the platform's maximised state:
    // it works the same with or without a window manager.
    m_rcRestore = m_pWindow->geometry();
    m_bMaximised = true;
    m_pWindow->setGeometry(frame::MaximisedGeometry(screen->availableGeometry()));
}

void CSkinFrame::Restore() {
    if (m_pWindow->isMaximized())
        m_pWindow->showNormal();
    // A window maximised by the platform alone is done after showNormal(); m_rcRestore was not
    // saved for that case.
    if (!m_bMaximised)
        return;
    m_bMaximised = false;
    m_pWindow->setGeometry(m_rcRestore);
}

void CSkinFrame::ApplyRoundCorner() {
    if (m_pWindow->isMinimized())
        return;
    if (m_metrics.roundCorner <= 0) {
        if (!m_pWindow->mask().isEmpty())
            m_pWindow->clearMask();
        return;
    }
    // roundCorner is the full width of the corner ellipse: 10 gives a radius of 5.
    const qreal radius = m_metrics.roundCorner / 2.0;
    QPainterPath path;
    path.addRoundedRect(QRectF(m_pWindow->rect()), radius, radius);
    // The mask is cut for the current size, so it has to be rebuilt on each resize, which
    // eventFilter sees to.
    m_pWindow->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

bool CSkinFrame::OnPress(QMouseEvent* e, const QWidget* target) {
    if (e->button() != Qt::LeftButton || m_style.ignoreSystemCommands || !m_pWindow->isVisible())
        return false;
    const QPoint global = e->globalPosition().toPoint();
    // The event's own position is relative to the widget that got the press; going through global
    // coordinates gives the window position.
    const QPoint pos = m_pWindow->mapFromGlobal(global);
    // The control that receives the press is the one under the cursor.
    const HitCode code = HitTestAt(pos, KindOf(target, pos, m_pWindow));
    // False lets the press carry on to the control under the cursor.
    if (code == HitCode::Client)
        return false;
    QWindow* handle = m_pWindow->windowHandle();
    if (code == HitCode::Caption) {
        // A maximised window does not move, but its caption press is still consumed.
        if (IsMaximised())
            return true;
        // Once the platform has taken over, m_drag stays None, so OnMove leaves the window alone.
        if (handle && handle->startSystemMove())
            return true;
        m_drag = Drag::Move;
    } else {
        if (handle && handle->startSystemResize(EdgesOf(code)))
            return true;
        m_drag = Drag::Resize;
    }
    // No window manager to do it: follow the mouse ourselves.
    m_dragCode = code;
    m_ptPressGlobal = global;
    // Later moves are measured from this geometry and not from the last step, so rounding or a
    // clamped size does not add up.
    m_rcDragStart = m_pWindow->geometry();
    return true;
}

Qt::CursorShape CSkinFrame::EdgeCursor(QPoint pos) const {
    // The kind is fixed as Passive because the resize borders win over a control lying on them.
    switch (HitTestAt(pos, ControlKind::Passive)) {
    case HitCode::Left:
    case HitCode::Right:
        return Qt::SizeHorCursor;
    case HitCode::Top:
    case HitCode::Bottom:
        return Qt::SizeVerCursor;
    case HitCode::TopLeft:
    case HitCode::BottomRight:
        return Qt::SizeFDiagCursor;
    case HitCode::TopRight:
    case HitCode::BottomLeft:
        return Qt::SizeBDiagCursor;
    default:
        return Qt::ArrowCursor;
    }
}

void CSkinFrame::ShowEdgeCursor(QPoint pos) {
    // The size box is invisible: the cursor shows where it is.
    const Qt::CursorShape shape = m_style.ignoreSystemCommands ? Qt::ArrowCursor : EdgeCursor(pos);
    // Mouse moves come in quick succession; the cursor is touched only when its shape changes.
    if (shape == m_nEdgeCursor)
        return;
    m_nEdgeCursor = shape;
    if (shape == Qt::ArrowCursor)
        m_pWindow->unsetCursor();
    else
        m_pWindow->setCursor(shape);
}

bool CSkinFrame::OnMove(QMouseEvent* e) {
    if (m_drag == Drag::None) {
        if (e->buttons() == Qt::NoButton && m_pWindow->isVisible())
            ShowEdgeCursor(m_pWindow->mapFromGlobal(e->globalPosition().toPoint()));
        return false;
    }
    // The release may have gone elsewhere, so a move without the left button also ends the drag.
    if (!(e->buttons() & Qt::LeftButton)) {
        m_drag = Drag::None;
        return false;
    }
    const QPoint delta = e->globalPosition().toPoint() - m_ptPressGlobal;
    if (m_drag == Drag::Move) {
        // Pressed at (100, 100) and now at (130, 90), the delta is (30, -10): a window that
        // started at (50, 50) goes to (80, 40).
        m_pWindow->move(m_rcDragStart.topLeft() + delta);
    } else {
        // Whatever minimum the window sets, at least one pixel must remain between the size boxes.
        const QSize minimum =
            m_pWindow->minimumSize().expandedTo(QSize(m_metrics.sizeBoxLeft + m_metrics.sizeBoxRight + 1,
                                                      m_metrics.sizeBoxTop + m_metrics.sizeBoxBottom + 1));
        m_pWindow->setGeometry(frame::ResizedGeometry(m_rcDragStart, m_dragCode, delta, minimum));
    }
    return true;
}

bool CSkinFrame::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        auto* w = qobject_cast<QWidget*>(watched);
        // The application filter sees events for all objects, so native window objects, other
        // windows and popups are let through here.
        if (!w || w->window() != m_pWindow)
            return false;
        auto* e = static_cast<QMouseEvent*>(event);
        if (event->type() == QEvent::MouseButtonPress)
            return OnPress(e, w);
        if (event->type() == QEvent::MouseMove)
            return OnMove(e);
        if (event->type() == QEvent::MouseButtonRelease) {
            // The press that began the drag was consumed, so its release is too; otherwise a
            // control would get a release without a press.
            const bool dragging = m_drag != Drag::None;
            m_drag = Drag::None;
            return dragging;
        }
        // A double click on the caption maximises or restores, as a system caption does.
        const QPoint pos = m_pWindow->mapFromGlobal(e->globalPosition().toPoint());
        if (e->button() != Qt::LeftButton || m_style.ignoreSystemCommands || !m_pWindow->isVisible() ||
            HitTestAt(pos, KindOf(w, pos, m_pWindow)) != HitCode::Caption)
            return false;
        IsMaximised() ? Restore() : Maximise();
        return true;
    }
    case QEvent::Resize:
        if (watched == m_pWindow)
            ApplyRoundCorner();
        return false;
    case QEvent::Close:
        // Only the platform's close arrives spontaneously; close() of the
        // program does not.
        if (watched != m_pWindow || !event->spontaneous())
            return false;
        // Returning true keeps the event from the window, which could accept it again; being
        // ignored, it leaves the window open.
        if (m_style.ignoreSystemCommands) {
            event->ignore();
            return true;
        }
        // Closing one of the windows through the system ends the program.
        emit systemCloseRequested();
        // The close still goes on to the window's own handler after the signal.
        return false;
    case QEvent::WindowStateChange:
        // The reset is queued so that the current state change finishes first, and is dropped if
        // the window is destroyed before then. It causes another state change, but with none of
        // the three flags set, so this does not repeat.
        if (watched == m_pWindow && m_style.ignoreSystemCommands &&
            (m_pWindow->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
            QMetaObject::invokeMethod(
                m_pWindow, [w = m_pWindow] { w->setWindowState(Qt::WindowNoState); }, Qt::QueuedConnection);
        return false;
    default:
        return false;
    }
}
