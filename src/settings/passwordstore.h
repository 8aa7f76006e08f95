#pragma once

#include <QString>

// Stored password forms of section "AllUser": libsodium's Argon2id string,
// recognised by its "$argon2id$" prefix; any other value is a legacy plain
// password. Neither a password nor a stored form is ever logged.
namespace PasswordStore {

// A new salted Argon2id string (interactive limits); empty if hashing failed.
QString Hash(const QString& plain);
bool IsHashed(const QString& stored);
// Hashed: verified against the stored salt and hash. Otherwise the whole text,
// case-sensitive. An empty stored value never matches.
bool Matches(const QString& typed, const QString& stored);
// Writes the hash of `plain` as USER's entry of "AllUser" in `iniPath`, creating
// file and section, and leaves the file readable by its owner only. False for
// an empty user or password, or a failed write.
bool SetPassword(const QString& iniPath, const QString& user, const QString& plain);

} // namespace PasswordStore
