#pragma once

#include <QString>

#include "linkmessages.h"

// What the link is doing now, as the operator should see it. An open link is
// Connected until the first bytes arrive after it opened, then Answered.
enum class LinkStatus { Down, Connecting, Connected, Answered };

// Why the link is down, in the operator's language and in the words the
// activity log keeps, which never change with the language.
struct LinkReason {
    LinkReason() = default;
    LinkReason(const LinkReasonText& text) : shown(text.Str()), source(text.LogText()) {}
    // A text that has no translation.
    LinkReason(const QString& text) : shown(text), source(text) {}
    // A reason with the system's own words after it.
    static LinkReason Of(const LinkReasonText& what, const QString& detail) {
        LinkReason why;
        why.shown = linkmsg::kReasonDetail.arg(what.Str(), detail);
        why.source = what.LogText() + QStringLiteral(": ") + detail;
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
    LinkState(LinkStatus s, const LinkReason& why = {})
        : status(s), reason(why.shown), logReason(why.source) {}
    bool operator==(const LinkState&) const = default;
    bool IsOpen() const { return status == LinkStatus::Connected || status == LinkStatus::Answered; }
};
