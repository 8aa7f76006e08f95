#pragma once

#include <QDialog>

class QLineEdit;

// Asked before the login when the administrator has no password (a first
// start): the password typed twice, stored as the password tool stores it.
// No account or password is built into the program, so without this the
// console could not be used at all; cancelling leaves everything unwritten.
class CFirstPasswordDialog : public QDialog {
    Q_OBJECT
public:
    // Unreadable: the settings file exists but cannot be read (said in a box).
    enum class Outcome { NotNeeded, Stored, Cancelled, WriteFailed, Unreadable };

    explicit CFirstPasswordDialog(QWidget* parent = nullptr);

    // The account whose password is asked for.
    static inline const QString kAdmin = QStringLiteral("admin");

    // True when the administrator has no entry, or an empty one, in `iniPath`
    // (the test of "xbar-passwd --has admin").
    static bool Needed(const QString& iniPath);
    // Asks through CUiServices::ExecDialog when needed and stores the hash.
    // WriteFailed has been reported in a message box.
    static Outcome AskIfNeeded(const QString& iniPath);

    QLineEdit* PasswordField() const { return m_pPassword; }
    QLineEdit* AgainField() const { return m_pAgain; }
    // The password once accepted.
    QString Password() const;

public slots:
    // OK: checks the two fields; a refusal says why and keeps the dialog open.
    void accept() override;

private:
    QLineEdit* m_pPassword;
    QLineEdit* m_pAgain;
};
