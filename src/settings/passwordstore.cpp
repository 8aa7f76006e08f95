/*
 * Turns passwords into self-describing hash strings, checks typed passwords against stored ones
 * and writes new hashes through CIniFile. Hashing and verifying both need libsodium initialised
 * first, and without it they fail closed.
 */
#include "passwordstore.h"

#include <QByteArray>
#include <sodium.h>

#include "cinifile.h"
#include "settingsfiles.h"

namespace {

constexpr char kHashPrefix[] = "$argon2id$";

// sodium_init may run from any thread; the static makes it run once.
bool SodiumReady() {
    // A negative result alone means failure, since sodium_init returns 1 when already initialised.
    // A failure is remembered until the process ends.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

namespace PasswordStore {

QString Hash(const QString& plain) {
    if (!SodiumReady())
        return {};
    const QByteArray bytes = plain.toUtf8();
    char out[crypto_pwhash_STRBYTES] = {};
    const int rc = crypto_pwhash_str_alg(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                                         crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                                         crypto_pwhash_ALG_ARGON2ID13);
    return rc == 0 ? QString::fromLatin1(out) : QString();
}

bool IsHashed(const QString& stored) { return stored.startsWith(QLatin1String(kHashPrefix)); }

bool Matches(const QString& typed, const QString& stored) {
    if (stored.isEmpty())
        return false;
    if (!IsHashed(stored))
        return typed == stored;
    if (!SodiumReady())
        return false;
    const QByteArray hash = stored.toLatin1();
    const QByteArray bytes = typed.toUtf8();
    // Salt and limits are read from the stored string, so changing the limits in Hash leaves
    // existing entries verifiable.
    return crypto_pwhash_str_verify(hash.constData(), bytes.constData(),
                                    static_cast<unsigned long long>(bytes.size())) == 0;
}

bool SetPassword(const QString& iniPath, const QString& user, const QString& plain) {
    if (user.isEmpty() || plain.isEmpty())
        return false;
    const QString hash = Hash(plain);
    // Hash returns a null string on failure, which WriteString would take as an order to delete
    // the user's entry.
    if (hash.isEmpty())
        return false;
    CIniFile ini(iniPath, CIniFile::Access::OwnerOnly);
    return ini.WriteString(settingsfiles::kUserSection, user, hash);
}

} // namespace PasswordStore
