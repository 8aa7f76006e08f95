#pragma once

#include <QString>
#include <functional>
#include <utility>

#include "ilinkops.h"

// The link as the pages that switch hold it: every command they send is also
// noted, so that the routing the matrix then reports can be put down to this
// console and its user rather than to the matrix on its own.
class CNotingLink : public ILinkOps {
public:
    using NoteFn = std::function<void(const QString& command)>;
    CNotingLink(ILinkOps& link, NoteFn note) : m_link(link), m_note(std::move(note)) {}

    bool IsLinkOpen() const override { return m_link.IsLinkOpen(); }
    void SendCommand(const QString& text) override {
        // Noted first: the matrix may answer before the send returns.
        if (m_note)
            m_note(text);
        m_link.SendCommand(text);
    }
    void SendBytes(const uint8_t* data, size_t length) override { m_link.SendBytes(data, length); }
    bool IsAllWritten() const override { return m_link.IsAllWritten(); }

private:
    ILinkOps& m_link;
    NoteFn m_note;
};
