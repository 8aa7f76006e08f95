/*
 * Keeps the process-wide resource, program and data folders and resolves skin names against them.
 * The setters turn '\' into '/' before storing, and the getters and SkinFolder read the stored
 * values anew at each call, so a changed path counts from the next lookup on.
 */
#include "resourcepath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "workfolder.h"

namespace {
QString& ResourcePath() {
    static QString path;
    return path;
}
QString& InstanceOverride() {
    static QString path;
    return path;
}
QString& DataPath() {
    static QString path;
    return path;
}
// Empty stays empty because it means "not set" to the callers; a slash added to it would name the
// root folder.
QString WithSlash(QString path) {
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}
// `base` must end in '/', as the two are simply joined.
QString Beneath(const QString& base, const QString& relative) {
    const QString rel = ui::NativeName(relative);
    return rel == QLatin1String(".") || rel.isEmpty() ? base : base + rel;
}
} // namespace

namespace ui {

QString NativeName(const QString& name) {
    QString out = name;
    out.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return out;
}

void SetResourcePath(const QString& path) { ResourcePath() = NativeName(path); }

QString GetResourcePath() { return ResourcePath(); }

void SetInstancePath(const QString& path) {
    InstanceOverride() = WithSlash(NativeName(path));
}

QString GetInstancePath() {
    if (!InstanceOverride().isEmpty())
        return InstanceOverride();
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath() + QLatin1Char('/');
    return QDir::currentPath() + QLatin1Char('/');
}

void SetDataPath(const QString& path) { DataPath() = WithSlash(NativeName(path)); }

QString GetDataPath() { return DataPath(); }

QString SkinFolder(const QString& relative) {
    const auto holdsLayouts = [](const QString& folder) {
        return QFileInfo(QDir(folder).filePath(QLatin1String(workfolder::kLayoutMarker))).isFile();
    };
    const QString own = Beneath(GetInstancePath(), relative);
    // Without a data folder the answer needs no look at the disk.
    if (DataPath().isEmpty() || holdsLayouts(own))
        return own;
    const QString data = Beneath(DataPath(), relative);
    // When neither folder holds the layout, the program's own is returned.
    return holdsLayouts(data) ? data : own;
}

QString ResolveResource(const QString& name) {
    const QString n = NativeName(name);
    if (QDir::isAbsolutePath(n))
        return QDir::cleanPath(n);
    return QDir::cleanPath(QDir(ResourcePath()).filePath(n));
}

} // namespace ui
