#pragma once

#include <QString>

#include "uitext.h"

// What the link is doing now, as the operator should see it. An open link is
// Connected until the first bytes arrive after it opened, then Answered.
enum class LinkStatus { Down, Connecting, Connected, Answered };

// Why the link is down, in the operator's language and in the source words:
// the activity log keeps the latter, so that it never changes with the language.
struct LinkReason {
    LinkReason() = default;
    LinkReason(const UiText& text) : shown(text.Str()), source(text.Source()) {}
    // A text that has no translation.
    LinkReason(const QString& text) : shown(text), source(text) {}
    // A pattern filled in, both ways.
    template <typename... Args>
    static LinkReason Of(const UiText& pattern, const Args&... args) {
        LinkReason why;
        why.shown = pattern.Str().arg(args...);
        why.source = pattern.Source().arg(args...);
        return why;
    }
    QString shown;
    QString source;
};

struct LinkState {
    LinkStatus status = LinkStatus::Down;
    QString reason;    // why it is down (or what it waits for), as shown; empty when open
    QString logReason; // the same in the source words
    LinkState() = default;
    LinkState(LinkStatus s, const LinkReason& why = {}) : status(s), reason(why.shown), logReason(why.source) {}
    bool operator==(const LinkState&) const = default;
    bool IsOpen() const { return status == LinkStatus::Connected || status == LinkStatus::Answered; }
};
