#pragma once

#include <QString>
#include <functional>

class CSkinWindow;
class ILinkOps;

// The EDID page: copies the EDID of the chosen output to every ticked input.
class CEdidCopy {
public:
    CEdidCopy(CSkinWindow& wnd, ILinkOps& link, std::function<int()> matrixSize);

    // True when the notification belongs to the EDID page.
    bool OnSelectChanged(const QString& name);
    bool OnClick(const QString& name);
    void CopyEdid();

    // Each copy command blocks the window thread this long, so the matrix can
    // write the EDID before the next one.
    static constexpr int kPauseMs = 2000;

    QString m_strEdidOutput;

private:
    CSkinWindow& m_wnd;
    ILinkOps& m_link;
    std::function<int()> m_matrixSize;
};
