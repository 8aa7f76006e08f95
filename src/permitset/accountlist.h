#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include "accountname.h"

// Accounts of section "AllUser": user name -> stored password form. Rows are in
// code order of the names; two names that differ only in letter case are one
// account, as they are one key of the file.
using AccountMap = QMap<QString, QString>;

namespace accounts {

inline constexpr int kMaxAccounts = accountname::kMaxAccounts;

// Builds the account map from the section's raw "name=form" entries in file
// order: a repeated name (in any letter case) keeps its first spelling and the
// later value. Every account of the file is loaded, also beyond nine (a file
// edited by hand or by an older tool), so none is hidden from the page and
// none is lost or overwritten at its next save; a line without "=" is skipped.
AccountMap LoadAccounts(const QStringList& rawEntries);

// The entry whose name equals `name` ignoring letter case, or constEnd().
AccountMap::const_iterator Find(const AccountMap& users, const QString& name);

} // namespace accounts
