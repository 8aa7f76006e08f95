#include "protectedoutputs.h"

#include "cinibatch.h"
#include "commontexts.h"
#include "leadingint.h"
#include "settingsfiles.h"

namespace {
const QLatin1String kKeyPrefix{"out"};
// Outputs beyond the largest matrix are not ours to keep.
constexpr int kMaxOutput = 144;
} // namespace

CProtectedOutputs::CProtectedOutputs(QString fileName, QObject* parent)
    : QObject(parent), m_strFileName(fileName.isEmpty() ? QString(settingsfiles::kProtectedOutputs) : fileName) {
    const CIniBatch file{m_strFileName};
    for (int out = 1; out <= kMaxOutput; ++out)
        if (file.HasKey(kSection, Key(out)))
            m_outputs.insert(out);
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

QString CProtectedOutputs::List(const std::vector<int>& outputs) {
    QStringList numbers;
    for (int out : outputs)
        numbers << QString::number(out);
    return numbers.join(commontexts::kListSeparator);
}
