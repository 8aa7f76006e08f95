#pragma once

#include <QString>

// What the link is doing now, as the operator should see it. An open link is
// Connected until the first bytes arrive after it opened, then Answered.
enum class LinkStatus { Down, Connecting, Connected, Answered };

struct LinkState {
    LinkStatus status = LinkStatus::Down;
    QString reason; // why it is down (or what it waits for); empty when open
    bool operator==(const LinkState&) const = default;
    bool IsOpen() const { return status == LinkStatus::Connected || status == LinkStatus::Answered; }
};
