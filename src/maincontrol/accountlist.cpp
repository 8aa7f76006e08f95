/*
 * Splits each entry at its first "=", so "ann=x=y" stores "x=y" under "ann" and a form may contain
 * "=".
 */
#include "accountlist.h"

namespace accounts {

AccountMap LoadAccounts(const QStringList& rawEntries) {
    AccountMap users;
    for (const QString& entry : rawEntries) {
        const int eq = entry.indexOf(QLatin1Char('='));
        if (eq < 0)
            break;
        users.insert(entry.left(eq), entry.mid(eq + 1));
        if (users.size() >= kMaxAccounts)
            break;
    }
    return users;
}

} // namespace accounts
