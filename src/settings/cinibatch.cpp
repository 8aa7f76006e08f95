#include "cinibatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSet>
#include <SimpleIni.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <limits>
#include <map>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "filetext.h"
#include "ininame.h"

Q_LOGGING_CATEGORY(lcSettings, "xbar.settings", QtInfoMsg)

struct CIniBatch::Data {
    CSimpleIniA ini{/*utf8*/ true, /*multiKey*/ false, /*multiLine*/ false};

    // The parser matches names ignoring ASCII case only; these find the stored
    // spelling of a name ignoring the case of every letter. Empty: not found.
    std::string FindSection(const QString& name) const;
    std::string FindKey(const std::string& section, const QString& name) const;
    // Every stored key of `section` that matches `name` (repeats that differ
    // beyond ASCII case are separate entries to the parser).
    std::vector<std::string> MatchingKeys(const std::string& section, const QString& name) const;

    // Stored sections known to hold only ASCII keys (true) or not (false). An
    // ASCII name is then found through the parser's own index instead of by
    // comparing it with every key: the device tables read and write several
    // hundred keys a section at start-up. False is kept when keys go away
    // (only slower); a non-ASCII key added makes it false.
    mutable std::map<std::string, bool> asciiKeysOnly;
    bool AsciiKeysOnly(const std::string& section, const CSimpleIniA::TKeyVal& keys) const;
};

namespace {

bool WriteAll(int fd, const std::string& content) {
    const char* p = content.data();
    size_t left = content.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; a folder that cannot be synced is no failure
// of the save, the data is already on disk.
void SyncFolder(const QByteArray& target) {
    const int slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : target.left(slash);
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool IsAscii(const char* text) {
    for (; *text; ++text)
        if (static_cast<unsigned char>(*text) >= 0x80)
            return false;
    return true;
}

// Two ASCII names are compared byte by byte (the common case, no decoding);
// any other pair through the one rule of ininame.h.
bool SameName(const char* stored, const QString& name, const QByteArray& nameBytes, bool nameIsAscii) {
    if (nameIsAscii && IsAscii(stored))
        return qstricmp(stored, nameBytes.constData()) == 0;
    return ininame::Same(QString::fromUtf8(stored), name);
}

constexpr char kTempSuffix[] = ".tmp";

// Temporary files of earlier saves of `targetName` ("<name>.<pid>.tmp") whose
// process is gone are what a save killed half-way left behind. Those of a
// running process (another program saving the same file) are left alone.
void RemoveStaleTemporaries(const QByteArray& targetName) {
    const QFileInfo target(QFile::decodeName(targetName));
    const QString prefix = target.fileName() + u'.';
    const QString suffix = QString::fromLatin1(kTempSuffix);
    const QDir folder = target.absoluteDir();
    const QStringList candidates =
        folder.entryList({prefix + u'*' + suffix}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : candidates) {
        const QString middle = name.mid(prefix.size(), name.size() - prefix.size() - suffix.size());
        bool isNumber = false;
        const qlonglong pid = middle.toLongLong(&isNumber);
        if (!isNumber || pid <= 0 || middle.front() == u'+' || pid > std::numeric_limits<pid_t>::max())
            continue;
        const bool gone = pid == ::getpid() || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
        if (gone)
            ::unlink(QFile::encodeName(folder.filePath(name)).constData());
    }
}

// Temporary file beside the target, fsync, rename: a reader sees the old file
// or the new one, never a torn one. The process id keeps two programs saving
// the same file (the console and xbar-passwd) off each other's temporary file.
// An owner-only file (it holds password hashes) is made 0600 at every save,
// and so is its temporary file from the start; any other keeps its mode.
bool WriteFileAtomically(const QString& fileName, const std::string& content, settingsfiles::Access access) {
    if (fileName.isEmpty())
        return false;
    const QByteArray targetName = QFile::encodeName(fileName);
    // Appended step by step: the chained operator+ form came out aliasing the
    // target name in an optimised build, which turned the save into an in-place write.
    QByteArray tempName = targetName;
    tempName.append('.').append(QByteArray::number(::getpid())).append(kTempSuffix);
    RemoveStaleTemporaries(targetName);

    // A symbolic link in the working folder is never written through: it could
    // aim a save at any file the user may write. The rename below replaces the
    // link itself with a file of its own; the link's target stays as it was.
    struct stat old {};
    bool hadOld = ::lstat(targetName.constData(), &old) == 0;
    if (hadOld && S_ISLNK(old.st_mode)) {
        qCWarning(lcSettings,
                  "%s is a symbolic link; it is replaced by a file of its own and its target is "
                  "left as it was",
                  qPrintable(QFileInfo(fileName).fileName()));
        hadOld = false;
    } else if (hadOld && !S_ISREG(old.st_mode)) {
        return false;
    }

    const bool ownerOnly = access == settingsfiles::Access::OwnerOnly;
    const mode_t newMode = ownerOnly ? 0600 : 0666;
    const int fd =
        ::open(tempName.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, newMode);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, content);
    if (ok && ownerOnly)
        ok = ::fchmod(fd, 0600) == 0;  // a temporary file left by another run may have had any mode
    else if (ok && hadOld)
        ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    if (ok)
        ok = ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok)
        ok = ::rename(tempName.constData(), targetName.constData()) == 0;
    if (!ok) {
        ::unlink(tempName.constData());
        return false;
    }
    SyncFolder(targetName);
    return true;
}

bool HasLineBreakOrNul(const QString& text) {
    return text.contains(u'\n') || text.contains(u'\r') || text.contains(QChar(u'\0'));
}

// Names the parser would read back differently are refused rather than stored.
bool IsStorableSection(const QString& section) {
    return !section.isEmpty() && !HasLineBreakOrNul(section) && !section.contains(u']');
}

bool IsStorableKey(const QString& key) {
    return !key.isEmpty() && !HasLineBreakOrNul(key) && !key.contains(u'=') && !key.startsWith(u'[') &&
           !key.startsWith(u';') && !key.startsWith(u'#');
}

std::string ToStore(const QString& text) { return text.toUtf8().toStdString(); }

} // namespace

