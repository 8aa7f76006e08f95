#pragma once

#include <QString>
#include <functional>

class CSkinWindow;
class CDeviceTables;
class QWidget;

// What the device pages need of the main window. The references point at
// members of the main window, which owns the pages and outlives them.
struct DevicePageContext {
    CSkinWindow& wnd;
    CDeviceTables& tables;
    bool& refreshing;      // the notification gate: closed while a page refreshes
    const int& matrixSize; // channels per side; 0 for an unknown matrix type
    const int& cardsPerPage;
    std::function<void(const QString& command)> send;

    QWidget* Find(const QString& name) const;
    void Message(const QString& text) const;
};
