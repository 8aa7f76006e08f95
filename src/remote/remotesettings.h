#pragma once

#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QString>

// Section "Remote" of app_data.ini: whether and where the remote-control
// server listens, how many clients it takes, from where, and as whom they
// switch. Read whole, checked whole: a bad value is never used or saved.
struct RemoteSettings {
    static constexpr quint16 kDefaultPort = 9990;
    static constexpr int kDefaultMaxClients = 8;
    static constexpr int kMostClients = 64;

    bool enabled = false;
    QString bind = QStringLiteral("127.0.0.1");
    int port = kDefaultPort;
    int maxClients = kDefaultMaxClients;
    QString account;   // empty: clients may look but not switch
    QString allowFrom; // empty: any address that reaches the bind address

    // What app_data.ini holds now (defaults for what is missing). Values are
    // taken as text; Check() says whether they can be used.
    static RemoteSettings Read(const QString& iniFile);
    // Writes the six keys in one save; false when the file could not be written.
    bool Write(const QString& iniFile) const;

    enum class Fault {
        None,
        Bind,       // not an IP address
        Port,       // not 1 to 65535
        MaxClients, // not 1 to kMostClients
        Account,    // no such account, or the administrator
        AllowFrom,  // an entry that is neither an address nor a subnet
    };
    // The first value that cannot be used; the account is looked up in `iniFile`.
    Fault Check(const QString& iniFile) const;
    // Whether the server listens on this machine only.
    bool IsLoopback() const;
    // AllowFrom as (address, prefix length) pairs; valid only when Check() passed.
    QList<QPair<QHostAddress, int>> AllowedSubnets() const;
    // True when `peer` may connect.
    bool Allows(const QHostAddress& peer) const;
};
