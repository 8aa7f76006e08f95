#include "accountlist.h"

#include "ininame.h"

namespace accounts {

AccountMap LoadAccounts(const QStringList& rawEntries) {
    AccountMap users;
    for (const QString& entry : rawEntries) {
        const int eq = entry.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;  // the INI reader skips such a line too; the accounts after it still log in
        const QString name = entry.left(eq);
        const auto known = Find(users, name);
        const QString key = known != users.constEnd() ? known.key() : name;
        users.insert(key, entry.mid(eq + 1));
    }
    return users;
}

AccountMap::const_iterator Find(const AccountMap& users, const QString& name) {
    for (auto it = users.constBegin(); it != users.constEnd(); ++it)
        if (ininame::Same(it.key(), name))
            return it;
    return users.constEnd();
}

} // namespace accounts
