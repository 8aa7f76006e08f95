#include "protectedoutputs.h"

#include <QFile>
#include <cerrno>
#include <cstdio>

#include "cinibatch.h"
#include "commontexts.h"
#include "leadingint.h"
#include "matrixsizes.h"
#include "settingsfiles.h"

namespace {
const QLatin1String kKeyPrefix{"out"};
// Outputs beyond the largest matrix are not ours to keep.
constexpr int kMaxOutput = matrix::kLargestSize;
} // namespace

CProtectedOutputs::CProtectedOutputs(QString fileName, QObject* parent)
    : QObject(parent), m_strFileName(fileName.isEmpty() ? QString(settingsfiles::kProtectedOutputs) : fileName) {
    Load();
}

bool CProtectedOutputs::Load() {
    const CIniBatch file{m_strFileName};
    m_outputs.clear();
    m_bReadable = file.IsLoaded();
    for (int out = 1; out <= kMaxOutput; ++out)
        if (!m_bReadable || file.HasKey(kSection, Key(out)))
            m_outputs.insert(out);
    return m_bReadable;
}

QString CProtectedOutputs::Key(int output) {
    return kKeyPrefix + QString::number(output);
}

std::vector<int> CProtectedOutputs::Among(const std::vector<int>& outputs) const {
    std::vector<int> hit;
    for (int out : outputs)
        if (IsProtected(out))
            hit.push_back(out);
    return hit;
}

std::vector<int> CProtectedOutputs::Without(const std::vector<int>& outputs) const {
    std::vector<int> free;
    for (int out : outputs)
        if (!IsProtected(out))
            free.push_back(out);
    return free;
}

bool CProtectedOutputs::Protect(int output, const QString& user) {
    if (output < 1 || output > kMaxOutput)
        return false;
    if (IsProtected(output))
        return true;
    // A key with an empty value would read back as no key at all.
    if (!Write(output, user.isEmpty() ? QStringLiteral("-") : user))
        return false;
    m_outputs.insert(output);
    emit changed(output, true);
    return true;
}

bool CProtectedOutputs::Release(int output) {
    if (!IsProtected(output))
        return true;
    if (!m_bReadable) {
        const std::set<int> before = m_outputs;
        // Mended meanwhile: what it holds decides.
        if (Load()) {
            for (int out : before)
                if (!IsProtected(out))
                    emit changed(out, false);
            return Release(output);
        }
        if (output < 1 || output > kMaxOutput || !ReplaceUnreadable(output))
            return false;
        m_bReadable = true;
        emit setAside(SetAsideName());
        m_outputs.erase(output);
        emit changed(output, false);
        return true;
    }
    if (!Write(output, QString()))
        return false;
    m_outputs.erase(output);
    emit changed(output, false);
    return true;
}

bool CProtectedOutputs::Write(int output, const QString& value) {
    CIniBatch file{m_strFileName};
    return file.IsLoaded() && file.WriteString(kSection, Key(output), value) && file.Save();
}

// The unreadable file is moved aside (a folder too), never deleted; the new
// file names every output but `released`, so that the administrator releases
// outputs one by one, knowingly.
bool CProtectedOutputs::ReplaceUnreadable(int released) {
    const QByteArray from = QFile::encodeName(m_strFileName);
    const QByteArray aside = QFile::encodeName(SetAsideName());
    if (::rename(from.constData(), aside.constData()) != 0)
        return false;
    CIniBatch file{m_strFileName};
    bool ok = file.IsLoaded();
    for (int out = 1; ok && out <= kMaxOutput; ++out)
        if (out != released)
            ok = file.WriteString(kSection, Key(out), QStringLiteral("-"));
    if (ok && file.Save())
        return true;
    // No file would protect nothing at the next start: the unreadable one goes back.
    ::rename(aside.constData(), from.constData());
    return false;
}

QString CProtectedOutputs::List(const std::vector<int>& outputs) {
    QStringList numbers;
    for (int out : outputs)
        numbers << QString::number(out);
    return numbers.join(commontexts::kListSeparator);
}
