#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "consolesession.h"
#include "inotifypage.h"

class CConsoleSession;
class CSkinWindow;
class QLineEdit;

// The switching keypad of the main window: two three-digit fields, their digit
// keys and the ten function keys that send switching and scene commands.
class CSwitchPanel : public QObject, public INotifyPage {
    Q_OBJECT
public:
    // The session's matrix size range-checks the numbers (none while it is 0);
    // its protections, labels and scenes shape the questions.
    CSwitchPanel(CSkinWindow& wnd, CConsoleSession& session);
    ~CSwitchPanel() override;

    // Handles a click; true when `name` is one of the panel's 30 keys.
    bool OnClick(const QString& name);
    bool Claims(const QString& type, const QString& name) const override;
    void Handle(const QString& type, const QString& name, QWidget* sender) override;

    // Once the layout is built: the fields take the keyboard (digits, Tab or
    // Right to the output, Enter TAKE, Backspace, Esc) and the keys say so.
    void AttachKeyboard();
    // The function key pressed last (0 … 9).
    int SwitchFunction() const { return m_nSwitchFunction; }

signals:
    // A TAKE of one input to one output left for the matrix.
    void switchSent(int input, int output);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildAndSend();
    // ALL and 1:1 with protected outputs inside the matrix: the rest go out
    // in the keyboard window's multi-output form. False when refused.
    bool SendAround(int function, int size);
    // A TAKE the session refused: its reason.
    void SayRefusal(const TakeResult& result);
    void ProtectKeyed(bool protect);
    bool Ask(const QString& question);
    QString Channel(bool input, int channel) const;
    void Say(const QString& text);
    void Press(const QString& name);

    CSkinWindow& m_wnd;
    CConsoleSession& m_session;
    int m_nSwitchFunction = 0;
    QPointer<QLineEdit> m_pInField;
    QPointer<QLineEdit> m_pOutField;
};
