#include "accountlist.h"

#include "ininame.h"

namespace accounts {

AccountMap LoadAccounts(const QStringList& rawEntries) {
    AccountMap users;
    for (const QString& entry : rawEntries) {
        const int eq = entry.indexOf(QLatin1Char('='));
        if (eq < 0)
            break;
        const QString name = entry.left(eq);
        const auto known = Find(users, name);
        const QString key = known != users.constEnd() ? known.key() : name;
        users.insert(key, entry.mid(eq + 1));
        if (users.size() >= kMaxAccounts)
            break;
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
