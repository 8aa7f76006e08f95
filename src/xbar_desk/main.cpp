// Program entry: the login window and the one event loop of the process.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QLocale>
#include <QPointer>
#include <QWindow>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "activitylog.h"
#include "cfirstpassworddialog.h"
#include "cframewindowwnd.h"
#include "cinifile.h"
#include "cmaincontrol.h"
#include "consolesession.h"
#include "installmessages.h"
#include "language.h"
#include "linkstate.h"
#include "matrixtypes.h"
#include "quitsignals.h"
#include "remoteserver.h"
#include "resourcepath.h"
#include "settingsfiles.h"
#include "skinfonts.h"
#include "stylesheet.h"
#include "uiservices.h"
#include "workfolder.h"

#ifndef XBAR_VERSION
// Used when the build defines no version of its own, so that --version still has something to
// print.
#define XBAR_VERSION "unknown"
#endif

namespace {
// The exit code for a misused command line; a start that fails for another reason, such as a
// folder that cannot be used, returns 1.
constexpr int kExitUsage = 2;

// Goes to standard error on a misuse, and to standard output ahead of kHelp when help was asked
// for.
constexpr char kUsage[] = "usage: xbar_desk [--workdir DIR]\n"
                          "       xbar_desk --headless [--workdir DIR] [--size N]\n"
                          "       xbar_desk --help | --version\n";
constexpr char kHelp[] = "XBAR DESK: console for video matrix switchers.\n"
                         "\n"
                         "  --workdir DIR  keep the settings files and the activity log in DIR\n"
                         "                 (created if missing) instead of the usual working folder\n"
                         "  --headless     no window and no display: link to the matrix and serve the\n"
                         "                 Videohub remote-control protocol (section [Remote] of\n"
                         "                 app_data.ini: Bind, Port, MaxClients, Account, AllowFrom),\n"
                         "                 switching as the [Remote] Account; logs to the activity log\n"
                         "                 and standard error; ends on SIGTERM, SIGINT or SIGHUP\n"
                         "  --size N       with --headless: channels per side (8, 16, 32, 64, 96, 128\n"
                         "                 or 144; default the size of the last sign-in, else 144)\n"
                         "  --help         show this help and exit\n"
                         "  --version      show the version and exit\n"
                         "\n"
                         "Working folder: run from the build folder, the current folder; installed,\n"
                         "$XDG_CONFIG_HOME/xbar-desk (default ~/.config/xbar-desk), created on first\n"
                         "start. Layouts are taken from the working folder when it holds its own, else\n"
                         "from the installed data folder. A start without an administrator password asks\n"
                         "for one before the login. See xbar_desk(1), xbar-passwd(1), matrix-sim(1).\n";

// An empty workdir or size means the option was not given: TakeOptions refuses empty values, so
// the two cases cannot be confused.
struct Options {
    QString workdir;
    bool help = false;
    bool version = false;
    bool headless = false;
    QString size; // --size, as given
};

// The program's own options, taken out of argv; what is left (Qt's own
// options, such as -platform) goes to QApplication. nullopt: a misuse.
std::optional<Options> TakeOptions(int& argc, char** argv) {
    Options options;
    // The program name stays first, where Qt expects it; each argument that is not ours is added
    // behind it.
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (!std::strcmp(arg, "--help") || !std::strcmp(arg, "-h")) {
            options.help = true;
        } else if (!std::strcmp(arg, "--version")) {
            options.version = true;
        } else if (!std::strcmp(arg, "--headless")) {
            options.headless = true;
        } else if (!std::strcmp(arg, "--size")) {
            // The value is the next argument, taken as it stands even if it begins with dashes; a
            // missing or empty one is a misuse. Whether it is a valid size is decided later, in
            // RunHeadless.
            if (++i >= argc || !*argv[i])
                return std::nullopt;
            options.size = QString::fromLocal8Bit(argv[i]);
        } else if (!std::strncmp(arg, "--size=", 7)) {
            // "--size=" is 7 characters long, so arg[7] is the first character of the value, or
            // the closing zero when there is none: "--size=64" gives "64".
            if (!arg[7])
                return std::nullopt;
            options.size = QString::fromLocal8Bit(arg + 7);
        } else if (!std::strcmp(arg, "--workdir")) {
            if (++i >= argc || !*argv[i])
                return std::nullopt;
            options.workdir = QString::fromLocal8Bit(argv[i]);
        } else if (!std::strncmp(arg, "--workdir=", 10)) {
            // The same test for the 10 characters of "--workdir=".
            if (!arg[10])
                return std::nullopt;
            options.workdir = QString::fromLocal8Bit(arg + 10);
        } else if (!std::strncmp(arg, "--", 2)) {
            // Reached when none of the names above matched. Qt's own options therefore need a
            // single dash: "-platform" is passed on, "--platform" is a misuse.
            return std::nullopt;
        } else {
            // Stray words are kept as well; they are refused once Qt has taken its options and
            // something is still left over.
            rest.push_back(argv[i]);
        }
    }
    // Changes the caller's argc, and the loop below its argv. From "xbar_desk --size 64 -platform
    // xcb" the count drops from 5 to 3, leaving "xbar_desk -platform xcb". The list is at most as
    // long as before, so it fits in the same array.
    argc = int(rest.size());
    for (int i = 0; i < argc; ++i)
        argv[i] = rest[size_t(i)];
    // Keeps the rule of C and C++ that argv ends with a null pointer at argv[argc], now at the
    // shortened end.
    argv[argc] = nullptr;
    return options;
}

