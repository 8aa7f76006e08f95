// libFuzzer target for the INI reader: arbitrary bytes as a settings file,
// read through every CIniFile reading operation.
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "cinifile.h"

namespace {

const QString& FuzzFile() {
    static const QString name =
        QDir::tempPath() + QStringLiteral("/ini_fuzz_%1.ini").arg(QCoreApplication::applicationPid());
    return name;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        QFile file(FuzzFile());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    const CIniFile ini(FuzzFile());
    QStringList sections;
    ini.GetSectionNames(sections);
    sections << QStringLiteral("AllUser");  // also the section the login reads by key
    int reads = 0;
    for (const QString& section : sections) {
        for (const QString& entry : ini.ReadSectionEntries(section)) {
            if (++reads > 256)
                return 0;
            const QString key = entry.section(u'=', 0, 0);
            QString value;
            if (ini.ReadString(section, key, value) > 259 || value.size() > 259)
                std::abort();
            ini.ReadInt(section, key);
        }
    }
    return 0;
}