// The first match in file order, as the profile functions find it; repeats
// that differ beyond ASCII case are separate entries to the parser.
std::string CIniBatch::Data::FindSection(const QString& name) const {
    const QByteArray bytes = name.toUtf8();
    if (bytes.isEmpty())
        return {};
    CSimpleIniA::TNamesDepend sections;
    ini.GetAllSections(sections);
    const bool ascii = IsAscii(bytes.constData());
    const CSimpleIniA::Entry* first = nullptr;
    for (const auto& entry : sections)
        if ((!first || entry.nOrder < first->nOrder) && SameName(entry.pItem, name, bytes, ascii))
            first = &entry;
    return first ? std::string(first->pItem) : std::string();
}

std::string CIniBatch::Data::FindKey(const std::string& section, const QString& name) const {
    const std::vector<std::string> keys = MatchingKeys(section, name);
    return keys.empty() ? std::string() : keys.front();
}

bool CIniBatch::Data::AsciiKeysOnly(const std::string& section, const CSimpleIniA::TKeyVal& keys) const {
    const auto known = asciiKeysOnly.find(section);
    if (known != asciiKeysOnly.end())
        return known->second;
    bool all = true;
    for (const auto& [key, value] : keys)
        if (!IsAscii(key.pItem)) {
            all = false;
            break;
        }
    asciiKeysOnly.emplace(section, all);
    return all;
}

