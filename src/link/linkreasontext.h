#pragma once

#include <QString>

#include "uitext.h"

// A reason the link went down. The operator reads it in their language; the
// activity log has always kept the Chinese followed by these English words,
// and keeps them so, whatever the language: a log reads the same everywhere
// and a search for "peer closed" still finds its lines.
struct LinkReasonText {
    UiText text;
    const char* logWords;

    QString Str() const { return text.Str(); }
    operator QString() const { return Str(); }
    QString LogText() const { return text.Source() + QLatin1Char(' ') + QLatin1String(logWords); }
};
