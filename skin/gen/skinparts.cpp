/*
 * Builds trees of CUiNode for the pieces that layouts share, from single widgets up to title bars
 * and pagers. Factories returning a Node hand ownership to the caller, who moves it into a parent
 * with Add; Add returns the child just added, so the composite pieces keep references to inner
 * rows and go on filling them. CellGrid and ActionBar instead add to a given parent and return the
 * inner layout. Defaults set by a small factory may be overridden later, because setting a
 * property again replaces it.
 */
#include "skinparts.h"

#include <utility>

namespace skin {

namespace {

Node Make(CUiNode::Kind kind, const std::string& cls, const std::string& name = {}) {
    return std::make_unique<CUiNode>(kind, cls, name);
}

// Takes the node by reference, so a factory can call it on a node it still owns and then return
// that node.
CUiNode& Pointer(CUiNode& node) {
    return node.Prop("cursor", "<cursorShape>PointingHandCursor</cursorShape>");
}

} // namespace

Node Widget(const std::string& cls, const std::string& name) {
    return Make(CUiNode::Kind::Widget, cls, name);
}

Node Frame(const std::string& role, const std::string& name) {
    auto f = Widget("QFrame", name);
    f->Role(role);
    return f;
}

Node HBox(int spacing) {
    auto l = Make(CUiNode::Kind::Layout, "QHBoxLayout");
    // Qt gives a layout without explicit margins the style's own, so zeros are written. Callers
    // that want space call Margins again, as TitleBar and Panel do.
    l->Margins(0).Spacing(spacing);
    return l;
}

Node VBox(int spacing) {
    auto l = Make(CUiNode::Kind::Layout, "QVBoxLayout");
    l->Margins(0).Spacing(spacing);
    return l;
}

Node Grid(int hSpacing, int vSpacing) {
    auto l = Make(CUiNode::Kind::Layout, "QGridLayout");
    // A grid has separate spacings for its two directions, hence two properties in place of
    // Spacing.
    l->Margins(0).Int("horizontalSpacing", hSpacing).Int("verticalSpacing", vSpacing);
    return l;
}

Node Stretch(bool horizontal) {
    // A spacer has no class; Write leaves the class attribute out for this kind.
    auto s = Make(CUiNode::Kind::Spacer, {});
    s->Enum("orientation", horizontal ? "Qt::Horizontal" : "Qt::Vertical")
        .Dyn("sizeHint", "<size><width>0</width><height>0</height></size>");
    return s;
}

Node Gap(int w, int h) {
    auto s = Make(CUiNode::Kind::Spacer, {});
    // The width decides the direction: Gap(4, 0) is a horizontal gap of 4 pixels, Gap(0, 12) a
    // vertical one. The fixed size type keeps it from growing as a Stretch does.
    s->Enum("orientation", w > 0 ? "Qt::Horizontal" : "Qt::Vertical")
        .Enum("sizeType", "QSizePolicy::Fixed")
        .Dyn("sizeHint", "<size><width>" + std::to_string(w) + "</width><height>" + std::to_string(h) +
                             "</height></size>");
    return s;
}

Node Label(const std::string& text, const std::string& role, const std::string& name) {
    auto l = Widget("QLabel", name);
    l->Text(text);
    // Without a role the property is not written at all, and the label can be styled only by its
    // class or name.
    if (!role.empty())
        l->Role(role);
    return l;
}

Node Button(const std::string& name, const std::string& text, const std::string& role) {
    auto b = Widget("QPushButton", name);
    // With NoFocus a click leaves the keyboard focus where it was, for instance in a line edit.
    b->Text(text).Role(role).Enum("focusPolicy", "Qt::NoFocus");
    Pointer(*b);
    return b;
}

Node Toggle(const std::string& name, const std::string& text, const std::string& role, bool exclusive) {
    auto b = Button(name, text, role);
    // Qt groups auto-exclusive buttons by parent widget, so toggles meant to exclude each other
    // must share one.
    b->Bool("checkable", true).Bool("autoExclusive", exclusive);
    return b;
}

Node Radio(const std::string& name, const std::string& text) {
    auto r = Widget("QRadioButton", name);
    r->Text(text).Enum("focusPolicy", "Qt::NoFocus");
    Pointer(*r);
    return r;
}

Node Check(const std::string& name, const std::string& text) {
    auto c = Widget("QCheckBox", name);
    c->Text(text).Enum("focusPolicy", "Qt::NoFocus");
    Pointer(*c);
    return c;
}

Node Line(const std::string& name, const std::string& placeholder) {
    auto e = Widget("QLineEdit", name);
    if (!placeholder.empty())
        e->Str("placeholderText", placeholder);
    return e;
}

Node Combo(const std::string& name) {
    auto c = Widget("QComboBox", name);
    Pointer(*c);
    return c;
}

Node PlainText(const std::string& name, const std::string& placeholder, bool readOnly) {
    auto e = Widget("QPlainTextEdit", name);
    if (!placeholder.empty())
        e->Str("placeholderText", placeholder);
    if (readOnly)
        e->Bool("readOnly", true);
    return e;
}

Node Stack(const std::string& name) {
    return Widget("QStackedWidget", name);
}

CUiNode& CellGrid(CUiNode& parent, int hSpacing, int vSpacing) {
    // The first Add yields the new widget and the second its grid, which is what the caller gets
    // for placing cells.
    return parent.Add(Widget(kCellGridClass)).Add(Grid(hSpacing, vSpacing));
}

Node Cell(const std::string& labelName, Node control) {
    auto row = HBox(8);
    // The space inside a cell and its one-pixel border.
    row->Margins(11, 5, 11, 5);
    // The fixed width makes the controls of cells in one column start at the same place, however
    // long the number is.
    row->Add(Label("", "chan", labelName)).FixedWidth(40);
    row->Add(std::move(control));
    return row;
}

Node TitleBar(const std::string& title, const std::string& subtitle, std::vector<Node> trailing,
              const std::string& subtitleName) {
    auto bar = Frame("titlebar");
    bar->FixedHeight(kTitleHeight);
    auto& row = bar->Add(HBox(6));
    row.Margins(16, 0, 8, 0);
    row.Add(Label("", "logo")).FixedSize(14, 14);
    row.Add(Gap(4, 0));
    // The program's name stays as it is; a window's own title is translated.
    auto& brand = row.Add(Label(title, "brand"));
    if (title == "XBAR DESK")
        brand.Untranslated("text");
    if (!subtitle.empty())
        row.Add(Label(subtitle, "brandsub", subtitleName));
    // The stretch takes the free width and pushes the trailing nodes to the right edge, in the
    // order given.
    row.Add(Stretch());
    for (auto& t : trailing)
        row.Add(std::move(t));
    return bar;
}

Node Panel(const std::string& title, const std::string& hint, Node body) {
    auto panel = Frame("panel");
    auto& col = panel->Add(VBox(10));
    col.Margins(16, 12, 16, 14);
    auto& head = col.Add(HBox(10));
    head.Add(Label(title, "heading"));
    if (!hint.empty())
        head.Add(Label(hint, "hint"));
    // Keeps heading and hint together at the left; without it the labels would share the row's
    // spare width.
    head.Add(Stretch());
    col.Add(std::move(body));
    return panel;
}

Node Pager(const std::string& prevName, const std::string& fieldName, const std::string& goName,
           const std::string& nextName, const std::string& note, const std::string& noteName) {
    auto bar = Widget();
    auto& row = bar->Add(HBox(6));
    // With an empty note there is no label at all, and `noteName` goes unused.
    if (!note.empty())
        row.Add(Label(note, "hint", noteName));
    row.Add(Stretch());
    row.Add(Button(prevName, "‹ 上一页", "pager"));
    row.Add(Label("第", "hint"));
    // The "1" is only a placeholder: the field starts empty, and code reading it must expect an
    // empty text.
    row.Add(Line(fieldName, "1")).Role("pagefield").FixedWidth(48);
    row.Add(Label("页", "hint"));
    row.Add(Button(goName, "跳转 Go", "pager"));
    row.Add(Button(nextName, "下一页 ›", "pager"));
    return bar;
}

Node Root(const std::string& name, int width, int height, int captionHeight, int sizeBox, int roundCorner) {
    auto root = Widget("QWidget", name);
    root->Geometry(0, 0, width, height)
        .Str("windowTitle", "XBAR_DESK")
        .Untranslated("windowTitle")
        .Role("window")
        .Dyn("captionHeight", "<number>" + std::to_string(captionHeight) + "</number>")
        .Dyn("sizeBox", "<number>" + std::to_string(sizeBox) + "</number>")
        .Dyn("roundCorner", "<number>" + std::to_string(roundCorner) + "</number>");
    return root;
}

CUiNode& ActionBar(CUiNode& parent, int spacing) {
    // The frame goes into `parent`, but the row inside it is returned, so buttons added to the
    // result land in the layout.
    auto& frame = parent.Add(Frame("actionbar"));
    auto& bar = frame.Add(HBox(spacing));
    bar.Margins(16, 8, 16, 8);
    return bar;
}

} // namespace skin
