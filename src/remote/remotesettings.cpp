/*
 * Loads the remote-control settings from the ini file, writes them back, judges whether they can
 * be used, and decides whether a peer address is admitted. Read takes the text without judging it,
 * so Check has to pass before the values are relied on. Check and AllowedSubnets split and parse
 * allowFrom with the same two helpers, so an entry that passes the check is also one that Allows
 * compares with.
 */
#include "remotesettings.h"

#include <QStringList>

#include "accountname.h"
#include "cinibatch.h"
#include "cinifile.h"
#include "settingsfiles.h"

namespace {

using namespace settingsfiles;

// A whole number in decimal, or -1.
int Whole(const QString& text) {
    // "12x", an empty text or a number beyond int gives -1. Port and maxClients both start at 1,
    // so Check reports that -1 as a fault.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : -1;
}

QStringList Entries(const QString& list) {
    QStringList entries;
    for (const QString& part : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (const QString entry = part.trimmed(); !entry.isEmpty())
            entries << entry;
    return entries;
}

// "10.0.0.5" or "10.0.0.0/24": an address alone is a subnet of one.
bool Subnet(const QString& entry, QPair<QHostAddress, int>& subnet) {
    if (entry.contains(QLatin1Char('/'))) {
        // A text that parseSubnet cannot read comes back as a null address with length -1.
        subnet = QHostAddress::parseSubnet(entry);
        return !subnet.first.isNull() && subnet.second >= 0;
    }
    QHostAddress address;
    if (!address.setAddress(entry))
        return false;
    // With the full prefix length, isInSubnet matches this one address only.
    subnet = {address, address.protocol() == QAbstractSocket::IPv6Protocol ? 128 : 32};
    return true;
}

} // namespace

RemoteSettings RemoteSettings::Read(const QString& iniFile) {
    const CIniFile ini(iniFile);
    RemoteSettings settings;
    const auto text = [&](QLatin1String key, const QString& otherwise) {
        QString value;
        return ini.ReadString(kRemoteSection, key, value) > 0 ? value.trimmed() : otherwise;
    };
    // Only the exact text "1" switches the server on; "true" or "yes" leaves it off.
    settings.enabled = text(kRemoteEnabledKey, QStringLiteral("0")) == QLatin1String("1");
    settings.bind = text(kRemoteBindKey, settings.bind);
    settings.port = Whole(text(kRemotePortKey, QString::number(kDefaultPort)));
    settings.maxClients = Whole(text(kRemoteMaxClientsKey, QString::number(kDefaultMaxClients)));
    settings.account = text(kRemoteAccountKey, {});
    settings.allowFrom = text(kRemoteAllowFromKey, {});
    return settings;
}

bool RemoteSettings::Write(const QString& iniFile) const {
    CIniBatch ini(iniFile, Access::OwnerOnly);
    // The chain stops at the first step that fails, so Save runs only after all six keys were
    // taken. The values go out as they stand; Check is a separate call.
    return ini.IsLoaded() && ini.WriteString(kRemoteSection, kRemoteEnabledKey, enabled ? "1" : "0") &&
           ini.WriteString(kRemoteSection, kRemoteBindKey, bind) &&
           ini.WriteInt(kRemoteSection, kRemotePortKey, port) &&
           ini.WriteInt(kRemoteSection, kRemoteMaxClientsKey, maxClients) &&
           ini.WriteString(kRemoteSection, kRemoteAccountKey,
                           account.isEmpty() ? QStringLiteral("") : account) &&
           ini.WriteString(kRemoteSection, kRemoteAllowFromKey,
                           allowFrom.isEmpty() ? QStringLiteral("") : allowFrom) &&
           ini.Save();
}

RemoteSettings::Fault RemoteSettings::Check(const QString& iniFile) const {
    if (QHostAddress address; !address.setAddress(bind))
        return Fault::Bind;
    if (port < 1 || port > 65535)
        return Fault::Port;
    if (maxClients < 1 || maxClients > kMostClients)
        return Fault::MaxClients;
    if (!account.isEmpty()) {
        // Only an existing ordinary account: the administrator's rights, or an
        // unknown name's (no permission entry allows everything), are too wide
        // for whoever can reach the port.
        const CIniBatch ini(iniFile);
        if (accountname::IsAdministrator(account) ||
            accountname::Check(account) != accountname::Fault::None ||
            !ini.HasKey(settingsfiles::kUserSection, account))
            return Fault::Account;
    }
    for (const QString& entry : Entries(allowFrom))
        if (QPair<QHostAddress, int> subnet; !Subnet(entry, subnet))
            return Fault::AllowFrom;
    return Fault::None;
}

bool RemoteSettings::IsLoopback() const {
    const QHostAddress address(bind);
    return address.isLoopback();
}

QList<QPair<QHostAddress, int>> RemoteSettings::AllowedSubnets() const {
    QList<QPair<QHostAddress, int>> subnets;
    // Entries that do not parse are left out. A list with none left reads as "no restriction" in
    // Allows, which is why Check must pass first.
    for (const QString& entry : Entries(allowFrom))
        if (QPair<QHostAddress, int> subnet; Subnet(entry, subnet))
            subnets << subnet;
    return subnets;
}

bool RemoteSettings::Allows(const QHostAddress& peer) const {
    const QList<QPair<QHostAddress, int>> subnets = AllowedSubnets();
    if (subnets.isEmpty())
        return true;
    // An IPv4 peer on a dual-stack socket arrives as ::ffff:a.b.c.d.
    bool mapped = false;
    const QHostAddress v4(peer.toIPv4Address(&mapped));
    for (const auto& subnet : subnets)
        if (peer.isInSubnet(subnet) || (mapped && v4.isInSubnet(subnet)))
            return true;
    return false;
}