// Asked before QApplication is constructed, because Qt ends the process itself when it finds no
// usable platform. QT_QPA_PLATFORM counts as a display since it may name a platform that needs
// none, such as offscreen.
bool HasDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}
// The language chosen on the login window, or on the first start the
// system's.
i18n::Language StartLanguage() {
    // Filled in through the pointer by FromSetting, and read only when that returned true.
    i18n::Language language;
    const QString stored = CIniFile(settingsfiles::kAppData)
                               .ReadString(settingsfiles::kSettingSection, settingsfiles::kLanguageKey);
    if (i18n::FromSetting(stored, &language))
        return language;
    return i18n::FromLocaleName(QLocale::system().name());
}
// The light skin when it was the last chosen and its folder is whole; the
// dark start skin otherwise.
QString StartSkinFolder() {
    // The file name is relative, so this gives the user's choice only after main has entered the
    // working folder.
    const QString stored =
        CIniFile(settingsfiles::kAppData).ReadString(settingsfiles::kSettingSection, settingsfiles::kSkinKey);
    const QString light = ui::SkinFolder(QStringLiteral("."));
    // ChangeSkin made the same test before it stored the choice, but the folder may have changed
    // between two runs. With a layout gone, the start falls back to the dark skin instead of
    // opening an empty window.
    if (stored == settingsfiles::kLightSkin && CFrameWindowWnd::MissingLayouts(light).isEmpty())
        return light;
    return ui::SkinFolder(QLatin1String(workfolder::kStartSkin));
}
// One line for each link status, for standard error. A link that is down adds its reason when
// there is one.
QString LinkText(const LinkState& state) {
    switch (state.status) {
    case LinkStatus::Down:
        return state.logReason.isEmpty() ? QStringLiteral("link down")
                                         : QStringLiteral("link down: ") + state.logReason;
    case LinkStatus::Connecting:
        return QStringLiteral("link connecting");
    case LinkStatus::Connected:
        return QStringLiteral("link open");
    case LinkStatus::Answered:
        return QStringLiteral("link open, the matrix answers");
    }
    // The switch has no default, so a compiler can warn when a status is added without a text; a
    // value outside the enum gives an empty one.
    return {};
}

void Say(const QString& text) {
    std::fprintf(stderr, "xbar_desk: %s\n", qPrintable(text));
}

