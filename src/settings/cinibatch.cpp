#include "cinibatch.h"

#include <QFile>
#include <QFileInfo>
#include <SimpleIni.h>

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

struct CIniBatch::Data {
    CSimpleIniA ini{/*utf8*/ true, /*multiKey*/ false, /*multiLine*/ false};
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

// Temporary file beside the target, fsync, rename: a reader sees the old file
// or the new one, never a torn one. The process id keeps two programs saving
// the same file (the console and xbar-passwd) off each other's temporary file.
bool WriteFileAtomically(const QString& fileName, const std::string& content) {
    if (fileName.isEmpty())
        return false;
    QString target = fileName;
    const QFileInfo info(fileName);
    if (info.isSymLink() && !info.canonicalFilePath().isEmpty())
        target = info.canonicalFilePath();  // replace the file the link points at, keep the link
    const QByteArray targetName = QFile::encodeName(target);
    // Appended step by step: the chained operator+ form came out aliasing the
    // target name in an optimised build, which turned the save into an in-place write.
    QByteArray tempName = targetName;
    tempName.append('.').append(QByteArray::number(::getpid())).append(".tmp");

    struct stat old {};
    const bool hadOld = ::stat(targetName.constData(), &old) == 0;
    if (hadOld && !S_ISREG(old.st_mode))
        return false;

    const int fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, content);
    if (ok && hadOld)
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

CIniBatch::CIniBatch(const QString& fileName)
    : m_strFileName(QString(fileName).replace(u'\\', u'/')), m_pData(std::make_unique<Data>()) {
    m_pData->ini.SetSpaces(false);
    const QFileInfo info(m_strFileName);
    if (m_strFileName.isEmpty() || !info.exists())
        return;  // a missing file reads as empty and is created by the first save
    QFile file(m_strFileName);
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        m_bLoaded = false;
        return;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError || m_pData->ini.LoadData(bytes.constData(), bytes.size()) < 0) {
        m_pData->ini.Reset();
        m_bLoaded = false;
    }
}

CIniBatch::~CIniBatch() = default;

QString CIniBatch::ReadString(const QString& section, const QString& key) const {
    const std::string s = ToStore(section.trimmed());
    const std::string k = ToStore(key.trimmed());
    if (s.empty() || k.empty())
        return {};
    return QString::fromUtf8(m_pData->ini.GetValue(s.c_str(), k.c_str(), ""));
}

bool CIniBatch::HasKey(const QString& section, const QString& key) const {
    const std::string s = ToStore(section.trimmed());
    const std::string k = ToStore(key.trimmed());
    return !s.empty() && !k.empty() && m_pData->ini.GetValue(s.c_str(), k.c_str(), nullptr) != nullptr;
}

bool CIniBatch::WriteString(const QString& section, const QString& key, const QString& value) {
    if (value.isNull())
        return DeleteKey(section, key);
    const QString sectionName = section.trimmed();
    const QString keyName = key.trimmed();
    if (!IsStorableSection(sectionName) || !IsStorableKey(keyName) || HasLineBreakOrNul(value))
        return false;
    const std::string s = ToStore(sectionName);
    const std::string k = ToStore(keyName);
    const std::string v = ToStore(value.trimmed());  // the parser trims values when it reads them back
    const char* current = m_pData->ini.GetValue(s.c_str(), k.c_str(), nullptr);
    if (current && v == current)
        return true;
    if (m_pData->ini.SetValue(s.c_str(), k.c_str(), v.c_str()) < 0)
        return false;
    m_bModified = true;
    return true;
}

bool CIniBatch::WriteInt(const QString& section, const QString& key, int value) {
    return WriteString(section, key, QString::number(value));
}

bool CIniBatch::DeleteKey(const QString& section, const QString& key) {
    const std::string s = ToStore(section.trimmed());
    const std::string k = ToStore(key.trimmed());
    if (s.empty() || k.empty())
        return true;
    if (m_pData->ini.Delete(s.c_str(), k.c_str(), /*removeEmptySection*/ false))
        m_bModified = true;
    return true;
}

bool CIniBatch::DeleteSection(const QString& section) {
    const std::string s = ToStore(section.trimmed());
    if (s.empty())
        return true;
    if (m_pData->ini.Delete(s.c_str(), nullptr))
        m_bModified = true;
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
    if (!WriteFileAtomically(m_strFileName, content))
        return false;
    m_bModified = false;
    return true;
}
