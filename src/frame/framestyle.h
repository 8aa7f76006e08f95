#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The frame rules shared by the windows: what a press at a point of the window
// does (drag, resize by an edge, or reach the control), and where a maximised
// window goes. No widget code here.
namespace frame {

// What lies under the cursor, as far as the caption rule cares.
enum class ControlKind : unsigned {
    None = 0,    // nothing at the point
    Passive = 1, // labels, pictures, empty containers
    Button = 2,  // a push button
    Option = 4,  // a checkable button
    Combo = 8,
    RichEdit = 16, // text edits of one or several lines
    List = 32,     // a list outside its rows
    ListRow = 64,
    ListHeader = 128,
    ScrollBar = 256,
};

struct FrameStyle {
    // Kinds that keep their presses in the caption area; a press on any other
    // control there drags the window.
    unsigned interactive = 0;
    // The platform's own border stays (the permission window).
    bool keepSystemFrame = false;
    // No moving, sizing, minimising, maximising or closing by the system or by
    // dragging (the keyboard window stays where it was centred).
    bool ignoreSystemCommands = false;
};

FrameStyle LoginWindowStyle();
FrameStyle MainWindowStyle();
FrameStyle PermitWindowStyle();
FrameStyle KeyboardWindowStyle();

// Frame values of a layout.
struct FrameMetrics {
    int sizeBoxLeft = 0, sizeBoxTop = 0, sizeBoxRight = 0, sizeBoxBottom = 0;
    // The drag area: insets from the left and right edges, and its top and bottom.
    int captionLeft = 0, captionRight = 0, captionTop = 0, captionBottom = 0;
    // Width and height of the ellipse that rounds the corners; 0 for square ones.
    int roundCorner = 0;
};

enum class HitCode { Client, Caption, Left, Right, Top, TopLeft, TopRight, Bottom, BottomLeft, BottomRight };

// `p` in client coordinates of a client area of `size`; `kindAt` is what lies
// at `p`. Resize borders come first (none on a maximised window), then the
// caption area, where only a non-interactive control drags.
HitCode HitTest(QPoint p, QSize size, bool maximised, const FrameMetrics& metrics, ControlKind kindAt,
                unsigned interactive);

// True for the codes that resize; `left`, `top`, `right`, `bottom` tell which edges move.
bool ResizeEdges(HitCode code, bool& left, bool& top, bool& right, bool& bottom);

// A maximised window fills the work area of its screen.
QRect MaximisedGeometry(const QRect& workArea);

// The window's geometry while the edges of a resize follow the cursor by
// `delta` from `start`, never smaller than `minimum`.
QRect ResizedGeometry(const QRect& start, HitCode edges, QPoint delta, QSize minimum);

} // namespace frame
