#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

class QWidget;

// Thin operations on the controls of a loaded layout. Each accepts a null
// control and then does nothing (or returns the empty value), so a control that
// a layout lacks is simply skipped.
//
// Kinds and the Qt classes that stand for them in the layouts:
//   button      QPushButton (not checkable)
//   option      QRadioButton / QCheckBox / checkable QPushButton; grouped when
//               autoExclusive is set (one group per parent widget)
//   combo       QComboBox
//   rich edit   QLineEdit (one line) or QPlainTextEdit (several lines)
//   label       QLabel
//   list        QTreeWidget (text columns)
//   tab layout  QStackedWidget (or QTabWidget)
namespace ui {

QString GetText(const QWidget* c);
void SetText(QWidget* c, const QString& text);
void SetEnabled(QWidget* c, bool enabled);
bool IsEnabled(const QWidget* c);
void SetVisible(QWidget* c, bool visible);
// 0xRRGGBB as the original colour words are written.
void SetTextColor(QWidget* c, unsigned rgb);
void SetTextPadding(QWidget* c, int left, int top, int right, int bottom);
// Both of the above with one re-polish of the control.
void SetTextColorAndPadding(QWidget* c, unsigned rgb, int left, int top, int right, int bottom);
void SetLimitText(QWidget* c, int maxChars);
void AppendText(QWidget* c, const QString& text);
void SetBkImage(QWidget* c, const QString& path);
QString GetBkImage(const QWidget* c);
unsigned GetBkColor(const QWidget* c);
void SetUserData(QWidget* c, const QString& data);
void Invalidate(QWidget* c);

// Options. Programmatic changes report "selectchanged" like the operator's.
bool IsSelected(const QWidget* c);
void SetSelected(QWidget* c, bool selected);

// Combos. SelectItem(-1) clears the selection; an index past the items clears it too.
void ComboAddItem(QWidget* c, const QString& text);
void ComboRemoveAll(QWidget* c);
int ComboCount(const QWidget* c);
int ComboCurSel(const QWidget* c);
bool ComboSelectItem(QWidget* c, int index);
QString ComboItemText(const QWidget* c, int index);
void ComboSetItemText(QWidget* c, int index, const QString& text);
// What a combo shows while no item is selected (empty: nothing).
void ComboSetPlaceholder(QWidget* c, const QString& text);

// Lists of text rows.
void ListRemoveAll(QWidget* c);
void ListAddRow(QWidget* c, const QStringList& columns);
int ListCount(const QWidget* c);
int ListCurSel(const QWidget* c);
QString ListCellText(const QWidget* c, int row, int column);

// Tab layouts.
void TabSelectItem(QWidget* c, int index);
int TabCurSel(const QWidget* c);
// Brings the page of the stacked layout `c` that holds `control` to the
// front; nothing when either is missing or the control is on none of its
// pages. For pages added to a layout, whose index the layout does not fix.
void TabSelectPageOf(QWidget* c, QWidget* control);

// The figures a channel window states (channel count in its caption, page
// count of each side) for a matrix of `channels` shown on `pages` pages.
void ShowChannelFigures(QWidget* caption, QWidget* inputPages, QWidget* outputPages, const char* window,
                        int channels, int pages);

// Removes every child item of a container (a rich edit container is emptied).
void RemoveAllChildren(QWidget* c);

} // namespace ui
