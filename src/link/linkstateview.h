#pragma once

#include <QDateTime>
#include <QString>

#include "linkstate.h"

class QWidget;

// Shows the link's state on a window: the lamp turns green (the matrix
// answered), blue (open, nothing received yet), amber (connecting) or red
// (down), and the caption (a label, or a window whose title it extends) says
// the same in words. The lamp's tooltip gives the reason or state, when the
// matrix last answered, and the malformed status lines received, when there
// were any. Either widget may be null. UI thread only; cheap when only the
// tooltip changes.
void ApplyLinkState(QWidget* lamp, QWidget* caption, const LinkState& state, int malformedLines = 0,
                    const QDateTime& lastAnswer = {});

// A caption label (the pill) is as wide as the longest words of a state
// without a reason, at most this; longer words are elided there, and the
// whole of them is its tooltip and its "linkText" property. The lamp and the
// pill are painted in the state's colours, not styled.
inline constexpr int kLinkCaptionMaxWidth = 320;

// The words for a state, as the caption shows them.
QString LinkStateText(const LinkState& state);
// The lamp's tooltip.
QString LinkStateTooltip(const LinkState& state, int malformedLines, const QDateTime& lastAnswer);
