#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

// What the pages that send need of the link; the transport implements it.
class ILinkOps {
public:
    virtual ~ILinkOps() = default;
    virtual bool IsLinkOpen() const = 0;
    virtual void SendCommand(const QString& text) = 0;
    virtual void SendBytes(const uint8_t* data, size_t length) = 0;
    // True once everything sent so far has left for the wire (or was dropped
    // with a closed link); a link that writes before SendCommand returns is
    // always there.
    virtual bool IsAllWritten() const { return true; }
};
