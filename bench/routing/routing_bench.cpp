// Figures of the routing page at 144×144 (and the grid at 32×32).
//   routing_bench [N] [144]   N repaints per figure (default 200), then five
//                             seconds of a change a millisecond with a click every
//                             50 ms; prints medians, p99 and maxima. With "144",
//                             only the figures at 144x144 (for a profiler).
// The last figure is taken as the windows look: the skin's sheet and font
// (the folder XBAR_BENCH_SKIN names, build/bin/matrix_skin/matrix_skin by
// default), the keys styled as keyboard keys and input 1 selected, so that an
// "All" lights or unlights every output key. XBAR_BENCH_SHOT=prefix saves what
// is on the screen after it (prefix.png); XBAR_BENCH_LANG=en shows it in English.
// It works in a temporary folder of its own (labels, routing state).
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cinibatch.h"
#include "consolesession.h"
#include "croutingpage.h"
#include "matrixtypes.h"
#include "keyboardtally.h"
#include "keypadtally.h"
#include "language.h"
#include "croutingstate.h"
#include "crosspointgrid.h"
#include "ilinkops.h"
#include "labelstore.h"
#include "resourcepath.h"
#include "routingtablemodel.h"
#include "stylesheet.h"
#include "uiservices.h"

namespace {

struct Figures {
    std::vector<double> ms;
    void Print(const char* what) {
        std::sort(ms.begin(), ms.end());
        const size_t p99 = (ms.size() * 99 + 99) / 100 - 1; // nearest rank
        std::printf("%-58s median %8.3f ms   p99 %8.3f ms   max %8.3f ms   (%zu runs)\n", what,
                    ms[ms.size() / 2], ms[p99], ms.back(), ms.size());
    }
};

class NullLink : public ILinkOps {
public:
    bool IsLinkOpen() const override { return true; }
    void SendCommand(const QString&) override {}
    void SendBytes(const uint8_t*, size_t) override {}
};

class QuietServices : public CUiServices {
public:
    void MessageBox(QWidget*, const QString&, const QString&) override {}
    void Pause(int) override {}
    void StartTimer(QObject*, int, int, std::function<void()>) override {}
    void KillTimer(QObject*, int) override {}
    QString ChooseFile(QWidget*, const QString&, const QString&) override { return {}; }
    void PostQuit(int) override {}
};

// The administrator's session whose commands go nowhere.
std::unique_ptr<CConsoleSession> BenchSession(int size, ILinkOps& link) {
    auto session = std::make_unique<CConsoleSession>();
    session->UseLink(link);
    session->SignIn(QStringLiteral("admin"));
    session->SetMatrixType(matrix::TypeForSize(size));
    return session;
}

// What an operator looks at while the matrix reports: the routing page, the
// switching keypad's tally and a keyboard window's output keys, side by side.
struct Views {
    Views(CConsoleSession& session, int size, bool styled = false) {
        CRoutingState& state = *session.Routing();
        window.resize(1366, 700);
        auto* row = new QHBoxLayout(&window);
        page = new CRoutingPage(session);
        page->SetLabels(labelstore::Read(size));
        row->addWidget(page, 3);
        // Paged as the keyboard window pages them: 32 keys to a page, the first in view.
        auto* side = new QStackedWidget;
        QGridLayout* grid = nullptr;
        // The switching page's output field and tally, in a column of their own as there.
        auto* keypadColumn = new QWidget;
        auto* keypadLayout = new QVBoxLayout(keypadColumn);
        field = new QLineEdit;
        auto* tallyLabel = new QLabel;
        tallyLabel->setFixedHeight(22);
        keypadLayout->addWidget(field);
        keypadLayout->addWidget(tallyLabel);
        keypadLayout->addStretch();
        row->addWidget(keypadColumn, 1);
        // The keyboard window's 144 output keys (and the input keys its tally watches).
        for (int k = 1; k <= size; ++k) {
            auto* out = new QPushButton(QStringLiteral("MON-%1").arg(k));
            out->setObjectName(QStringLiteral("output%1").arg(k));
            out->setMinimumWidth(96);
            if (styled)
                out->setProperty("role", QStringLiteral("keypad"));
            if ((k - 1) % 32 == 0) {
                auto* keyPage = new QWidget;
                grid = new QGridLayout(keyPage);
                side->addWidget(keyPage);
            }
            grid->addWidget(out, (k - 1) % 32 / 4, (k - 1) % 4);
            auto* in = new QPushButton(side);
            in->setObjectName(QStringLiteral("input%1").arg(k));
            in->setCheckable(true);
            in->hide();
            if (styled && k == 1)
                in->setChecked(true); // the operator's chosen input: its outputs are lit
        }
        row->addWidget(side, 2);
        keypad = new CKeypadTally(state, field, tallyLabel, labelstore::Read(size), &window);
        keys = new CKeyboardTally(state, side, size, labelstore::Read(size));
        window.show();
    }
    QWidget window;
    CRoutingPage* page = nullptr;
    QLineEdit* field = nullptr;
    CKeypadTally* keypad = nullptr;
    CKeyboardTally* keys = nullptr;
};

// A line's arrival to the views painted: the state takes the line, the frame's
// changes go to the list, the tallies follow at once, and the event loop paints
// what they touched.
double LineToPaint(CRoutingState& state, CRoutingPage& page, const std::string& line) {
    QApplication::processEvents();
    QElapsedTimer t;
    t.start();
    state.OnLine(line);
    page.TableModel().Flush();
    QApplication::processEvents();
    return double(t.nsecsElapsed()) / 1e6;
}

void Repaints(int size, int runs) {
    NullLink link;
    const auto session = BenchSession(size, link);
    CRoutingState& state = *session->Routing();
    Views views(*session, size);
    CRoutingPage& page = *views.page;
    QApplication::processEvents();
    Figures one, all;
    for (int i = 0; i < runs; ++i) {
        const int out = (i * 7) % size + 1;
        views.field->setText(QString::number(out)); // the keyed output follows the change
        one.ms.push_back(LineToPaint(state, page, "AV: " + std::to_string(i % size + 1) + "->" + std::to_string(out)));
        all.ms.push_back(LineToPaint(state, page, "AV: " + std::to_string(i % 2 + 1) + "->All"));
    }
    const std::string what = std::to_string(size) + "x" + std::to_string(size);
    one.Print(("one change to page and tallies painted, " + what).c_str());
    all.Print(("\"AV: n->All\" to page and tallies painted, " + what).c_str());
}

// "All" under the skin, every output key lit or unlit by it.
void StyledRepaints(int runs) {
    QString skin = qEnvironmentVariable("XBAR_BENCH_SKIN");
    if (skin.isEmpty())
        skin = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/matrix_skin/matrix_skin");
    if (!QFileInfo(skin + QStringLiteral("/style.qss")).isFile()) {
        std::printf("no skin at %s: the styled figure is left out\n", qPrintable(skin));
        return;
    }
    ui::SetResourcePath(skin);
    ui::ApplySkinStyleSheet();
    NullLink link;
    const auto session = BenchSession(144, link);
    CRoutingState& state = *session->Routing();
    Views views(*session, 144, true);
    CRoutingPage& page = *views.page;
    QApplication::processEvents();
    Figures all;
    for (int i = 0; i < runs; ++i)
        all.ms.push_back(LineToPaint(state, page, "AV: " + std::to_string(i % 2 + 1) + "->All"));
    all.Print("\"AV: n->All\", skin, input 1 lit, 144x144");
    const QString shot = qEnvironmentVariable("XBAR_BENCH_SHOT");
    if (!shot.isEmpty()) {
        // A mix to look at: some outputs carry the lit input, one the keyed field names.
        LineToPaint(state, page, "AV: 1->1,3,4,9,140");
        views.field->setText(QStringLiteral("3"));
        LineToPaint(state, page, "AV: 7->2");
        views.window.screen()->grabWindow(views.window.winId()).save(shot + QStringLiteral(".png"));
    }
}

void Flood(int seconds) {
    NullLink link;
    const auto session = BenchSession(144, link);
    CRoutingState& state = *session->Routing();
    Views views(*session, 144);
    CRoutingPage& page = *views.page;
    auto* take = page.findChild<QPushButton*>("routing_take");
    long long lines = 0;
    QElapsedTimer clock;
    clock.start();
    QTimer feed;
    feed.setTimerType(Qt::PreciseTimer);
    // A change a millisecond on average, as a matrix would send them.
    QObject::connect(&feed, &QTimer::timeout, [&] {
        const long long due = clock.elapsed();
        for (; lines < due; ++lines)
            state.OnLine("AV: " + std::to_string(lines % 144 + 1) + "->" + std::to_string(lines / 144 % 144 + 1));
    });
    feed.start(1);
    Figures clicks;
    qint64 postedAt = 0;
    QObject::connect(take, &QPushButton::pressed, [&] { clicks.ms.push_back(double(clock.nsecsElapsed() - postedAt) / 1e6); });
    QTimer clicker;
    QObject::connect(&clicker, &QTimer::timeout, [&] {
        postedAt = clock.nsecsElapsed();
        const QPointF at = take->rect().center();
        QApplication::postEvent(take, new QMouseEvent(QEvent::MouseButtonPress, at, take->mapToGlobal(at),
                                                      Qt::LeftButton, Qt::LeftButton, {}));
        QApplication::postEvent(take, new QMouseEvent(QEvent::MouseButtonRelease, at, take->mapToGlobal(at),
                                                      Qt::LeftButton, Qt::NoButton, {}));
    });
    clicker.start(50);
    QTimer::singleShot(seconds * 1000, qApp, &QApplication::quit);
    QApplication::exec();
    std::printf("changes fed: %lld in %d s\n", lines, seconds);
    clicks.Print("click answered during a change a millisecond, 144x144");
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    i18n::CTranslation translation;
    if (qEnvironmentVariable("XBAR_BENCH_LANG") == QLatin1String("en"))
        translation.Use(i18n::Language::English);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    {
        CIniBatch labels(QStringLiteral("./label_name.ini"));
        for (int k = 1; k <= 144; ++k) {
            labels.WriteString("Device", QStringLiteral("inputname%1").arg(k), QStringLiteral("CAM-%1").arg(k));
            labels.WriteString("Device", QStringLiteral("outputname%1").arg(k), QStringLiteral("MON-%1").arg(k));
        }
        labels.Save();
    }
    CUiServices::Install(std::make_unique<QuietServices>());
    Repaints(144, runs);
    if (argc > 2 && std::string(argv[2]) == "144") {
        StyledRepaints(runs);
        return 0;
    }
    Repaints(32, runs);
    Flood(5);
    StyledRepaints(runs);
    return 0;
}
