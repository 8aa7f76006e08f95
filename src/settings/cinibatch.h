#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "settingsfiles.h"

// One INI file loaded once, edited in memory and written back with one atomic
// save. CIniFile uses it for every single call; callers that write hundreds of
// keys (the device tables at close) use it directly.
//
// Section and key names are trimmed of surrounding spaces and tabs and compared
// without regard to letter case (every letter, see ininame.h); values are
// trimmed the same way. Existing entries keep their place and spelling, new
// sections and keys are appended. The file is written as UTF-8; a file that is
// not valid UTF-8 was written by the earlier Windows release and is read as
// GB18030. A save also removes the temporary files that saves killed half-way
// left beside the file.
class CIniBatch {
public:
    using Access = settingsfiles::Access;

    // `access` says who may read the file after a save (see settingsfiles.h).
    explicit CIniBatch(const QString& fileName, Access access = Access::Shared);
    ~CIniBatch();
    CIniBatch(const CIniBatch&) = delete;
    CIniBatch& operator=(const CIniBatch&) = delete;

    // False when the file exists but could not be read (not a regular file, a
    // read error, larger than settingsfiles::kMaxFileBytes, or bytes that are
    // neither UTF-8 nor GB18030); such a batch reads as empty and never saves,
    // so an unreadable file is not replaced. A warning names the file.
    bool IsLoaded() const { return m_bLoaded; }
    // The file (or something in its place) existed when the batch was made.
    bool Exists() const { return m_bExists; }
    const QString& FileName() const { return m_strFileName; }

    // The whole value; the empty text when the section or key is missing.
    QString ReadString(const QString& section, const QString& key) const;
    bool HasKey(const QString& section, const QString& key) const;
    bool HasSection(const QString& section) const;
    // A null value deletes the key, as a write with no value does. False when
    // a name or the value cannot be stored in an INI line (line breaks, '=' in
    // a key, ']' in a section, an empty key).
    bool WriteString(const QString& section, const QString& key, const QString& value);
    bool WriteInt(const QString& section, const QString& key, int value);
    // A missing key or section is no change.
    bool DeleteKey(const QString& section, const QString& key);
    bool DeleteSection(const QString& section);
    // Named sections in file order (keys before the first header are not a section).
    QStringList GetSectionNames() const;

    // The file's text as UTF-8, read by the rules above; nothing when it is
    // missing or cannot be read. For readers that scan the raw lines.
    struct Text {
        bool bExists = false;
        bool bReadable = true;
        QByteArray utf8;
    };
    static Text ReadText(const QString& fileName);

    bool IsModified() const { return m_bModified; }
    // Writes the edits atomically: temporary file in the same folder, fsync,
    // rename over the old file. Nothing modified: true without touching the
    // file. False when the file could not be loaded or the write failed; the
    // old file is then left as it was. A symbolic link in the file's place is
    // replaced by the new file, never written through.
    bool Save();

private:
    struct Data;
    QString m_strFileName;
    std::unique_ptr<Data> m_pData;
    Access m_access;
    bool m_bExists = false;
    bool m_bLoaded = true;
    bool m_bModified = false;
};
