#pragma once

#include <QString>

#include "linkstate.h"

class QWidget;

// Shows the link's state on a window: the lamp turns green (up), amber
// (connecting) or red (down) with the reason as its tooltip, and the caption
// (a label, or a window whose title it extends) says the same in words.
// The lamp's tooltip also counts the malformed status lines received, when
// there were any. Either widget may be null. UI thread only.
void ApplyLinkState(QWidget* lamp, QWidget* caption, const LinkState& state, int malformedLines = 0);

// The words for a state, as the caption shows them.
QString LinkStateText(const LinkState& state);
