/*
 * Edits the user accounts in memory and writes them to the INI file on request. Clicks and row
 * selections pass Claims, then Handle, and kHandlers picks the method for a button. Adding,
 * deleting and changing alter m_mapUsers and refill the list; names and passwords reach the file
 * only in SaveUsers, which uses m_mapSavedUsers to know which keys to replace. Permission entries
 * go another way: they are written at once when an account is added or renamed.
 */
#include "useraccountspage.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolTip>
#include <utility>

#include "accountname.h"
#include "cinibatch.h"
#include "cinifile.h"
#include "consolesession.h"
#include "controls.h"
#include "cpermitset.h"
#include "ininame.h"
#include "passwordstore.h"
#include "permitmessages.h"
#include "permitvalue.h"
#include "settingsfiles.h"
#include "skinwindow.h"
#include "uiservices.h"

namespace {

constexpr unsigned kWhite = 0xFFFFFF;
// The fields that LockForm shuts and GuardForm watches; the "user_type" choice is not among them.
constexpr const char* kFormFields[] = {"User_Text", "User_Password", "User_Password_repeat"};
constexpr int kUserRoleIndex = 1; // "user_type": "admin", then "user"

using namespace permitmsg;
constexpr const UiText& kWriteFailed = commontexts::kSaveFailed;

// An empty value is still an entry; a null text would delete the key.
QString Stored(const QString& value) {
    return value.isNull() ? QStringLiteral("") : value;
}

// The outputs are not tried once the inputs have failed. False can therefore also mean that the
// inputs' entry was written and the outputs' was not.
bool WritePermits(const QString& name, const QString& in, const QString& out) {
    return CIniFile(permit::kInFile).WriteString(permit::kSection, name, Stored(in)) &&
           CIniFile(permit::kOutFile).WriteString(permit::kSection, name, Stored(out));
}

} // namespace

CUserAccountsPage::CUserAccountsPage(CSkinWindow& wnd, AccountMap& users, AccountMap& savedUsers,
                                     QString appDataIni, const CConsoleSession& session)
    : m_wnd(wnd), m_mapUsers(users), m_mapSavedUsers(savedUsers), m_strAppDataIni(std::move(appDataIni)),
      m_session(session) {}

QWidget* CUserAccountsPage::Control(const char* name) const {
    return m_wnd.FindControl(QString::fromLatin1(name));
}

QString CUserAccountsPage::Text(const char* name) const {
    return ui::GetText(Control(name));
}

bool CUserAccountsPage::TakenInFile(const QString& name) const {
    // A name deleted on this page but not yet saved may be added again; one the
    // page never loaded (written meanwhile by xbar-passwd) would be overwritten.
    if (accounts::Find(m_mapSavedUsers, name) != m_mapSavedUsers.constEnd())
        return false;
    // Built anew for each question, so that the answer does not rest on what the page loaded
    // earlier.
    return CIniBatch(m_strAppDataIni).HasKey(settingsfiles::kUserSection, name);
}

void CUserAccountsPage::ShowMessage(const QString& text) {
    CUiServices::Instance().MessageBox(&m_wnd, text, QString());
}

// A null string stands for "no row selected"; the callers test isNull() before they use the name.
QString CUserAccountsPage::SelectedName() const {
    const QWidget* list = Control("userlist");
    const int row = ui::ListCurSel(list);
    return row < 0 ? QString() : ui::ListCellText(list, row, 0);
}

QString CUserAccountsPage::GetItemText(const QWidget* list, int row, int column) const {
    if (!list || list->objectName() != QLatin1String("userlist"))
        return {};
    if (row < 0 || row >= m_mapUsers.size())
        return {};
    // Row n is the n-th key in the map's order: with "amy" and "bob", row 1 column 0 gives "bob".
    // This matches the list on screen only if the list is refilled after each change of the map.
    const auto it = std::next(m_mapUsers.constBegin(), row);
    if (column != 0)
        return accountname::IsAdministrator(it.key()) ? QString(kAdminRole) : QString(kUserRole);
    return it.key();
}

void CUserAccountsPage::FillUserList() {
    QWidget* list = Control("userlist");
    if (!list)
        return;
    ui::ListRemoveAll(list);
    ui::SetTextColor(list, kWhite);
    for (int row = 0; row < m_mapUsers.size(); ++row)
        ui::ListAddRow(list, {GetItemText(list, row, 0), GetItemText(list, row, 1)});
}

