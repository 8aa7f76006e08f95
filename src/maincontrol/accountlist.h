#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// Accounts of section "AllUser": user name -> stored password form.
using AccountMap = QMap<QString, QString>;

namespace accounts {

inline constexpr int kMaxAccounts = 9;

// Builds the account map from the section's raw "name=form" entries in file
// order, with the loading rules of the main window: an entry without "=" ends
// the loading, a repeated name keeps the later value, and loading stops once
// nine names are held.
AccountMap LoadAccounts(const QStringList& rawEntries);

} // namespace accounts
