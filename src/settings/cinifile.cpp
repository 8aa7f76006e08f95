/*
 * Keeps no file contents between calls: each read loads the file anew, and each edit loads it,
 * changes it in memory and saves it, so two edits in a row cost two loads and two saves. Most
 * operations go through a temporary CIniBatch. Reading a section's raw entries takes just the
 * decoded text and scans it here, so that scan must follow the same line rules as the batch.
 */
#include "cinifile.h"

#include "cinibatch.h"
#include "ininame.h"
#include "leadingint.h"

namespace {

// Counted in UTF-16 units and applied to reads alone; WriteString passes a longer value on whole.
constexpr int kMaxValueChars = 259;

// The blanks the INI parser drops around lines, names and values.
QByteArray TrimBlanks(const QByteArray& text) {
    // Unlike ininame::TrimBlanks this also drops '\r', which splitting at '\n' leaves at the end
    // of each CRLF line.
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && blank(text.at(first)))
        ++first;
    while (last > first && blank(text.at(last - 1)))
        --last;
    return text.mid(first, last - first);
}

// Same line rules as the INI parser: blanks trimmed, ';' and '#' start a
// comment, "[name]" starts a section; section names matched as CIniBatch does.
QStringList ScanSection(const QByteArray& bytes, const QString& section) {
    const QString wanted = ininame::TrimBlanks(section);
    QStringList entries;
    if (wanted.isEmpty())
        return entries;
    bool inside = false;
    bool first = true;
    for (QByteArray line : bytes.split('\n')) {
        // A byte order mark left in place would hide a '[' at the start of the first line, and
        // that section would be missed.
        if (first && line.startsWith("\xEF\xBB\xBF"))
            line.remove(0, 3);
        first = false;
        line = TrimBlanks(line);
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        if (line.startsWith('[')) {
            // A header without ']' is skipped and the current section goes on. A section that
            // appears twice sets `inside` again, so the entries of both blocks are returned.
            const int close = line.indexOf(']');
            if (close > 0)
                inside = ininame::Same(QString::fromUtf8(TrimBlanks(line.mid(1, close - 1))), wanted);
            continue;
        }
        if (!inside)
            continue;
        const int eq = line.indexOf('=');
        if (eq < 0) {
            entries << QString::fromUtf8(line);
            continue;
        }
        const QByteArray key = TrimBlanks(line.left(eq));
        if (key.isEmpty())
            continue;  // the parser drops such lines too
        // Split at the first '=' only: " a = b=c " becomes "a=b=c".
        entries << QString::fromUtf8(key + '=' + TrimBlanks(line.mid(eq + 1)));
    }
    return entries;
}

} // namespace

CIniFile::CIniFile() = default;

CIniFile::CIniFile(const QString& fileName, Access access) : m_strFileName(fileName), m_access(access) {}

CIniFile::~CIniFile() = default;

void CIniFile::SetFileName(const QString& fileName) { m_strFileName = fileName; }

QString CIniFile::PathName() const { return QString(m_strFileName).replace(u'\\', u'/'); }

int CIniFile::ReadString(const QString& section, const QString& key, QString& out) const {
    out = CIniBatch(PathName()).ReadString(section, key);
    if (out.size() > kMaxValueChars) {
        out.truncate(kMaxValueChars);
        // If units 259 and 260 form a surrogate pair, the cut leaves its first half at the end,
        // and 258 units are returned.
        if (out.back().isHighSurrogate())
            out.chop(1);  // never leave half a character
    }
    return static_cast<int>(out.size());
}

QString CIniFile::ReadString(const QString& section, const QString& key) const {
    QString out;
    ReadString(section, key, out);
    return out;
}

int CIniFile::ReadInt(const QString& section, const QString& key) const {
    return text::ReadLeadingInt(ReadString(section, key));
}

bool CIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    CIniBatch batch(PathName(), m_access);
    // A rejected name or value stops before Save, so the file is not touched.
    return batch.WriteString(section, key, value) && batch.Save();
}

bool CIniFile::WriteInt(const QString& section, const QString& key, int value) {
    return WriteString(section, key, QString::number(value));
}

bool CIniFile::DeleteKey(const QString& section, const QString& key) {
    CIniBatch batch(PathName(), m_access);
    return batch.DeleteKey(section, key) && batch.Save();
}

bool CIniFile::DeleteSection(const QString& section) {
    CIniBatch batch(PathName(), m_access);
    return batch.DeleteSection(section) && batch.Save();
}

int CIniFile::GetSectionNames(QStringList& out) const {
    out.clear();
    // The buffer's last byte is kept for the empty name that ends the list.
    const int capacity = m_nMaxSections * m_nMaxSectionName;
    int used = 0;
    for (const QString& name : CIniBatch(PathName()).GetSectionNames()) {
        // Sizes are UTF-8 bytes plus the terminator: "Per" takes 4 of the 512 * 33 = 16896. The
        // first name that does not fit ends the list, even if a later, shorter one would.
        const int size = static_cast<int>(name.toUtf8().size()) + 1;
        if (used + size > capacity)
            break;
        used += size;
        out << name;
    }
    return used;
}

QStringList CIniFile::ReadSectionEntries(const QString& section) const {
    const CIniBatch::Text text = CIniBatch::ReadText(PathName());
    return text.bReadable ? ScanSection(text.utf8, section) : QStringList();
}
