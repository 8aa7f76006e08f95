#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "inotifypage.h"

class CPacedSender;
class CProtectedOutputs;
class CSkinWindow;
class ILinkOps;
class QLineEdit;

// The switching keypad of the main window: two three-digit fields, their digit
// keys and the ten function keys that send switching and scene commands.
class CSwitchPanel : public QObject, public INotifyPage {
    Q_OBJECT
public:
    // `matrixSize` gives the channels per side; without it (or 0) numbers are not range-checked.
    CSwitchPanel(CSkinWindow& wnd, ILinkOps& link, std::function<int()> matrixSize = {});
    ~CSwitchPanel() override;

    // Handles a click; true when `name` is one of the panel's 30 keys.
    bool OnClick(const QString& name);
    bool Claims(const QString& type, const QString& name) const override;
    void Handle(const QString& type, const QString& name, QWidget* sender) override;

    // Once the layout is built: the fields take the keyboard (digits, Tab or
    // Right to the output, Enter TAKE, Backspace, Esc) and the keys say so.
    void AttachKeyboard();
    // True while an ALL or 1:1 that spares protected outputs is still going out.
    bool IsSending() const;

    int m_nSwitchFunction = 0;

    // What the panel asks before it switches; each may stay unset.
    // The outputs this console refuses to switch; LOCK and UNLOCK edit them.
    CProtectedOutputs* m_pProtected = nullptr;
    // True when this console saw scene n stored in the matrix.
    std::function<bool(int scene)> sceneStored;
    // The label of a channel, for the questions; empty when it has none.
    std::function<QString(bool input, int channel)> channelLabel;
    // Who protects an output, kept beside it.
    std::function<QString()> userName;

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
    void ProtectKeyed(bool protect);
    bool Ask(const QString& question);
    QString Channel(bool input, int channel) const;
    void Say(const QString& text);
    void Press(const QString& name);

    CSkinWindow& m_wnd;
    ILinkOps& m_link;
    std::function<int()> m_matrixSize;
    std::unique_ptr<CPacedSender> m_pSender;
    QPointer<QLineEdit> m_pInField;
    QPointer<QLineEdit> m_pOutField;
};