// In file order.
std::vector<std::string> CIniBatch::Data::MatchingKeys(const std::string& section,
                                                       const QString& name) const {
    std::vector<std::pair<int, std::string>> found;
    const QByteArray bytes = name.toUtf8();
    const CSimpleIniA::TKeyVal* keys = section.empty() ? nullptr : ini.GetSection(section.c_str());
    if (!keys || bytes.isEmpty())
        return {};
    const bool ascii = IsAscii(bytes.constData());
    if (ascii && AsciiKeysOnly(section, *keys)) {
        // The parser's order ignores ASCII case, as SameName does for two ASCII names.
        const auto [from, to] = keys->equal_range(CSimpleIniA::Entry(bytes.constData()));
        for (auto it = from; it != to; ++it)
            found.emplace_back(it->first.nOrder, it->first.pItem);
    } else {
        for (const auto& [key, value] : *keys)
            if (SameName(key.pItem, name, bytes, ascii))
                found.emplace_back(key.nOrder, key.pItem);
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> names;
    for (auto& [order, key] : found)
        names.push_back(std::move(key));
    return names;
}

namespace {
// Each fault of a file is said once a run: the login reads app_data.ini about
// ten times, and a file written every few seconds (the routing) would
// otherwise repeat the same line on every write. Reads run on more than one
// thread (the routing's writes), hence the lock.
void WarnOnce(const QString& name, const QString& text) {
    static std::mutex lock;
    static QSet<QString> said;
    {
        const std::lock_guard guard(lock);
        if (said.contains(name + u'\n' + text))
            return;
        said.insert(name + u'\n' + text);
    }
    qCWarning(lcSettings, "%s %s", qPrintable(name), qPrintable(text));
}
} // namespace

CIniBatch::Text CIniBatch::ReadText(const QString& fileName) {
    Text result;
    const QString path = QString(fileName).replace(u'\\', u'/');
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return result;  // a missing file reads as empty and is created by the first save
    result.bExists = true;
    result.bReadable = false;
    const QString name = info.fileName();
    if (!info.isFile()) {
        WarnOnce(name, QStringLiteral("is not a regular file; it is not read and not replaced"));
        return result;
    }
    if (info.size() > settingsfiles::kMaxFileBytes) {
        WarnOnce(name,
                 QStringLiteral("is too large to be a settings file (%1 bytes, at most %2); it is not read "
                                "and not replaced")
                     .arg(info.size())
                     .arg(settingsfiles::kMaxFileBytes));
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        WarnOnce(name, QStringLiteral("cannot be read; it is not replaced"));
        return result;
    }
    // Bounded even if the file grew since it was measured.
    const QByteArray bytes = file.read(settingsfiles::kMaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > settingsfiles::kMaxFileBytes) {
        WarnOnce(name, QStringLiteral("cannot be read; it is not replaced"));
        return result;
    }
    std::optional<QByteArray> utf8 = text::SettingsTextToUtf8(bytes);
    if (!utf8) {
        WarnOnce(name, QStringLiteral("is neither UTF-8 nor GB18030 text; it is not read and not replaced"));
        return result;
    }
    result.bReadable = true;
    result.utf8 = std::move(*utf8);
    return result;
}

CIniBatch::CIniBatch(const QString& fileName, Access access)
    : m_strFileName(QString(fileName).replace(u'\\', u'/')), m_pData(std::make_unique<Data>()), m_access(access) {
    m_pData->ini.SetSpaces(false);
    const Text text = ReadText(m_strFileName);
    m_bExists = text.bExists;
    m_bLoaded = text.bReadable;
    if (!m_bLoaded || text.utf8.isEmpty())
        return;
    if (m_pData->ini.LoadData(text.utf8.constData(), text.utf8.size()) < 0) {
        qCWarning(lcSettings, "%s cannot be read as an INI file; it is not replaced",
                  qPrintable(QFileInfo(m_strFileName).fileName()));
        m_pData->ini.Reset();
        m_pData->asciiKeysOnly.clear();
        m_bLoaded = false;
    }
}

CIniBatch::~CIniBatch() = default;

QString CIniBatch::ReadString(const QString& section, const QString& key) const {
    const std::string s = m_pData->FindSection(ininame::TrimBlanks(section));
    const std::string k = m_pData->FindKey(s, ininame::TrimBlanks(key));
    if (k.empty())
        return {};
    return QString::fromUtf8(m_pData->ini.GetValue(s.c_str(), k.c_str(), ""));
}

bool CIniBatch::HasKey(const QString& section, const QString& key) const {
    const std::string s = m_pData->FindSection(ininame::TrimBlanks(section));
    return !m_pData->FindKey(s, ininame::TrimBlanks(key)).empty();
}

bool CIniBatch::HasSection(const QString& section) const {
    return !m_pData->FindSection(ininame::TrimBlanks(section)).empty();
}

bool CIniBatch::WriteString(const QString& section, const QString& key, const QString& value) {
    if (value.isNull())
        return DeleteKey(section, key);
    const QString sectionName = ininame::TrimBlanks(section);
    const QString keyName = ininame::TrimBlanks(key);
    if (!IsStorableSection(sectionName) || !IsStorableKey(keyName) || HasLineBreakOrNul(value))
        return false;
    // An existing section or key keeps the spelling it has in the file.
    std::string s = m_pData->FindSection(sectionName);
    if (s.empty())
        s = ToStore(sectionName);
    std::string k = m_pData->FindKey(s, keyName);
    if (k.empty())
        k = ToStore(keyName);
    // The parser trims values when it reads them back.
    const std::string v = ToStore(ininame::TrimBlanks(value));
    const char* current = m_pData->ini.GetValue(s.c_str(), k.c_str(), nullptr);
    if (current && v == current)
        return true;
    if (m_pData->ini.SetValue(s.c_str(), k.c_str(), v.c_str()) < 0)
        return false;
    if (!IsAscii(k.c_str()))
        m_pData->asciiKeysOnly[s] = false;
    m_bModified = true;
    return true;
}

bool CIniBatch::WriteInt(const QString& section, const QString& key, int value) {
    return WriteString(section, key, QString::number(value));
}

bool CIniBatch::DeleteKey(const QString& section, const QString& key) {
    const std::string s = m_pData->FindSection(ininame::TrimBlanks(section));
    for (const std::string& k : m_pData->MatchingKeys(s, ininame::TrimBlanks(key)))
        if (m_pData->ini.Delete(s.c_str(), k.c_str(), /*removeEmptySection*/ false))
            m_bModified = true;
    return true;
}

bool CIniBatch::DeleteSection(const QString& section) {
    const std::string s = m_pData->FindSection(ininame::TrimBlanks(section));
    if (s.empty())
        return true;
    if (m_pData->ini.Delete(s.c_str(), nullptr))
        m_bModified = true;
    m_pData->asciiKeysOnly.erase(s);
    return true;
}

QStringList CIniBatch::GetSectionNames() const {
    CSimpleIniA::TNamesDepend sections;
    m_pData->ini.GetAllSections(sections);
    sections.sort(CSimpleIniA::Entry::LoadOrder());
    QStringList names;
    for (const auto& entry : sections) {
        if (*entry.pItem)
            names << QString::fromUtf8(entry.pItem);
    }
    return names;
}

bool CIniBatch::Save() {
    if (!m_bLoaded)
        return false;
    if (!m_bModified)
        return true;
    std::string content;
    if (m_pData->ini.Save(content, /*addSignature*/ false) < 0)
        return false;
    if (!WriteFileAtomically(m_strFileName, content, m_access))
        return false;
    m_bModified = false;
    return true;
}
