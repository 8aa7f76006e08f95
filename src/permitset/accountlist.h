#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// Accounts of section "AllUser": user name -> stored password form. Rows are in
// code order of the names; two names that differ only in letter case are one
// account, as they are one key of the file.
using AccountMap = QMap<QString, QString>;

namespace accounts {

inline constexpr int kMaxAccounts = 9;

// Builds the account map from the section's raw "name=form" entries in file
// order, with the loading rules of the main window: an entry without "=" ends
// the loading, a repeated name (in any letter case) keeps its first spelling
// and the later value, and loading stops once nine names are held.
AccountMap LoadAccounts(const QStringList& rawEntries);

// The entry whose name equals `name` ignoring letter case, or constEnd().
AccountMap::const_iterator Find(const AccountMap& users, const QString& name);

} // namespace accounts