// Has to follow a change of m_mapUsers, or the rows would name other accounts than the map holds.
void CUserAccountsPage::Refresh() {
    FillUserList();
    ui::Invalidate(Control("userlist"));
}

// Claims and OnClick both search this table, so a button entered here is claimed and carried out
// without a second list to keep in step.
const CUserAccountsPage::HandlerRow CUserAccountsPage::kHandlers[] = {
    {"add_user", &CUserAccountsPage::AddUser},     {"delete_user", &CUserAccountsPage::DeleteUser},
    {"edit_user", &CUserAccountsPage::EnableForm}, {"save_user", &CUserAccountsPage::ModifyUser},
    {"sure_user", &CUserAccountsPage::SaveUsers},  {"permit_set", &CUserAccountsPage::OpenPermitSet},
};

bool CUserAccountsPage::Claims(const QString& type, const QString& name) const {
    if (type == QLatin1String("itemselect"))
        return name == QLatin1String("userlist");
    if (type != QLatin1String("click"))
        return false;
    for (const auto& h : kHandlers)
        if (name == QLatin1String(h.control))
            return true;
    return false;
}

// Relies on Claims having been asked first: an "itemselect" is taken as the user list's without
// looking at the name.
void CUserAccountsPage::Handle(const QString& type, const QString& name, QWidget*) {
    if (type == QLatin1String("itemselect"))
        OnUserSelected();
    else
        OnClick(name);
}

bool CUserAccountsPage::OnClick(const QString& name) {
    for (const auto& h : kHandlers)
        if (name == QLatin1String(h.control)) {
            (this->*h.handler)();
            return true;
        }
    return false;
}

void CUserAccountsPage::OnUserSelected() {
    const QWidget* list = Control("userlist");
    const int row = ui::ListCurSel(list);
    if (row < 0)
        return;
    const QString name = ui::ListCellText(list, row, 0);
    const QString role = ui::ListCellText(list, row, 1);
    ui::SetText(Control("User_Text"), name);
    // The stored form is never shown.
    ui::SetText(Control("User_Password"), QString());
    // Two empty fields also mean "keep the password" to ModifyUser, so selecting a row and saving
    // does not alter it.
    ui::SetText(Control("User_Password_repeat"), QString());
    for (const char* field : {"User_Text", "User_Password", "User_Password_repeat"})
        ui::SetTextColor(Control(field), kWhite);
    QWidget* type = Control("user_type");
    ui::ComboSelectItem(type, role == QLatin1String("Admin") ? 0 : kUserRoleIndex);
    ui::SetTextColor(type, kWhite);
    // Each selection shuts the form again; "edit_user" has to be pressed anew for the next
    // account.
    LockForm(true);
}

void CUserAccountsPage::AddUser() {
    const QString name = Text("User_Text");
    const QString password = Text("User_Password");
    if (m_mapUsers.size() >= accounts::kMaxAccounts) {
        ShowMessage(kUsersFull);
        return;
    }
    if (name.isEmpty() || password.isEmpty() || Text("User_Password_repeat").isEmpty() ||
        Text("user_type").isEmpty()) {
        ShowMessage(kMissingInfo);
        return;
    }
    if (Text("user_type") == QLatin1String("admin")) {
        ShowMessage(kNoAdminAdd);
        return;
    }
    if (password != Text("User_Password_repeat")) {
        ShowMessage(kPasswordsDiffer);
        return;
    }
    // Names that differ only in letter case share one key of the file.
    if (accounts::Find(std::as_const(m_mapUsers), name) != m_mapUsers.constEnd() ||
        accountname::IsAdministrator(name) || TakenInFile(name)) {
        ShowMessage(kNameTaken);
        return;
    }
    if (const auto fault = accountname::Check(name); fault != accountname::Fault::None) {
        ShowMessage(accountname::Message(fault));
        return;
    }
    // An empty result counts as a failed hash. It is tested before WritePermits below, so no
    // permission entry is written for an account that cannot be stored.
    const QString stored = PasswordStore::Hash(password);
    // The defaults go first: an account whose entries could not be written
    // would reach every channel, as a missing entry allows everything.
    if (stored.isEmpty() || !WritePermits(name, permit::NewAccountValue(), permit::NewAccountValue())) {
        ShowMessage(kWriteFailed);
        return;
    }
    // The account itself waits in memory for "sure_user", while its permission entries are already
    // in their files.
    m_mapUsers.insert(name, stored);
    Refresh();
    emit accountChanged(QStringLiteral("account added: %1").arg(name));
}

