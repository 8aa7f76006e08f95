#pragma once

#include <QString>

#include "channelpaging.h"

class CSkinWindow;

// One side's pager of a channel window (the keyboard and the permission
// window share it): the stacked pages, next and previous, and the page-number
// field, which always shows the page in view and takes digits only.
namespace channelpager {

// Shows page `page` (from 0) and sets the pager's controls to match: the field
// shows its number, previous is disabled on the first page and next on the last.
void Show(CSkinWindow& wnd, const paging::PagerNames& names, int page, int matrixSize);
// Lets the field take digits only; once, after the window is built.
void LimitField(CSkinWindow& wnd, const paging::PagerNames& names);
// Turns the page for a click on one of the pager's buttons; false for any
// other control. A typed page out of range is answered with a message box.
bool Turn(CSkinWindow& wnd, const paging::PagerNames& names, const QString& name, int matrixSize, int& page);

} // namespace channelpager
