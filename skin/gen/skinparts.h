#pragma once

#include <memory>
#include <string>
#include <vector>

#include "uinode.h"

// Small factories for the pieces every layout is made of. Looks are chosen
// by the "role" property, which the style sheet keys on.
namespace skin {

using Node = std::unique_ptr<CUiNode>;

Node Widget(const std::string& cls = "QWidget", const std::string& name = {});
Node Frame(const std::string& role, const std::string& name = {});
Node HBox(int spacing = 8);
Node VBox(int spacing = 8);
Node Grid(int hSpacing = 8, int vSpacing = 8);
Node Stretch(bool horizontal = true);
Node Gap(int w, int h);

Node Label(const std::string& text, const std::string& role = {}, const std::string& name = {});
Node Button(const std::string& name, const std::string& text, const std::string& role = "tool");
// A checkable push button; `exclusive` makes it one of its parent's group.
Node Toggle(const std::string& name, const std::string& text, const std::string& role, bool exclusive);
Node Radio(const std::string& name, const std::string& text);
Node Check(const std::string& name, const std::string& text);
Node Line(const std::string& name, const std::string& placeholder = {});
Node Combo(const std::string& name);
Node PlainText(const std::string& name, const std::string& placeholder, bool readOnly);
Node Stack(const std::string& name);

// The program's widget that draws a box behind each layout in its grid (the
// channel cells of the paged pages); the sheet gives its colours.
inline constexpr char kCellGridClass[] = "CCellGrid";
// That widget holding a grid; returns the grid for the cells.
CUiNode& CellGrid(CUiNode& parent, int hSpacing, int vSpacing);
// One cell: the channel number `labelName` beside its control (a widget, or a
// layout of several), in a row.
Node Cell(const std::string& labelName, Node control);

// Title bar of a frameless window; the caption height of the window.
inline constexpr int kTitleHeight = 48;
// `subtitleName` names the subtitle label when a window restates it.
Node TitleBar(const std::string& title, const std::string& subtitle, std::vector<Node> trailing,
              const std::string& subtitleName = "");

// A framed panel with a heading (and an optional hint under it) over `body`.
Node Panel(const std::string& title, const std::string& hint, Node body);

// Previous page, page field, jump, next page.
Node Pager(const std::string& prevName, const std::string& fieldName, const std::string& goName,
           const std::string& nextName, const std::string& note, const std::string& noteName = "");

// The window's root with the frame attributes the UI layer reads.
Node Root(const std::string& name, int width, int height, int captionHeight, int sizeBox, int roundCorner);

// The bar of actions at the bottom of a window or page, added to `parent`;
// returns its row for the buttons.
CUiNode& ActionBar(CUiNode& parent, int spacing = 10);

} // namespace skin
