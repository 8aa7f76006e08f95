#pragma once

#include <QLatin1String>
#include <QtGlobal>

// The settings files beside the program (the current directory), named in one
// place, and how a save may expose them.
namespace settingsfiles {

// Who may read a file after a save. The caller says so, as it knows what it
// stores: a file that holds password hashes is OwnerOnly.
enum class Access {
    Shared,    // keeps the mode the file had (a new file: 0666 less the umask)
    OwnerOnly, // 0600 at every save, whatever the file had before
};

inline constexpr QLatin1String kAppData{"./app_data.ini"};  // accounts (hashes), link, picture, card types
inline constexpr QLatin1String kRes{"./res.ini"};
inline constexpr QLatin1String kAudio{"./audio.ini"};
inline constexpr QLatin1String kVga{"./vga.ini"};
inline constexpr QLatin1String kLabels{"./label_name.ini"};
inline constexpr QLatin1String kPermitIn{"./permit_set_in.ini"};
inline constexpr QLatin1String kPermitOut{"./permit_set_out.ini"};
// The activity log (rotated as "activity.log.1" …); its cap and the number
// of files kept are "MaxBytes" and "Files" of section "Log" of kAppData.
inline constexpr QLatin1String kActivityLog{"./activity.log"};

// The outputs this console refuses to switch, kept apart from the settings so
// that a damaged settings file never releases them.
inline constexpr QLatin1String kProtectedOutputs{"./protected_outputs.ini"};
// The last known routing and the stored scenes, per matrix.
inline constexpr QLatin1String kRoutingState{"./routing_state.ini"};

// "[AllUser]" in app_data.ini: one entry per account, the name as key and the
// stored password form as value.
inline constexpr QLatin1String kUserSection{"AllUser"};

// "[Link]" in app_data.ini: how the matrix is reached. The link reads it at
// every opening; the link settings page writes the five values together.
inline constexpr QLatin1String kLinkSection{"Link"};
inline constexpr QLatin1String kLinkStyleKey{"LinkStyle"}; // "NET" for TCP, anything else the serial port
inline constexpr QLatin1String kComPortKey{"COMPORT"};
inline constexpr QLatin1String kComRateKey{"COMRATE"};
inline constexpr QLatin1String kIpKey{"IP"};
inline constexpr QLatin1String kPortKey{"PORT"};

// "[Setting] ConfirmGlobal" in app_data.ini: whether what re-routes every
// output, and saving over or clearing a stored scene, asks first. Absent is on.
inline constexpr QLatin1String kSettingSection{"Setting"};
inline constexpr QLatin1String kConfirmGlobalKey{"ConfirmGlobal"};
// "[Setting] PicPATH" in app_data.ini: the main window's background picture,
// the full path as the file chooser gave it; absent is no picture.
inline constexpr QLatin1String kPicPathKey{"PicPATH"};
// "[Setting] Language" in app_data.ini: "zh" or "en", chosen on the login
// window; absent until then (the first start follows the system's locale).
inline constexpr QLatin1String kLanguageKey{"Language"};
// "[Setting] Skin" in app_data.ini: "light" or "dark", the skin last chosen
// on the login window; absent until then (the start skin, dark).
inline constexpr QLatin1String kSkinKey{"Skin"};
inline constexpr QLatin1String kLightSkin{"light"};
inline constexpr QLatin1String kDarkSkin{"dark"};
// "[Setting] MatrixType" in app_data.ini: the size of the last sign-in
// ("16*16"), offered first at the next start.
inline constexpr QLatin1String kMatrixTypeKey{"MatrixType"};

// "[Remote]" in app_data.ini: the remote-control server (Videohub protocol)
// that control surfaces, tally systems and scripts route through. The
// administrator sets it on the link page.
inline constexpr QLatin1String kRemoteSection{"Remote"};
inline constexpr QLatin1String kRemoteEnabledKey{"Enabled"};       // "1" serves; absent or "0" does not
inline constexpr QLatin1String kRemoteBindKey{"Bind"};             // the address listened on
inline constexpr QLatin1String kRemotePortKey{"Port"};             // TCP port
inline constexpr QLatin1String kRemoteMaxClientsKey{"MaxClients"}; // clients at once
inline constexpr QLatin1String kRemoteAccountKey{"Account"};       // whose permissions apply; empty: read-only
inline constexpr QLatin1String kRemoteAllowFromKey{"AllowFrom"};   // addresses or subnets, comma separated

// The largest settings file read. The biggest real ones (a thousand accounts
// edited in by hand, or permissions for as many users) take about 150 KiB; a
// larger file is refused with a warning, and never saved over, instead of
// stalling the start: the login reads app_data.ini about ten times, and one
// parse of 256 KiB of short keys already takes some 0.1 s.
inline constexpr qint64 kMaxFileBytes = 256 * 1024;

} // namespace settingsfiles
