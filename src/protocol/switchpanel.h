#pragma once

#include <QString>
#include <functional>

#include "inotifypage.h"

class CSkinWindow;
class ILinkOps;

// The switching keypad of the main window: two three-digit fields, their digit
// keys and the ten function keys that send switching and scene commands.
class CSwitchPanel : public INotifyPage {
public:
    // `matrixSize` gives the channels per side; without it (or 0) numbers are not range-checked.
    CSwitchPanel(CSkinWindow& wnd, ILinkOps& link, std::function<int()> matrixSize = {});

    // Handles a click; true when `name` is one of the panel's 30 keys.
    bool OnClick(const QString& name);
    bool Claims(const QString& type, const QString& name) const override;
    void Handle(const QString& type, const QString& name, QWidget* sender) override;

    int m_nSwitchFunction = 0;

private:
    void BuildAndSend();

    CSkinWindow& m_wnd;
    ILinkOps& m_link;
    std::function<int()> m_matrixSize;
};
