/*
 * Works out, from plain numbers and without keeping state, what a press on a window does and how a
 * resize changes its rectangle. The style functions supply a bit set of control kinds, and HitTest
 * checks the kind under the cursor against such a set to choose between dragging and leaving the
 * press to the control. A resizing HitCode can then go to ResizedGeometry, which has ResizeEdges
 * split it into moving edges.
 */
#include "framestyle.h"

namespace frame {

namespace {

// The kinds are separate bits, so OR builds a set and AND tests membership: Button and Combo give
// 2 | 8 = 10.
constexpr unsigned Kinds(std::initializer_list<ControlKind> kinds) {
    unsigned set = 0;
    for (ControlKind k : kinds)
        set |= static_cast<unsigned>(k);
    return set;
}

constexpr unsigned kLoginInteractive =
    Kinds({ControlKind::Button, ControlKind::Combo, ControlKind::RichEdit, ControlKind::List});
constexpr unsigned kWindowInteractive =
    Kinds({ControlKind::Button, ControlKind::Combo, ControlKind::RichEdit, ControlKind::Option,
           ControlKind::ListRow, ControlKind::ListHeader, ControlKind::ScrollBar});

} // namespace

FrameStyle LoginWindowStyle() {
    return {kLoginInteractive, false, false};
}
FrameStyle MainWindowStyle() {
    return {kWindowInteractive, false, false};
}
// Drawn whole from its layout like the others: under a window manager the
// system's frame added a second title bar over the layout's own.
FrameStyle PermitWindowStyle() {
    return {kWindowInteractive, false, false};
}
FrameStyle KeyboardWindowStyle() {
    return {kWindowInteractive, false, true};
}

HitCode HitTest(QPoint p, QSize size, bool maximised, const FrameMetrics& m, ControlKind kindAt,
                unsigned interactive) {
    const int x = p.x(), y = p.y();
    const int right = size.width(), bottom = size.height();
    // A border of 0 matches no point inside the window, as x < 0 and x > width both fail there.
    if (!maximised) {
        const bool left = x < m.sizeBoxLeft;
        const bool rightEdge = x > right - m.sizeBoxRight;
        if (y < m.sizeBoxTop)
            return left ? HitCode::TopLeft : rightEdge ? HitCode::TopRight : HitCode::Top;
        if (y > bottom - m.sizeBoxBottom)
            return left ? HitCode::BottomLeft : rightEdge ? HitCode::BottomRight : HitCode::Bottom;
        if (left)
            return HitCode::Left;
        if (rightEdge)
            return HitCode::Right;
    }
    // None is 0 and would pass the mask test as non-interactive, so it is excluded by name.
    if (x >= m.captionLeft && x < right - m.captionRight && y >= m.captionTop && y < m.captionBottom &&
        kindAt != ControlKind::None && !(interactive & static_cast<unsigned>(kindAt)))
        return HitCode::Caption;
    return HitCode::Client;
}

// All four flags are written even when the result is false; a corner sets two.
bool ResizeEdges(HitCode code, bool& left, bool& top, bool& right, bool& bottom) {
    left = code == HitCode::Left || code == HitCode::TopLeft || code == HitCode::BottomLeft;
    right = code == HitCode::Right || code == HitCode::TopRight || code == HitCode::BottomRight;
    top = code == HitCode::Top || code == HitCode::TopLeft || code == HitCode::TopRight;
    bottom = code == HitCode::Bottom || code == HitCode::BottomLeft || code == HitCode::BottomRight;
    return left || right || top || bottom;
}

QRect MaximisedGeometry(const QRect& workArea) {
    return workArea;
}

QRect ResizedGeometry(const QRect& start, HitCode edges, QPoint delta, QSize minimum) {
    bool left, top, right, bottom;
    if (!ResizeEdges(edges, left, top, right, bottom))
        return start;
    // QRect's right is left + width - 1, hence the + 1 and - 1 below. With left 100, right 399 and
    // minimum width 200, dragging the left edge by 150 gives min(250, 200) = 200, so 200 to 399
    // remains.
    QRect r = start;
    // The edge that does not move anchors the window; the moving one stops
    // where the minimum size is reached.
    if (left)
        r.setLeft(qMin(start.left() + delta.x(), start.right() + 1 - minimum.width()));
    if (right)
        r.setRight(qMax(start.right() + delta.x(), start.left() + minimum.width() - 1));
    if (top)
        r.setTop(qMin(start.top() + delta.y(), start.bottom() + 1 - minimum.height()));
    if (bottom)
        r.setBottom(qMax(start.bottom() + delta.y(), start.top() + minimum.height() - 1));
    return r;
}

} // namespace frame