// A rack PC as a gateway: the session and the remote-control server, no
// window, no display. Signed in as the account remote clients switch as.
int RunHeadless(int argc, char** argv, const Options& options) {
    // A QCoreApplication needs no display. It has to exist before applicationDirPath is asked for
    // below.
    QCoreApplication app(argc, argv);
    // TakeOptions has removed the program's own options, so anything after the program name is a
    // misuse here, "-platform" included.
    if (QCoreApplication::arguments().size() > 1) {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }
    const workfolder::Choice place =
        workfolder::Choose(workfolder::Probe(QCoreApplication::applicationDirPath(), options.workdir));
    // The folder is entered only if Prepare reported no fault. An empty fault inside the block
    // therefore means that setCurrent failed, which is what the message then says.
    if (const QString fault = workfolder::Prepare(place.folder);
        !fault.isEmpty() || !QDir::setCurrent(place.folder)) {
        Say(QStringLiteral("cannot use the working folder %1: %2")
                .arg(QDir::toNativeSeparators(place.folder),
                     fault.isEmpty() ? QStringLiteral("cannot enter it") : fault));
        return 1;
    }
    // A --size that is not a number becomes 0 through toInt, and is then judged like any other
    // size that no matrix has.
    QString type = options.size.isEmpty()
                       ? CIniFile(settingsfiles::kAppData)
                             .ReadString(settingsfiles::kSettingSection, settingsfiles::kMatrixTypeKey)
                       : matrix::TypeForSize(options.size.toInt());
    // Without --size, a stored type that is missing or unknown does not stop the start: the
    // largest size is taken instead.
    if (options.size.isEmpty() && matrix::MatrixSizeFromType(type) == 0)
        type = matrix::TypeForSize(matrix::kLargestSize);
    // After the fallback above, this is where a bad --size ends up, so the message can quote it.
    if (matrix::MatrixSizeFromType(type) == 0) {
        Say(QStringLiteral("--size needs one of 8, 16, 32, 64, 96, 128, 144, not \"%1\"").arg(options.size));
        return kExitUsage;
    }

    // Declared before the session and the server, which makes it the last of the three to be
    // destroyed: the session holds a pointer to it. The server, which is given the session, is
    // destroyed first.
    CActivityLog activityLog(settingsfiles::kActivityLog, CActivityLog::ReadLimits(settingsfiles::kAppData));
    activityLog.Add(activity::Direction::Event, QString(),
                    QStringLiteral("program started without a window"));
    Say(QStringLiteral("working folder %1, matrix %2").arg(QDir::toNativeSeparators(place.folder), type));

    CConsoleSession session(settingsfiles::kAppData);
    session.SetActivityLog(&activityLog);
    session.SetMatrixType(type);
    CRemoteServer server(session, settingsfiles::kAppData);
    // Both connections are made before the link is opened and the server started, so their first
    // messages reach standard error too.
    QObject::connect(&server, &CRemoteServer::logged, [](const QString& origin, const QString& text) {
        Say(origin.isEmpty() ? text : origin + QLatin1Char(' ') + text);
    });
    QObject::connect(&session, &CConsoleSession::linkStateChanged,
                     [](const LinkState& state) { Say(LinkText(state)); });
    // The account remote clients switch as; the server says when it cannot be used.
    const RemoteSettings settings = RemoteSettings::Read(settingsfiles::kAppData);
    // A copy with nothing but the account filled in is checked, so a fault in the other settings
    // read from the file does not decide who is signed in.
    RemoteSettings accountOnly;
    accountOnly.account = settings.account;
    session.SignIn(accountOnly.Check(settingsfiles::kAppData) == RemoteSettings::Fault::None
                       ? settings.account
                       : QString());
    session.OpenLink();
    // The link has been opened by now, so a server that fails to start still has the session shut
    // down and the end of the run logged before returning.
    if (!server.Start(true)) {
        Say(QStringLiteral("remote control: %1").arg(server.StateText()));
        session.Shutdown(2000);
        activityLog.Add(activity::Direction::Event, QString(), QStringLiteral("program ended"));
        return 1;
    }

    CQuitSignals quitSignals;
    QObject::connect(&quitSignals, &CQuitSignals::received, &app, [](int number) {
        Say(QStringLiteral("signal %1: ending").arg(number));
        // Quitting makes exec return; the orderly end is then done below rather than inside the
        // signal's handler.
        QCoreApplication::quit();
    });
    const int code = app.exec();
    // The server goes first, so that remote clients are not served by a session that is shutting
    // down.
    server.Stop();
    session.Shutdown();
    // Detached after the shutdown, which can still log, and before the last entry, so that nothing
    // the session does later follows "program ended".
    session.SetActivityLog(nullptr);
    activityLog.Add(activity::Direction::Event, QString(), QStringLiteral("program ended"));
    Say(QStringLiteral("ended"));
    return code;
}

} // namespace

