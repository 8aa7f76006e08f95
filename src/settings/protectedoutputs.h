#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <set>
#include <vector>

// The outputs this console refuses to switch: the operator protects an output
// that must not change (a programme feed on air) and releases it later. Every
// way of switching in this console asks here first. Kept in a file of its own
// beside the INI files, written atomically at each change, so that a
// protection outlives a restart or a crash. The matrix knows nothing of it.
class CProtectedOutputs : public QObject {
    Q_OBJECT
public:
    // Loads the file named `fileName` (settingsfiles::kProtectedOutputs by default).
    // A file that exists but cannot be read (too large, not text, a folder)
    // protects every output: what it held is unknown, and a switch let through
    // could cut a programme feed on air.
    explicit CProtectedOutputs(QString fileName = {}, QObject* parent = nullptr);

    // False while the file could not be read and every output counts as protected.
    bool IsReadable() const { return m_bReadable; }
    const QString& FileName() const { return m_strFileName; }
    // Where an unreadable file is moved when the administrator first releases
    // an output: kept for a look, not read again.
    QString SetAsideName() const { return m_strFileName + QStringLiteral(".unreadable"); }

    bool IsProtected(int output) const { return m_outputs.count(output) != 0; }
    const std::set<int>& Outputs() const { return m_outputs; }
    // The protected ones among `outputs`, ascending.
    std::vector<int> Among(const std::vector<int>& outputs) const;
    // `outputs` less the protected ones, in their order.
    std::vector<int> Without(const std::vector<int>& outputs) const;

    // Protects or releases `output` for `user` and saves at once. False when
    // the file could not be written: the set is then left as it was, so that
    // what is shown is what a restart will find. Releasing while the file is
    // unreadable re-reads it first; still unreadable, the file is set aside
    // and a new one protects every output but the released one.
    bool Protect(int output, const QString& user);
    bool Release(int output);

    // "5、7、12" for a message.
    static QString List(const std::vector<int>& outputs);

    static inline const QLatin1String kSection{"Protected"};
    // Key "out<k>", the value who protected it.
    static QString Key(int output);

signals:
    void changed(int output, bool isProtected);
    // The unreadable file was moved to `asideName` and a readable one written.
    void setAside(const QString& asideName);

private:
    bool Write(int output, const QString& value);
    bool Load();
    bool ReplaceUnreadable(int released);

    QString m_strFileName;
    std::set<int> m_outputs;
    bool m_bReadable = true;
};
