/*
 * Asks for a first administrator password when the ini file holds none, and stores it.
 * AskIfNeeded() drives the sequence: it rules out an unreadable file, checks Needed(), runs the
 * dialog through CUiServices, then hands the typed text to PasswordStore. The dialog itself writes
 * nothing; it closes with Accepted only after accept() has passed both fields, and Password()
 * yields text only in that state. Each way out has its own Outcome, so the caller can tell a
 * cancelled dialog from a failed write.
 */
#include "cfirstpassworddialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "accountname.h"
#include "cinibatch.h"
#include "cinifile.h"
#include "installmessages.h"
#include "passwordstore.h"
#include "settingsfiles.h"
#include "uiservices.h"

CFirstPasswordDialog::CFirstPasswordDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("first_password"));
    setWindowTitle(install::msg::kCaption);
    auto* intro = new QLabel(install::msg::kIntro, this);
    intro->setWordWrap(true);
    m_pPassword = new QLineEdit(this);
    m_pAgain = new QLineEdit(this);
    for (QLineEdit* field : {m_pPassword, m_pAgain}) {
        field->setEchoMode(QLineEdit::Password);
        // The login's password field holds as many.
        field->setMaxLength(int(accountname::kMaxChars));
    }
    m_pPassword->setObjectName(QStringLiteral("new_password"));
    m_pAgain->setObjectName(QStringLiteral("new_password_again"));

    auto* form = new QFormLayout;
    form->addRow(install::msg::kPassword, m_pPassword);
    form->addRow(install::msg::kAgain, m_pAgain);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(install::msg::kOk);
    buttons->button(QDialogButtonBox::Cancel)->setText(install::msg::kCancel);
    // OK runs the checks of the override below, so a refused entry leaves the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, &CFirstPasswordDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CFirstPasswordDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Wide enough for the two-language caption in the title bar.
    setMinimumWidth(560);
}

// Reads the live field, so it must be called before the fields are cleared; after Cancel it is
// empty whatever was typed.
QString CFirstPasswordDialog::Password() const { return result() == Accepted ? m_pPassword->text() : QString(); }

// The first failing check decides the message and the field to correct. Emptiness is tested first
// because two empty fields would match each other.
void CFirstPasswordDialog::accept() {
    auto& services = CUiServices::Instance();
    const QString password = m_pPassword->text();
    QLineEdit* wrong = nullptr;
    if (password.isEmpty()) {
        services.MessageBox(this, install::msg::kEmpty, install::msg::kCaption);
        wrong = m_pPassword;
    } else if (password.size() > accountname::kMaxChars) {
        // The field refuses more; text set by other means is refused here.
        services.MessageBox(this, install::msg::kTooLong, install::msg::kCaption);
        wrong = m_pPassword;
    } else if (m_pAgain->text() != password) {
        services.MessageBox(this, install::msg::kMismatch, install::msg::kCaption);
        wrong = m_pAgain;
    }
    if (wrong) {
        // The repeat is cleared after every refusal while the first entry stays: with "abc" and
        // "abd" typed, "abc" remains and the focus goes to the emptied second field.
        m_pAgain->clear();
        wrong->setFocus();
        return;
    }
    QDialog::accept();
}

// An entry that is present but empty counts as no password, so the question is asked again.
bool CFirstPasswordDialog::Needed(const QString& iniPath) {
    return CIniFile(iniPath).ReadString(settingsfiles::kUserSection, kAdmin).isEmpty();
}

CFirstPasswordDialog::Outcome CFirstPasswordDialog::AskIfNeeded(const QString& iniPath) {
    auto& services = CUiServices::Instance();
    // A file that is there but cannot be read holds no account the program
    // can see, and no password typed now could be stored in it: said at once.
    if (const CIniBatch::Text text = CIniBatch::ReadText(iniPath); text.bExists && !text.bReadable) {
        services.MessageBox(nullptr, install::msg::kUnreadable.arg(QDir::toNativeSeparators(iniPath)),
                            QStringLiteral("XBAR_DESK"));
        return Outcome::Unreadable;
    }
    if (!Needed(iniPath))
        return Outcome::NotNeeded;
    CFirstPasswordDialog dialog;
    if (services.ExecDialog(&dialog) != Accepted)
        return Outcome::Cancelled;
    // Taken before the fields are cleared below, which would leave nothing to store.
    QString password = dialog.Password();
    dialog.m_pPassword->clear();
    dialog.m_pAgain->clear();
    const bool stored = PasswordStore::SetPassword(iniPath, kAdmin, password);
    password.fill(QLatin1Char('\0'));
    if (!stored) {
        services.MessageBox(nullptr, install::msg::kNotStored.arg(QDir::toNativeSeparators(iniPath)),
                            install::msg::kCaption);
        return Outcome::WriteFailed;
    }
    return Outcome::Stored;
}
