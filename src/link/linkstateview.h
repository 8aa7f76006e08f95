#pragma once

#include <QString>

#include "linkstate.h"

class QWidget;

// Shows the link's state on a window: the lamp turns green (up), amber
// (connecting) or red (down) with the reason as its tooltip, and the caption
// (a label, or a window whose title it extends) says the same in words.
// Either widget may be null. UI thread only.
void ApplyLinkState(QWidget* lamp, QWidget* caption, const LinkState& state);

// The words for a state, as the caption shows them.
QString LinkStateText(const LinkState& state);