// Takes the account out of the map only; its key leaves the file at the next SaveUsers. If the
// same name is added again, AddUser overwrites the permission entries left behind with the
// defaults.
void CUserAccountsPage::DeleteUser() {
    const QString name = SelectedName();
    if (name.isNull()) {
        ShowMessage(kChooseUserToDelete);
        return;
    }
    if (accountname::IsAdministrator(name)) {
        ShowMessage(kCannotDeleteAdmin);
        return;
    }
    // Its permission entries stay in the files.
    m_mapUsers.remove(name);
    Refresh();
    emit accountChanged(QStringLiteral("account deleted: %1").arg(name));
}

void CUserAccountsPage::EnableForm() {
    LockForm(false);
}

void CUserAccountsPage::LockForm(bool locked) {
    for (const char* field : kFormFields) {
        QWidget* edit = Control(field);
        ui::SetEnabled(edit, !locked);
        // An empty shut field would look like one waiting for its text.
        if (auto* line = qobject_cast<QLineEdit*>(edit))
            line->setPlaceholderText(locked ? QString(kPressEditFirst) : QString());
    }
}

// Needs the form's controls to exist, as a field not found here gets no filter. The form starts
// shut.
void CUserAccountsPage::GuardForm() {
    for (const char* field : kFormFields)
        if (QWidget* edit = Control(field))
            edit->installEventFilter(this);
    LockForm(true);
}

// A shut field takes no focus, so the keys typed after a click on it went on
// to the field that last had it (a name typed into the TCP port).
bool CUserAccountsPage::eventFilter(QObject* watched, QEvent* event) {
    // Qt passes a mouse press to the event filters of a disabled widget too, before the widget
    // itself ignores it; that is what makes this hint possible.
    if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType())
        return false;
    auto* field = static_cast<QWidget*>(watched);
    if (field->isEnabled())
        return false;
    // With the focus cleared, keys typed next go to no field instead of the one used before.
    if (QWidget* focused = field->window()->focusWidget())
        focused->clearFocus();
    QToolTip::showText(static_cast<QMouseEvent*>(event)->globalPosition().toPoint(), kPressEditFirst, field);
    return true;
}

// The selected row says which account is changed, the form says what it becomes. All checks come
// before the first write, and the map changes last, so a refused or failed change leaves the list
// as it was.
void CUserAccountsPage::ModifyUser() {
    const QString oldName = SelectedName();
    const QString newName = Text("User_Text");
    const QString password = Text("User_Password");
    const QString repeat = Text("User_Password_repeat");
    if (oldName.isNull()) {
        ShowMessage(kChooseUserToChange);
        return;
    }
    // Two empty fields are equal and pass; the stored password is then kept.
    if (password != repeat) {
        ShowMessage(kPasswordsDifferRetype);
        return;
    }
    // The administrator can change the password only: the role is not checked and a new name is
    // refused.
    const bool isAdmin = accountname::IsAdministrator(oldName);
    if (!isAdmin && ui::ComboCurSel(Control("user_type")) != kUserRoleIndex) {
        ShowMessage(kMustBeUser);
        return;
    }
    if (isAdmin && newName != oldName) {
        ShowMessage(kCannotRenameAdmin);
        return;
    }
    // The comparison is exact, so "bob" to "Bob" is a rename. Find then returns the account's own
    // entry, whose key equals oldName, and the name is not reported as taken.
    const bool renamed = newName != oldName;
    if (renamed) {
        if (newName.isEmpty()) {
            ShowMessage(kMissingInfo);
            return;
        }
        // Another account's name (in any letter case) would merge the two;
        // the administrator's name would make this user the administrator.
        const auto other = accounts::Find(std::as_const(m_mapUsers), newName);
        if ((other != m_mapUsers.constEnd() && other.key() != oldName) ||
            (other == m_mapUsers.constEnd() && TakenInFile(newName))) {
            ShowMessage(kNameTaken);
            return;
        }
        if (accountname::IsAdministrator(newName)) {
            ShowMessage(kNoAdminAdd);
            return;
        }
        if (const auto fault = accountname::Check(newName); fault != accountname::Fault::None) {
            ShowMessage(accountname::Message(fault));
            return;
        }
    }
    // Starts from the form already stored, so a change of name alone carries the password over
    // unhashed or hashed, as it is.
    QString stored = m_mapUsers.value(oldName);
    if (!password.isEmpty()) {
        stored = PasswordStore::Hash(password);
        if (stored.isEmpty()) {
            ShowMessage(kWriteFailed);
            return;
        }
    }
    if (renamed) {
        // The renamed account keeps its channels; the old name's entries stay.
        const QString in = CIniFile(permit::kInFile).ReadString(permit::kSection, oldName);
        // Both values are read before either is written, since a rename that differs only in
        // letter case reads and writes the same key.
        const QString out = CIniFile(permit::kOutFile).ReadString(permit::kSection, oldName);
        if (!WritePermits(newName, in, out)) {
            ShowMessage(kWriteFailed);
            return;
        }
    }
    // Removed before the insert: with an unchanged name the reverse order would delete the entry
    // just written.
    m_mapUsers.remove(oldName);
    m_mapUsers.insert(newName, stored);
    Refresh();
    if (renamed)
        emit accountChanged(QStringLiteral("account renamed: %1 to %2").arg(oldName, newName));
    // Independent of the rename above, so one click can announce both, or neither if nothing was
    // changed.
    if (!password.isEmpty())
        emit accountChanged(QStringLiteral("password changed: %1").arg(newName));
}

