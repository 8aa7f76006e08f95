#pragma once

#include <QString>
#include <functional>

struct DevicePageContext;

// Paging of one device view: eight card slots per step, a typed page number,
// next and previous, with the same bounds and messages on every view. Each
// move runs behind the refresh gate.
class CPager {
public:
    CPager(DevicePageContext& ctx, std::function<void()> refresh);

    // Card slots before the first slot of the page: 0, 8, 16, 24 or 32.
    int First() const { return m_nPageFirst; }
    // The page number shown for the current offset (1 to 5).
    QString PageText() const { return QString::number(m_nPageFirst / 8 + 1); }

    // Shows the typed page; out of range: message, nothing changes.
    bool GoTo(const QString& pageText);
    void Next();
    void Prev();

private:
    DevicePageContext& m_ctx;
    std::function<void()> m_refresh;
    int m_nPageFirst = 0;
};
