// Program entry: the login window and the one event loop of the process.
#include <QApplication>
#include <QFont>
#include <QLocale>
#include <QPointer>
#include <cstdio>

#include "activitylog.h"
#include "cframewindowwnd.h"
#include "cinifile.h"
#include "cmaincontrol.h"
#include "language.h"
#include "quitsignals.h"
#include "resourcepath.h"
#include "settingsfiles.h"
#include "skinfonts.h"
#include "stylesheet.h"

namespace {
bool HasDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}
// The language chosen on the login window, or on the first start the
// system's.
i18n::Language StartLanguage() {
    i18n::Language language;
    const QString stored = CIniFile(settingsfiles::kAppData)
                               .ReadString(settingsfiles::kSettingSection, settingsfiles::kLanguageKey);
    if (i18n::FromSetting(stored, &language))
        return language;
    return i18n::FromLocaleName(QLocale::system().name());
}
} // namespace

int main(int argc, char** argv) {
    if (!HasDisplay()) {
        std::fprintf(stderr,
                     "xbar_desk: no display found (DISPLAY is not set).\n"
                     "Run it on a desktop, or under a virtual X server:\n"
                     "  xvfb-run -a -s '-screen 0 1366x768x24' ./xbar_desk\n");
        return 1;
    }
    ui::UseSkinFonts();
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("XBAR_DESK"));

    i18n::CTranslation translation;
    if (!translation.Use(StartLanguage()))
        std::fprintf(stderr, "xbar_desk: a translation built into the program is missing\n");

    ui::SetResourcePath(QStringLiteral("./matrix_skin/matrix_skin"));
    // The main window gets the whole sheet as its own (CFrameWindowWnd::CheckLogin).
    ui::ApplyLoginStyleSheet();

    // A service stop or the end of the session ends the program as the close
    // button does: device tables written, link closed.
    CQuitSignals quitSignals;
    QObject::connect(&quitSignals, &CQuitSignals::received, &app, [] {
        if (g_mainWindow)
            g_mainWindow->EndOnSignal();
        else
            QCoreApplication::quit();
    });

    // One log for the run, beside the settings files; the windows log into it.
    CActivityLog activityLog(settingsfiles::kActivityLog, CActivityLog::ReadLimits(settingsfiles::kAppData));
    activityLog.Add(activity::Direction::Event, QString(), QStringLiteral("program started"));

    QPointer<CFrameWindowWnd> login = new CFrameWindowWnd();
    login->SetActivityLog(&activityLog);
    login->SetTranslation(&translation);
    login->CreateWindow();
    login->CenterWindow();
    login->ShowWindow(true);

    const int code = app.exec();
    if (g_mainWindow) {
        g_mainWindow->ShutdownLink();
        g_mainWindow->SetActivityLog(nullptr);
    }
    if (login)
        login->SetActivityLog(nullptr);
    activityLog.Add(activity::Direction::Event, QString(), QStringLiteral("program ended"));
    return code;
}
