#pragma once

#include <QString>
#include <functional>

class CConsoleSession;
class CSkinWindow;
class CDeviceTables;
class QWidget;

// What the device pages need of the main window. The references point at
// members of the main window, which owns the pages and outlives them.
struct DevicePageContext {
    CSkinWindow& wnd;
    CDeviceTables& tables;
    bool& refreshing;      // the notification gate: closed while a page refreshes
    const CConsoleSession& session; // the matrix size and its card slots
    std::function<void(const QString& command)> send;

    // Channels per side; 0 for an unknown matrix type.
    int MatrixSize() const;
    // Card slots on one page of the card views.
    int CardsPerPage() const;

    QWidget* Find(const QString& name) const;
    void Message(const QString& text) const;
};
