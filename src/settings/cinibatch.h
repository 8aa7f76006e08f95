#pragma once

#include <QString>
#include <QStringList>
#include <memory>

// One INI file loaded once, edited in memory and written back with one atomic
// save. CIniFile uses it for every single call; callers that write hundreds of
// keys (the device tables at close) use it directly.
//
// Section and key names are trimmed of surrounding spaces and tabs and compared
// without regard to letter case (every letter, see ininame.h); values are
// trimmed the same way. Existing entries keep their place and spelling, new
// sections and keys are appended. The file is UTF-8. A save also removes the
// temporary files that saves killed half-way left beside the file.
class CIniBatch {
public:
    explicit CIniBatch(const QString& fileName);
    ~CIniBatch();
    CIniBatch(const CIniBatch&) = delete;
    CIniBatch& operator=(const CIniBatch&) = delete;

    // False when the file exists but could not be read; such a batch reads as
    // empty and never saves, so an unreadable file is not replaced.
    bool IsLoaded() const { return m_bLoaded; }
    const QString& FileName() const { return m_strFileName; }

    // The whole value; the empty text when the section or key is missing.
    QString ReadString(const QString& section, const QString& key) const;
    bool HasKey(const QString& section, const QString& key) const;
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

    bool IsModified() const { return m_bModified; }
    // Writes the edits atomically: temporary file in the same folder, fsync,
    // rename over the old file. Nothing modified: true without touching the
    // file. False when the file could not be loaded or the write failed; the
    // old file is then left as it was.
    bool Save();

private:
    struct Data;
    QString m_strFileName;
    std::unique_ptr<Data> m_pData;
    bool m_bLoaded = true;
    bool m_bModified = false;
};
