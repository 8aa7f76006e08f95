#pragma once

// Holds the main window's refresh gate closed for one scope and restores what
// it was before: a card page redraw asked for by the reply parser can run
// inside another page's refresh, and must not open the gate under it.
class CRefreshGuard {
public:
    explicit CRefreshGuard(bool& gate) : m_gate(gate), m_bWas(gate) { m_gate = true; }
    ~CRefreshGuard() { m_gate = m_bWas; }
    CRefreshGuard(const CRefreshGuard&) = delete;
    CRefreshGuard& operator=(const CRefreshGuard&) = delete;

private:
    bool& m_gate;
    bool m_bWas;
};
