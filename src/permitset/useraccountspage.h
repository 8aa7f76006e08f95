#pragma once

#include <QObject>
#include <QString>

#include "accountlist.h"
#include "inotifypage.h"

class CConsoleSession;
class CSkinWindow;
class QWidget;

// The user page of the main window: lists the accounts, adds, deletes,
// renames and re-passwords them on the main window's in-memory list, writes
// the list to section "AllUser" on "sure_user" and opens the permission
// window for an ordinary user. Names are one account in any letter case, as
// they are one key of the file.
class CUserAccountsPage : public QObject, public INotifyPage {
    Q_OBJECT
public:
    CUserAccountsPage(CSkinWindow& wnd, AccountMap& users, AccountMap& savedUsers, QString appDataIni,
                      const CConsoleSession& session);

    // Text of a cell of "userlist"; empty for any other list or a row past the end.
    QString GetItemText(const QWidget* list, int row, int column) const;
    void FillUserList();

    // "add_user", "delete_user", "edit_user", "save_user", "sure_user" and
    // "permit_set"; false for any other control.
    bool OnClick(const QString& name);
    bool Claims(const QString& type, const QString& name) const override;
    void Handle(const QString& type, const QString& name, QWidget* sender) override;
    // "itemselect" of "userlist": shows the selected account in the form.
    void OnUserSelected();
    // Once the layout is built: the form's fields stay shut until "edit_user",
    // say so, and a click on them while shut takes the keyboard from any other field.
    void GuardForm();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // What changed, for the activity log: names only, never a password or its hash.
    void accountChanged(const QString& what);

private:
    struct HandlerRow {
        const char* control;
        void (CUserAccountsPage::*handler)();
    };
    static const HandlerRow kHandlers[6];

    void AddUser();
    void DeleteUser();
    void EnableForm();
    void LockForm(bool locked);
    void ModifyUser();
    void SaveUsers();
    void OpenPermitSet();

    QWidget* Control(const char* name) const;
    QString Text(const char* name) const;
    QString SelectedName() const; // null when no row is selected
    // The name is an entry of "AllUser" that this page did not load.
    bool TakenInFile(const QString& name) const;
    void ShowMessage(const QString& text);
    void Refresh();

    CSkinWindow& m_wnd;
    AccountMap& m_mapUsers;
    AccountMap& m_mapSavedUsers;
    QString m_strAppDataIni;
    const CConsoleSession& m_session; // the matrix size the permission window pages
};
