#include "resourcepath.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString& ResourcePath() {
    static QString path;
    return path;
}
QString& InstanceOverride() {
    static QString path;
    return path;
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
    QString p = NativeName(path);
    if (!p.isEmpty() && !p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    InstanceOverride() = p;
}

QString GetInstancePath() {
    if (!InstanceOverride().isEmpty())
        return InstanceOverride();
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath() + QLatin1Char('/');
    return QDir::currentPath() + QLatin1Char('/');
}

QString ResolveResource(const QString& name) {
    const QString n = NativeName(name);
    if (QDir::isAbsolutePath(n))
        return QDir::cleanPath(n);
    return QDir::cleanPath(QDir(ResourcePath()).filePath(n));
}

} // namespace ui