void CUserAccountsPage::SaveUsers() {
    // Plain passwords kept from an earlier release are stored hashed from now on.
    AccountMap users = m_mapUsers;
    bool hashed = true;
    // Works on the copy and stops at the first hash that fails, leaving m_mapUsers untouched. An
    // empty password is passed over and stays empty.
    for (auto it = users.begin(); hashed && it != users.end(); ++it)
        if (!it.value().isEmpty() && !PasswordStore::IsHashed(it.value())) {
            *it = PasswordStore::Hash(it.value());
            hashed = !it.value().isEmpty();
        }

    // The whole section in one write: a failure leaves the file as it was.
    CIniBatch batch(m_strAppDataIni, CIniBatch::Access::OwnerOnly);
    bool saved = hashed && batch.IsLoaded();
    // The old keys go first and the present accounts are written after them; the other way round
    // would delete accounts that stay. With "amy" and "bob" saved and "amy" and "cal" now in the
    // list, "amy" and "bob" are deleted, then "amy" and "cal" written. A key in neither map is
    // left alone.
    for (auto it = m_mapSavedUsers.constBegin(); saved && it != m_mapSavedUsers.constEnd(); ++it)
        saved = batch.DeleteKey(settingsfiles::kUserSection, it.key());
    for (auto it = users.constBegin(); saved && it != users.constEnd(); ++it)
        saved = batch.WriteString(settingsfiles::kUserSection, it.key(), Stored(it.value()));
    // Save is not called after an earlier step has failed, so a half-built section never reaches
    // the file.
    if (!saved || !batch.Save()) {
        emit accountChanged(QStringLiteral("accounts not saved: the file could not be written"));
        ShowMessage(kWriteFailed);
        return;
    }
    // Both maps move on only after the write succeeded. After a failure m_mapSavedUsers still
    // lists the keys in the file, so pressing "sure_user" again deletes the right ones.
    m_mapUsers = users;
    m_mapSavedUsers = users;
    emit accountChanged(QStringLiteral("accounts saved (%1)").arg(QStringList(users.keys()).join(QStringLiteral(", "))));
    ShowMessage(commontexts::kSaved);
}

void CUserAccountsPage::OpenPermitSet() {
    const QString name = SelectedName();
    if (name.isNull()) {
        ShowMessage(kChooseUserToView);
        return;
    }
    if (accountname::IsAdministrator(name)) {
        ShowMessage(kChooseOrdinaryUser);
        return;
    }
    // Every click opens a further window; the main window owns them all.
    auto* window = new CPermitSet(name, m_session.MatrixSize(), &m_wnd);
    // The name is captured by value because the window reports long after this method has
    // returned. It stays the name the window was opened with, also if the account is renamed
    // meanwhile. Passing this as the context ends the connection with the page.
    connect(window, &CPermitSet::permissionsSaved, this, [this, name](bool ok) {
        emit accountChanged(ok ? QStringLiteral("permissions saved: %1").arg(name)
                               : QStringLiteral("permissions not saved: %1").arg(name));
    });
    window->CreateWindow();
    window->CenterWindow();
    window->ShowWindow(true);
}
