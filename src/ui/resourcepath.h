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
// The folder the skins are taken from when the program's own folder (the
// working folder) holds none of its own: the installed data folder. Empty
// (the default) leaves every skin in the program's own folder.
void SetDataPath(const QString& path);
QString GetDataPath();
// Where skin folder `relative` ("matrix_skin/matrix_skin", "skin/FlashRes",
// "." for the folder itself) is found: beneath the program's own folder when
// its login layout is there, else beneath the data folder. The folder itself
// ends in '/', as GetInstancePath does; the others do not.
QString SkinFolder(const QString& relative);
// Resolves a layout or picture name against the resource folder.
QString ResolveResource(const QString& name);
// Converts '\' to '/' in a name taken from the settings or the layouts.
QString NativeName(const QString& name);
} // namespace ui
