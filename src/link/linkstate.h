#pragma once

#include <QString>

// What the link is doing now, as the operator should see it.
enum class LinkStatus { Down, Connecting, Connected };

struct LinkState {
    LinkStatus status = LinkStatus::Down;
    QString reason; // why it is down (or what it waits for); empty when connected
    bool operator==(const LinkState&) const = default;
};
