#pragma once

#include <QString>
#include <functional>

#include "skinwindow.h"

// The keyboard control window: a paged keypad for switching by channel. This
// is its frame: the layout for the matrix size and how closing it ends a run
// for an ordinary user.
class CKeyControl : public CSkinWindow {
    Q_OBJECT
public:
    explicit CKeyControl(QWidget* owner = nullptr);

    static QString LayoutForSize(int matrixSize);
    bool CreateWindow();

    int m_nMatrixSize = 0;
    QString m_strUserName;
    // Clears the main window's pointer to this window (an ordinary user's close).
    std::function<void()> onClosedForGood;

protected:
    void Notify(const QString& type, QWidget* sender) override;
};
