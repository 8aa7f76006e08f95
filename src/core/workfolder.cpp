/*
 * Decides which folder the program works in and makes it usable. Probe collects the environment
 * and the disk facts, Choose turns them into a folder without touching the disk, and Prepare
 * creates and tests that folder. Choose may return an empty folder, which Prepare turns into an
 * error text.
 */
#include "workfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QtGlobal>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace workfolder {

namespace {
// An absolute `path` is kept and `base` ignored; "../b" against /home/a gives /home/b.
QString Absolute(const QString& base, const QString& path) {
    return QDir::cleanPath(QDir(base).absoluteFilePath(path));
}
} // namespace

Choice Choose(const Inputs& in) {
    Choice out;
    // Layouts beside the program win: a folder tree that has both counts as not installed.
    out.installed = in.shareHoldsLayouts && !in.programHoldsLayouts;
    // The ".." is folded as text: /usr/bin gives /usr/share/xbar-desk.
    out.dataFolder = out.installed
                         ? QDir::cleanPath(in.programFolder + QStringLiteral("/../share/") + QLatin1String(kAppFolderName))
                         : QDir::cleanPath(in.programFolder);
    if (!in.workdirOption.isEmpty()) {
        out.folder = Absolute(in.currentFolder, in.workdirOption);
    } else if (!out.installed) {
        out.folder = QDir::cleanPath(in.currentFolder);
    } else {
        // XDG: a relative $XDG_CONFIG_HOME is invalid and ignored.
        QString config = in.xdgConfigHome;
        if (config.isEmpty() || QDir::isRelativePath(config))
            config = in.home.isEmpty() ? QString() : in.home + QStringLiteral("/.config");
        // With no usable variable the folder stays empty, rather than becoming a path at the root.
        if (!config.isEmpty())
            out.folder = QDir::cleanPath(config + QLatin1Char('/') + QLatin1String(kAppFolderName));
    }
    return out;
}

bool HoldsLayouts(const QString& folder) {
    return QFileInfo(QDir(folder).filePath(QStringLiteral("%1/%2").arg(QLatin1String(kStartSkin),
                                                                        QLatin1String(kLayoutMarker))))
        .isFile();
}

Inputs Probe(const QString& programFolder, const QString& workdirOption) {
    Inputs in;
    in.workdirOption = workdirOption;
    in.currentFolder = QDir::currentPath();
    in.programFolder = QDir::cleanPath(programFolder);
    in.shareHoldsLayouts =
        HoldsLayouts(in.programFolder + QStringLiteral("/../share/") + QLatin1String(kAppFolderName));
    in.programHoldsLayouts = HoldsLayouts(in.programFolder);
    in.xdgConfigHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    in.home = qEnvironmentVariable("HOME");
    return in;
}

QString Prepare(const QString& folder) {
    if (folder.isEmpty())
        return QStringLiteral("no working folder: neither XDG_CONFIG_HOME nor HOME is set (use --workdir DIR)");
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir())
        return QStringLiteral("%1 is not a folder").arg(folder);
    if (!info.exists()) {
        // The parents are made as mkdir -p would; the folder itself is private.
        const QString parent = QFileInfo(folder).absolutePath();
        if (!QDir().mkpath(parent))
            return QStringLiteral("cannot create %1").arg(parent);
        const QByteArray path = QFile::encodeName(folder);
        // The mode is given at creation, so the folder is never open to others in between. EEXIST
        // passes because the folder may have appeared since the check; the write test below still
        // decides.
        if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
            return QStringLiteral("cannot create %1: %2").arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
    }
    // The unique name cannot overwrite an existing file, and the destructor removes the probe
    // again.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".write-check-XXXXXX")));
    if (!probe.open())
        return QStringLiteral("cannot write in %1: %2").arg(folder, probe.errorString());
    return QString();
}

} // namespace workfolder
