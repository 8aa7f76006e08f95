// Start-up figures of the console.
//   startup_bench login          shows the login window and exits once it is on screen
//                                (time the whole process with farm-bench or hyperfine)
//   startup_bench main TYPE [N]  login click to main window shown, N times, in-process;
//                                prints median and maximum in milliseconds
// Run from the build's bin folder (layouts in matrix_skin/matrix_skin), with an
// app_data.ini holding an administrator; the password is read from XBAR_BENCH_PASSWORD.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "cframewindowwnd.h"
#include "cmaincontrol.h"
#include "controls.h"
#include "matrixtypes.h"
#include "resourcepath.h"
#include "stylesheet.h"
#include "uiservices.h"

namespace {

void Prepare() {
    ui::SetResourcePath(QStringLiteral("./matrix_skin/matrix_skin"));
    ui::ApplySkinStyleSheet();
}

int TypeIndex(const QString& type) {
    int i = 0;
    for (const char* t : matrix::kMatrixTypes) {
        if (type == QLatin1String(t))
            return i;
        ++i;
    }
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Prepare();
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("login");

    if (mode == QLatin1String("login")) {
        auto* login = new CFrameWindowWnd();
        login->CreateWindow();
        login->CenterWindow();
        login->ShowWindow(true);
        if (!QTest::qWaitForWindowExposed(login, 5000))
            return 1;
        return 0;
    }

    const QString type = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("8*8");
    const int runs = argc > 3 ? std::max(1, atoi(argv[3])) : 10;
    const QString password = qEnvironmentVariable("XBAR_BENCH_PASSWORD");
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        auto* login = new CFrameWindowWnd();
        login->CreateWindow();
        login->ShowWindow(true);
        if (!QTest::qWaitForWindowExposed(login, 5000))
            return 1;
        ui::ComboSelectItem(login->FindControl(QStringLiteral("matrix_type")), TypeIndex(type));
        ui::SetText(login->FindControl(QStringLiteral("username")), QStringLiteral("admin"));
        ui::SetText(login->FindControl(QStringLiteral("password")), password);
        QElapsedTimer t;
        t.start();
        login->FindControlAs<QAbstractButton>(QStringLiteral("login"))->click();
        CMainControl* main = login->MainWindow();
        if (!main || !QTest::qWaitForWindowExposed(main, 5000)) {
            std::fprintf(stderr, "login failed: set XBAR_BENCH_PASSWORD to the admin password\n");
            return 1;
        }
        ms.push_back(t.nsecsElapsed() / 1e6);
        delete main;
        delete login;
    }
    std::sort(ms.begin(), ms.end());
    std::printf("login click to main window shown, %s: median %.1f ms, max %.1f ms over %d runs\n",
                qPrintable(type), ms[ms.size() / 2], ms.back(), runs);
    return 0;
}
