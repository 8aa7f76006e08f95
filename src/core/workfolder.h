#pragma once

#include <QString>

// Where the console keeps its files (the INI files, the activity log) and
// where it finds its layouts. Run from the build folder it works in the
// current folder, beside the program; installed (the program in a bin folder
// whose ../share/xbar-desk holds the layouts) each user gets a folder of his
// own under the XDG configuration folder; --workdir names one outright.
namespace workfolder {

inline constexpr char kAppFolderName[] = "xbar-desk";
// The skin the program starts with, relative to a working or data folder.
inline constexpr char kStartSkin[] = "matrix_skin/matrix_skin";
// The file whose presence makes a folder hold the layouts.
inline constexpr char kLayoutMarker[] = "login.xml";

struct Inputs {
    QString workdirOption;      // --workdir, empty when not given
    QString currentFolder;      // absolute
    QString programFolder;      // absolute, where the executable lies
    bool shareHoldsLayouts = false;    // programFolder/../share/xbar-desk does
    bool programHoldsLayouts = false;  // programFolder itself does
    QString xdgConfigHome;      // $XDG_CONFIG_HOME, may be empty or relative
    QString home;               // $HOME
};

struct Choice {
    QString folder;      // absolute, cleaned; empty when none can be named
    QString dataFolder;  // where the layouts are taken from when the folder has none
    bool installed = false;
};

// The pure rule; nothing is looked at on disk.
Choice Choose(const Inputs& in);

// The inputs as this process sees them: environment, program folder and the
// layouts beneath it.
Inputs Probe(const QString& programFolder, const QString& workdirOption);

// True when `folder`/kStartSkin holds the layouts.
bool HoldsLayouts(const QString& folder);

// Creates `folder` when missing (readable by its owner only, for it holds the
// password hashes) and checks that a file can be written there. Empty when
// usable, else why not, in English for the terminal.
QString Prepare(const QString& folder);

} // namespace workfolder
