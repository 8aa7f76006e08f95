#pragma once

#include <QString>

// The folder that layout and picture names resolve against, relative to the
// current directory unless absolute. Names may use '\' as a separator.
namespace ui {
void SetResourcePath(const QString& path);
QString GetResourcePath();
// The program's own folder (where the executable lies).
QString GetInstancePath();
// Stands another folder in for the program's own (tests); empty restores it.
void SetInstancePath(const QString& path);
// Resolves a layout or picture name against the resource folder.
QString ResolveResource(const QString& name);
// Converts '\' to '/' in a name taken from the settings or the layouts.
QString NativeName(const QString& name);
} // namespace ui
