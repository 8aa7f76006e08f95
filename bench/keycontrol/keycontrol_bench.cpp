// Figures of the keyboard window with the generic layout (144 channels a side).
//   keycontrol_bench [N]   opens the window N times (default 20) and turns its pages,
//                          with a label file holding all 288 labels and a user's
//                          permission values; prints medians and maxima.
// Run from the build's bin folder (layouts in matrix_skin/matrix_skin); it works in a
// temporary folder of its own for the INI files.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "cinifile.h"
#include "ckeycontrol.h"
#include "consolesession.h"
#include "controls.h"
#include "resourcepath.h"
#include "stylesheet.h"
#include "uiservices.h"

namespace {

struct Figures {
    std::vector<double> ms;
    void Print(const char* what) {
        std::sort(ms.begin(), ms.end());
        std::printf("%-52s median %8.3f ms   max %8.3f ms   (%zu runs)\n", what, ms[ms.size() / 2], ms.back(),
                    ms.size());
    }
};

double Elapsed(QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

void Click(CKeyControl& w, const char* name) {
    auto* b = w.FindControlAs<QAbstractButton>(name);
    if (b)
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
}

// Message boxes would wait for a person: count them instead.
class CCountingServices : public CUiServices {
public:
    void MessageBox(QWidget*, const QString&, const QString&) override { ++boxes; }
    void Pause(int) override {}
    void StartTimer(QObject*, int, int, std::function<void()>) override {}
    void KillTimer(QObject*, int) override {}
    QString ChooseFile(QWidget*, const QString&, const QString&) override { return {}; }
    void PostQuit(int) override {}
    int boxes = 0;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    ui::SetResourcePath(QDir::current().absoluteFilePath(QStringLiteral("matrix_skin/matrix_skin")));
    ui::ApplySkinStyleSheet();
    auto* services = new CCountingServices;
    CUiServices::Install(std::unique_ptr<CUiServices>(services));

    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    QByteArray labels = "[Device]\n";
    for (int k = 1; k <= 144; ++k)
        labels += "inputname" + QByteArray::number(k) + "=IN " + QByteArray::number(k) + "\noutputname" +
                  QByteArray::number(k) + "=OUT " + QByteArray::number(k) + "\n";
    QFile file(QStringLiteral("label_name.ini"));
    if (!file.open(QIODevice::WriteOnly) || file.write(labels) != labels.size())
        return 1;
    file.close();
    for (const char* name : {"permit_set_in.ini", "permit_set_out.ini"})
        CIniFile(QString::fromLatin1(name)).WriteString("Per", "bob", QString(144, QLatin1Char('1')));

    // Bob's session, as a sign-in makes it (the labels are read with the type).
    CConsoleSession session;
    session.SignIn(QStringLiteral("bob"));
    session.SetMatrixType(QStringLiteral("144*144"));
    Figures layout, open, shown, page, jump, reset;
    for (int i = 0; i <= runs; ++i) {
        QElapsedTimer t;
        t.start();
        auto* w = new CKeyControl(session);
        w->CreateWindow();
        const double loaded = Elapsed(t);
        w->CenterWindow();
        w->ShowWindow(true); // "windowinit": labels, permissions, reset
        const double built = Elapsed(t);
        if (!QTest::qWaitForWindowExposed(w, 5000))
            return 1;
        const double onScreen = Elapsed(t);
        if (i > 0) { // the first run warms the caches
            layout.ms.push_back(loaded);
            open.ms.push_back(built);
            shown.ms.push_back(onScreen);
        }
        if (ui::GetText(w->FindControl(QStringLiteral("output144"))) != QLatin1String("OUT 144"))
            return 2;

        for (int p = 0; p < 8; ++p) {
            t.restart();
            Click(*w, p < 4 ? "next_input_page" : "last_input_page");
            QApplication::processEvents(); // paint the new page
            page.ms.push_back(Elapsed(t));
        }
        ui::SetText(w->FindControl(QStringLiteral("go_out_page")), QStringLiteral("5"));
        t.restart();
        Click(*w, "go_output_page");
        QApplication::processEvents();
        jump.ms.push_back(Elapsed(t));
        t.restart();
        Click(*w, "cancel_switch");
        QApplication::processEvents();
        reset.ms.push_back(Elapsed(t));
        delete w;
    }
    layout.Print("load the 144-channel layout");
    open.Print("open 144-channel window (layout, labels, reset)");
    shown.Print("open 144-channel window to exposed on screen");
    page.Print("turn an input page (click to painted)");
    jump.Print("jump to output page 5 (click to painted)");
    reset.Print("clear the selection (click to painted)");
    std::printf("message boxes: %d (expected 0)\n", services->boxes);
    return services->boxes == 0 ? 0 : 3;
}