// The order matters: TakeOptions shortens argv before Qt reads it, and help, version and headless
// are settled before a display is asked for. Help wins over version, and both win over --headless.
int main(int argc, char** argv) {
    const std::optional<Options> options = TakeOptions(argc, argv);
    if (!options) {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }
    if (options->help) {
        std::fputs(kUsage, stdout);
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (options->version) {
        std::printf("xbar_desk %s\n", XBAR_VERSION);
        return 0;
    }
    if (options->headless)
        return RunHeadless(argc, argv, *options);
    // --size belongs to --headless; with a window the size is chosen at the login, so giving it
    // here is a misuse.
    if (!options->size.isEmpty()) {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }
    if (!HasDisplay()) {
        std::fprintf(stderr, "xbar_desk: no display found (DISPLAY is not set).\n"
                             "Run it on a desktop, or under a virtual X server:\n"
                             "  xvfb-run -a -s '-screen 0 1366x768x24' ./xbar_desk\n");
        return 1;
    }
    ui::UseSkinFonts();
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("XBAR_DESK"));
    // Whatever Qt did not take as its own is no option of ours either.
    if (QCoreApplication::arguments().size() > 1) {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }

    // Lives in main for the whole run because the login window keeps a pointer to it. No language
    // is set yet: the stored choice lies in the working folder, which is still to be found.
    i18n::CTranslation translation;
    // Every settings file name is relative: in the working folder they are
    // the user's own.
    const workfolder::Choice place =
        workfolder::Choose(workfolder::Probe(QCoreApplication::applicationDirPath(), options->workdir));
    if (const QString fault = workfolder::Prepare(place.folder);
        !fault.isEmpty() || !QDir::setCurrent(place.folder)) {
        const QString why = fault.isEmpty() ? QStringLiteral("cannot enter it") : fault;
        std::fprintf(stderr, "xbar_desk: cannot use the working folder %s: %s\n",
                     qPrintable(QDir::toNativeSeparators(place.folder)), qPrintable(why));
        // The stored language cannot be read without the folder, so the box follows the system's
        // language.
        translation.Use(i18n::FromLocaleName(QLocale::system().name()));
        CUiServices::Instance().MessageBox(
            nullptr, install::msg::kNoWorkFolder.arg(QDir::toNativeSeparators(place.folder), why),
            QStringLiteral("XBAR_DESK"));
        return 1;
    }
    // Both paths are set before StartSkinFolder looks for a skin.
    ui::SetInstancePath(place.folder);
    ui::SetDataPath(place.dataFolder);

    // A missing translation is reported but does not stop the start.
    if (!translation.Use(StartLanguage()))
        std::fprintf(stderr, "xbar_desk: a translation built into the program is missing\n");

    ui::SetResourcePath(StartSkinFolder());
    // The main window gets the whole sheet as its own (CFrameWindowWnd::CheckLogin).
    ui::ApplyLoginStyleSheet();

    // No account is built in: a start without the administrator's password
    // asks for it first. Cancelling ends the program with nothing written.
    switch (CFirstPasswordDialog::AskIfNeeded(settingsfiles::kAppData)) {
    // Cancelling is the operator's own choice and no failure, hence exit code 0.
    case CFirstPasswordDialog::Outcome::Cancelled:
        return 0;
    case CFirstPasswordDialog::Outcome::Unreadable:
        std::fprintf(stderr,
                     "xbar_desk: %s in %s cannot be read (not a file, too large or not text); "
                     "repair or move it away, then start again\n",
                     qPrintable(QString(settingsfiles::kAppData)),
                     qPrintable(QDir::toNativeSeparators(place.folder)));
        return 1;
    // The operator has already seen a message box; this line is for whoever started the program
    // from a terminal or a script.
    case CFirstPasswordDialog::Outcome::WriteFailed:
        std::fprintf(stderr, "xbar_desk: cannot write %s in %s\n",
                     qPrintable(QString(settingsfiles::kAppData)),
                     qPrintable(QDir::toNativeSeparators(place.folder)));
        return 1;
    // NotNeeded and Stored both lead on to the login.
    default:
        break;
    }

    // A service stop or the end of the session ends the program as the close
    // button does: device tables written, link closed.
    CQuitSignals quitSignals;
    // The main window is looked up when the signal arrives, not when this is connected, since a
    // sign-in creates it later.
    QObject::connect(&quitSignals, &CQuitSignals::received, &app, [] {
        if (g_mainWindow)
            g_mainWindow->EndOnSignal();
        else
            QCoreApplication::quit();
    });

    // One log for the run, beside the settings files; the windows log into it.
    CActivityLog activityLog(settingsfiles::kActivityLog, CActivityLog::ReadLimits(settingsfiles::kAppData));
    // Logged after the password question, so a cancelled first start leaves no entry.
    activityLog.Add(activity::Direction::Event, QString(), QStringLiteral("program started"));

    // A QPointer, because the window may be deleted during the run; it then reads as null in the
    // test after the event loop.
    QPointer<CFrameWindowWnd> login = new CFrameWindowWnd();
    login->SetActivityLog(&activityLog);
    // Has to come before CreateWindow: filling the "language" list asks the translation which
    // language is in use.
    login->SetTranslation(&translation);
    login->CreateWindow();
    login->CenterWindow();
    login->ShowWindow(true);
    // After a sign-in the login is never shown again: rather than kept hidden
    // for the run, its widgets, their style caches and its X backing stores
    // (its own and its size list's, some 850 KB of shared memory) are let go.
    if (QWindow* handle = login->windowHandle()) {
        // CheckLogin sets the main window before it hides the login, and this test relies on that
        // order. A login hidden without a sign-in is kept. deleteLater is needed because the
        // hiding happens inside CheckLogin, a method of the very object to be deleted.
        QObject::connect(handle, &QWindow::visibleChanged, login, [login](bool visible) {
            if (!visible && login && login->MainWindow())
                login->deleteLater();
        });
    }

    const int code = app.exec();
    // Set when a sign-in has opened the main window. The link is shut down while the log is still
    // attached; the log is then detached because it is a local of main and ends with it.
    if (g_mainWindow) {
        g_mainWindow->ShutdownLink();
        g_mainWindow->SetActivityLog(nullptr);
    }
    // Still there when the program ends without a sign-in.
    if (login)
        login->SetActivityLog(nullptr);
    activityLog.Add(activity::Direction::Event, QString(), QStringLiteral("program ended"));
    return code;
}
