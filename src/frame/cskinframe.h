#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <functional>

#include "framestyle.h"

class QMouseEvent;
class QWidget;

// The frame of a window without the platform's caption: drag by the
// non-interactive controls of the caption area, resize by the size box,
// rounded corners, maximising to the work area, and what a close by the
// system means. Where the platform cannot move or size the window itself (no
// window manager), the frame does it from the mouse events.
class CSkinFrame : public QObject {
    Q_OBJECT
public:
    explicit CSkinFrame(QWidget* window);
    ~CSkinFrame() override;

    // Call before the window is first shown: it may change the window flags.
    void SetStyle(const frame::FrameStyle& style);
    const frame::FrameStyle& Style() const { return m_style; }
    void SetMetrics(const frame::FrameMetrics& metrics);
    const frame::FrameMetrics& Metrics() const { return m_metrics; }
    // The layout root's dynamic properties "sizeBox" (all four edges),
    // "captionHeight" (full width from the top) and "roundCorner".
    static frame::FrameMetrics MetricsFromLayout(const QWidget* root);

    // What a press at `pos` (window coordinates) does.
    frame::HitCode HitTestAt(QPoint pos) const;
    // The kind of control at `pos` of `window`.
    static frame::ControlKind KindAt(const QWidget* window, QPoint pos);

    bool IsMaximised() const;
    void Maximise();
    void Restore();

signals:
    // The platform asked the window to close (its close command or key).
    void systemCloseRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool OnPress(QMouseEvent* e, const QWidget* target);
    frame::HitCode HitTestAt(QPoint pos, frame::ControlKind kind) const;
    bool OnMove(QMouseEvent* e);
    Qt::CursorShape EdgeCursor(QPoint pos) const;
    void ShowEdgeCursor(QPoint pos);
    void ApplyRoundCorner();
    void ApplyWindowFlags();

    enum class Drag { None, Move, Resize };

    QWidget* m_pWindow;
    frame::FrameStyle m_style;
    frame::FrameMetrics m_metrics;
    Drag m_drag = Drag::None;
    frame::HitCode m_dragCode = frame::HitCode::Client;
    QPoint m_ptPressGlobal;
    QRect m_rcDragStart;
    bool m_bMaximised = false;
    QRect m_rcRestore;
    Qt::CursorShape m_nEdgeCursor = Qt::ArrowCursor; // the shape this frame set, arrow for none
};
