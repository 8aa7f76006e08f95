#pragma once

#include <QString>
#include <QStringList>

#include "settingsfiles.h"

// Binds one INI file name and goes to the file on every call, so a value
// written through one instance is seen at once by every other. Names like
// ".\app_data.ini" resolve in the current directory ('\' is read as '/').
// Missing file, section or key read as the empty text; a write creates what it
// needs and replaces the file atomically (see CIniBatch for the file rules).
class CIniFile {
public:
    using Access = settingsfiles::Access;

    CIniFile();
    // `access` says who may read the file after a write (see settingsfiles.h).
    explicit CIniFile(const QString& fileName, Access access = Access::Shared);
    virtual ~CIniFile();

    void SetFileName(const QString& fileName);
    const QString& FileName() const { return m_strFileName; }

    // At most 259 characters, as the settings readers have always received;
    // returns the number of characters in `out`.
    int ReadString(const QString& section, const QString& key, QString& out) const;
    QString ReadString(const QString& section, const QString& key) const;
    // Leading decimal digits with an optional sign; 0 when missing or no number.
    int ReadInt(const QString& section, const QString& key) const;
    // A null value deletes the key. False when the file was not written.
    bool WriteString(const QString& section, const QString& key, const QString& value);
    bool WriteInt(const QString& section, const QString& key, int value);
    // A missing key leaves the file untouched and is no failure.
    bool DeleteKey(const QString& section, const QString& key);
    bool DeleteSection(const QString& section);
    // Section names in file order; returns the size the names take as a list of
    // zero-terminated UTF-8 names in a buffer of m_nMaxSections * m_nMaxSectionName
    // + 1 bytes. Names past that buffer are left out.
    int GetSectionNames(QStringList& out) const;
    // The raw entries of one section in file order as "key=value" texts (the
    // section block read that the main window uses to load accounts); a line
    // without '=' comes back as it stands. Empty when missing.
    QStringList ReadSectionEntries(const QString& section) const;

private:
    QString PathName() const;

    QString m_strFileName;
    Access m_access = Access::Shared;
    int m_nMaxSections = 512;
    int m_nMaxSectionName = 33;
};
