// Start-up figures of the console, each timed in a fresh process from what the
// user does to the first pixels of what answers it, beside a floor timed the
// same way (run them in turns: bench/startup/turns.sh).
//   startup_bench bare [WxH]      a plain Qt window, the yardstick: exits once its
//                                 first frame is painted; with a size, prints the
//                                 ms from its creation to that frame
//   startup_bench login           the login window as the program shows it (the login's
//                                 part of the style sheet, layout): exits once its first
//                                 frame is painted
//   startup_bench click TYPE USER the login window on screen, then the sign-in button
//                                 clicked as USER: prints the ms from the click to the
//                                 first frame of the window it opens (the main window for
//                                 the administrator, the keyboard window for anyone else)
//                                 and that window's size
//   startup_bench floor WxH USER  the login window on screen, then what a click costs at
//                                 least: the same password check and a bare window of
//                                 that size; prints the ms to its first frame
//   startup_bench cold TYPE [tabs] the main window as the first window of the process,
//                                 built cold: prints the ms from its construction to its
//                                 first frame (the floor: bare WxH); with "tabs", then
//                                 shows every page and prints the resident memory
//   startup_bench main TYPE [N]   in-process, N times: the password check alone, the
//                                 login click to the main window's first frame, the
//                                 main window built and painted without the check, a
//                                 click on a page not built yet, and the build of the
//                                 pages still waiting; prints medians and maxima in ms.
//                                 Every run after the first is a warm rebuild.
//   startup_bench texts-of WHAT FILE  WHAT (a TYPE, or "login") built and painted,
//                                 then every text it shows (place, font, alignment;
//                                 an empty field's placeholder as its text)
//                                 written to FILE
//   startup_bench texts FILE      those texts alone, as plain labels in a plain window
//                                 of the same size, without style sheet or layout:
//                                 what Qt needs at least to draw what that first frame
//                                 shows; prints the ms from the window's creation to
//                                 its first frame and the wall clock then
// Run from the build's bin folder (layouts in matrix_skin/matrix_skin), with an
// app_data.ini holding the accounts; the password is read from XBAR_BENCH_PASSWORD.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <utility>
#include <vector>

#include "cframewindowwnd.h"
#include "cinifile.h"
#include "ckeycontrol.h"
#include "cmaincontrol.h"
#include "controls.h"
#include "matrixtypes.h"
#include "passwordstore.h"
#include "resourcepath.h"
#include "skinfonts.h"
#include "stylesheet.h"

namespace {

// Wall time and the process's processor time: on a shared machine the second
// shows the work done when waiting for a processor inflates the first.
class Stopwatch {
public:
    Stopwatch() { Restart(); }
    void Restart() {
        m_wall.start();
        m_cpu = Cpu();
    }
    std::pair<double, double> Ms() const { return {m_wall.nsecsElapsed() / 1e6, (Cpu() - m_cpu) / 1e6}; }

private:
    static double Cpu() {
        timespec ts{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        return ts.tv_sec * 1e9 + ts.tv_nsec;
    }
    QElapsedTimer m_wall;
    double m_cpu = 0;
};

// Ends a wait once the watched window has painted its first frame. Waiting by
// polling (QTest::qWaitFor) would add its 10 ms sleeps to every figure.
// The frame is on screen once the paint that drew it has returned to the event
// loop (the backing store is flushed at its end), so that is when the watch is
// read: whatever the window queued for later, such as the pages it builds after
// its first frame, runs after it and is not what the user waited for.
class FirstFrame : public QObject {
public:
    explicit FirstFrame(QWidget* w, const Stopwatch* watch = nullptr) : m_window(w), m_watch(watch) {
        w->installEventFilter(this);
    }
    ~FirstFrame() override {
        if (m_window)
            m_window->removeEventFilter(this);
    }
    // Runs the event loop until the frame is painted; false after 5 s without it.
    bool Wait() {
        if (m_done)
            return true;
        QTimer::singleShot(5000, &m_loop, [this] { m_loop.exit(1); });
        return m_loop.exec() == 0;
    }
    // The watch as the frame reached the screen.
    std::pair<double, double> At() const { return m_at; }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            // Posted before anything the paint itself queues.
            QTimer::singleShot(0, &m_loop, [this] {
                if (m_watch)
                    m_at = m_watch->Ms();
                m_done = true;
                m_loop.exit(0);
            });
        }
        return false;
    }

private:
    QWidget* m_window;
    const Stopwatch* m_watch;
    QEventLoop m_loop;
    bool m_painted = false;
    bool m_done = false;
    std::pair<double, double> m_at{-1, -1};
};

// The start of the program: the login's part of the style sheet.
void Prepare() {
    ui::SetResourcePath(QStringLiteral("./matrix_skin/matrix_skin"));
    ui::ApplyLoginStyleSheet();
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

using Samples = std::vector<std::pair<double, double>>;

void Report(const char* what, Samples s) {
    std::vector<double> wall, cpu;
    for (const auto& [w, c] : s) {
        wall.push_back(w);
        cpu.push_back(c);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    std::printf("%-42s median %6.1f ms (cpu %6.1f), max %6.1f ms\n", what, wall[wall.size() / 2],
                cpu[cpu.size() / 2], wall.back());
}

// The process's resident memory now, in MiB, as /proc/self/status has it.
double ResidentMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// A plain window of the given size to its first frame, as `t` reads then;
// negative if it never painted.
std::pair<double, double> BareWindow(QSize size, const Stopwatch& t = Stopwatch()) {
    QWidget w;
    w.setWindowTitle(QStringLiteral("XBAR_DESK"));
    w.resize(size);
    FirstFrame frame(&w, &t);
    w.show();
    return frame.Wait() ? frame.At() : std::pair<double, double>{-1, -1};
}

QSize ParseSize(const char* text) {
    int width = 0, height = 0;
    if (std::sscanf(text, "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0)
        return {};
    return {width, height};
}

int Bare(const char* size) {
    if (!size)
        return BareWindow(QSize(420, 404)).first < 0 ? 1 : 0;
    const QSize s = ParseSize(size);
    if (s.isEmpty())
        return 2;
    const double ms = BareWindow(s).first;
    if (ms < 0)
        return 1;
    std::printf("bare %dx%d first frame %.2f ms, resident %.1f MiB\n", s.width(), s.height(), ms,
                ResidentMiB());
    return 0;
}

// Prints the wall clock as the login's first frame reached the screen, for
// turns.sh to take from the moment it started the process: what the user waits
// for ends there, not when the process has wound down.
int Login() {
    Prepare();
    auto* login = new CFrameWindowWnd();
    login->CreateWindow();
    login->CenterWindow();
    FirstFrame frame(login);
    login->ShowWindow(true);
    if (!frame.Wait())
        return 1;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::printf("login first frame at clock %lld\n",
                static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    return 0;
}

// The login window as the program shows it before a login; null if it never painted.
CFrameWindowWnd* ShowLogin() {
    auto* login = new CFrameWindowWnd();
    login->CreateWindow();
    FirstFrame frame(login);
    login->ShowWindow(true);
    if (frame.Wait())
        return login;
    delete login;
    return nullptr;
}

struct BuildSamples {
    Samples construct, layout, prepare, painted, edid, rest;
};

// What a successful login does after the password check, phase by phase.
[[gnu::noinline]] bool BuildMain(const QString& type, BuildSamples& s) {
    Stopwatch t;
    auto* main = new CMainControl();
    ui::GiveWholeStyleSheet(main);
    s.construct.push_back(t.Ms());
    main->Session().SetMatrixType(type);
    main->Session().SignIn(QStringLiteral("admin"));
    main->CreateWindow();
    main->CenterWindow();
    s.layout.push_back(t.Ms());
    bool ok;
    {
        FirstFrame frame(main, &t);
        main->ShowWindow(true);
        s.prepare.push_back(t.Ms());
        ok = frame.Wait();
        s.painted.push_back(frame.At());
    }
    // The operator's first click, at once: a page that still waits is built on it.
    if (ok) {
        FirstFrame frame(main, &t);
        t.Restart();
        main->FindControlAs<QAbstractButton>(QStringLiteral("edid"))->click();
        ok = frame.Wait();
        s.edid.push_back(frame.At());
        t.Restart();
        main->BuildAllPages();
        s.rest.push_back(t.Ms());
    }
    delete main;
    return ok;
}

// The account's stored password, checked as the sign-in checks it; false with a
// hint when the environment does not hold it.
bool CheckPassword(const QString& user) {
    const QString stored = CIniFile(CMainControl::kAppDataIni).ReadString(QStringLiteral("AllUser"), user);
    if (PasswordStore::Matches(qEnvironmentVariable("XBAR_BENCH_PASSWORD"), stored))
        return true;
    std::fprintf(stderr, "set XBAR_BENCH_PASSWORD to the password of %s in app_data.ini\n", qPrintable(user));
    return false;
}

// A sign-in as the user makes it: the login window painted, then the button.
int Click(const QString& type, const QString& user) {
    Prepare();
    CFrameWindowWnd* login = ShowLogin();
    if (!login || TypeIndex(type) < 0)
        return 1;
    ui::ComboSelectItem(login->FindControl(QStringLiteral("matrix_type")), TypeIndex(type));
    ui::SetText(login->FindControl(QStringLiteral("username")), user);
    ui::SetText(login->FindControl(QStringLiteral("password")), qEnvironmentVariable("XBAR_BENCH_PASSWORD"));
    Stopwatch t;
    login->FindControlAs<QAbstractButton>(QStringLiteral("login"))->click();
    const double handled = t.Ms().first;
    CMainControl* main = login->MainWindow();
    if (!main) {
        std::fprintf(stderr, "the sign-in failed: XBAR_BENCH_PASSWORD, app_data.ini?\n");
        return 1;
    }
    QWidget* shown = main->isVisible() ? static_cast<QWidget*>(main) : main->KeyControl();
    if (!shown)
        return 1;
    FirstFrame frame(shown, &t);
    if (!frame.Wait())
        return 1;
    const auto [wall, cpu] = frame.At();
    std::printf("click %s %s first frame %.2f ms (cpu %.2f) %dx%d, click handled at %.2f ms\n",
                qPrintable(type), qPrintable(user), wall, cpu, shown->width(), shown->height(), handled);
    return 0;
}

// What the same click costs at least: the password check and a bare window.
int Floor(const char* size, const QString& user) {
    const QSize s = ParseSize(size);
    if (s.isEmpty())
        return 2;
    Prepare();
    CFrameWindowWnd* login = ShowLogin();
    if (!login)
        return 1;
    Stopwatch t;
    if (!CheckPassword(user))
        return 1;
    login->hide();
    const auto [wall, cpu] = BareWindow(s, t);
    if (wall < 0)
        return 1;
    std::printf("floor %dx%d %s first frame %.2f ms (cpu %.2f)\n", s.width(), s.height(), qPrintable(user),
                wall, cpu);
    return 0;
}

// The administrator's main window of the given type, styled and laid out as
// the sign-in builds it, centred, not shown yet; null if its layout failed.
CMainControl* NewMainWindow(const QString& type) {
    auto* main = new CMainControl();
    ui::GiveWholeStyleSheet(main);
    main->Session().SetMatrixType(type);
    main->Session().SignIn(QStringLiteral("admin"));
    if (!main->CreateWindow())
        return nullptr;
    main->CenterWindow();
    return main;
}

// The main window as the first window of a fresh process: nothing is warm.
// With `tabs`, every page option (all ten tabs) is then clicked in turn, each
// page painted, and the resident memory printed.
int Cold(const QString& type, bool tabs) {
    // The sheets as the program has them: the login's part for the program,
    // the whole one for the main window. (Without them the window was built
    // unstyled, which no user sees.)
    Prepare();
    Stopwatch t;
    CMainControl* main = NewMainWindow(type);
    if (!main)
        return 1;
    FirstFrame frame(main, &t);
    main->ShowWindow(true);
    if (!frame.Wait())
        return 1;
    const auto [wall, cpu] = frame.At();
    std::printf("cold %s first frame %.2f ms (cpu %.2f) %dx%d, %lld widgets\n", qPrintable(type), wall, cpu,
                main->width(), main->height(), static_cast<long long>(main->findChildren<QWidget*>().size()));
    if (!tabs)
        return 0;
    for (const char* option : {"routing", "set", "card_style", "sol", "edid", "audio_title", "hdcp", "vga",
                               "log", "gui_control"}) {
        FirstFrame frame(main);
        main->FindControlAs<QAbstractButton>(QString::fromLatin1(option))->click();
        if (!frame.Wait())
            return 1;
    }
    std::printf("cold %s every tab shown: resident %.1f MiB\n", qPrintable(type), ResidentMiB());
    return 0;
}

// The texts a window shows, each where it is drawn, in the font it is drawn
// with (the sheet's font is the widget's once it is polished).
QJsonObject TextsOf(QWidget* window) {
    QJsonArray texts;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window))
            continue;
        QString text;
        int alignment = Qt::AlignCenter;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            text = label->text();
            alignment = label->alignment();
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            text = button->text();
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            text = edit->text().isEmpty() ? edit->placeholderText() : edit->displayText();
            alignment = edit->alignment();
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            text = combo->currentText();
            alignment = Qt::AlignLeft | Qt::AlignVCenter;
        } else if (auto* area = qobject_cast<QPlainTextEdit*>(w)) {
            text = area->document()->isEmpty() ? area->placeholderText() : area->toPlainText();
            alignment = Qt::AlignLeft | Qt::AlignTop;
        }
        if (text.isEmpty())
            continue;
        const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
        texts.append(QJsonObject{{QStringLiteral("text"), text},
                                 {QStringLiteral("font"), w->font().toString()},
                                 {QStringLiteral("alignment"), alignment},
                                 {QStringLiteral("rect"), QJsonArray{r.x(), r.y(), r.width(), r.height()}}});
    }
    return QJsonObject{{QStringLiteral("size"), QJsonArray{window->width(), window->height()}},
                       {QStringLiteral("texts"), texts}};
}

int WriteTextsOf(const QString& what, const char* path) {
    Prepare();
    QWidget* window = nullptr;
    if (what == QLatin1String("login")) {
        window = ShowLogin();
    } else {
        CMainControl* main = NewMainWindow(what);
        if (!main)
            return 1;
        FirstFrame frame(main);
        main->ShowWindow(true);
        if (!frame.Wait())
            return 1;
        window = main;
    }
    QFile out(QString::fromLocal8Bit(path));
    if (!window || !out.open(QIODevice::WriteOnly))
        return 1;
    const QJsonObject texts = TextsOf(window);
    out.write(QJsonDocument(texts).toJson());
    std::printf("%s: %lld texts written\n", qPrintable(what),
                static_cast<long long>(texts.value(QStringLiteral("texts")).toArray().size()));
    return 0;
}

// The texts of texts-of drawn by plain labels: no sheet, no layout, no loader.
int DrawTexts(const char* path) {
    QFile in(QString::fromLocal8Bit(path));
    if (!in.open(QIODevice::ReadOnly))
        return 2;
    const QJsonObject doc = QJsonDocument::fromJson(in.readAll()).object();
    const QJsonArray size = doc.value(QStringLiteral("size")).toArray();
    const QJsonArray texts = doc.value(QStringLiteral("texts")).toArray();
    Stopwatch t;
    QWidget w;
    w.setWindowTitle(QStringLiteral("XBAR_DESK"));
    w.resize(size.at(0).toInt(), size.at(1).toInt());
    for (const QJsonValue& v : texts) {
        const QJsonObject o = v.toObject();
        auto* label = new QLabel(o.value(QStringLiteral("text")).toString(), &w);
        QFont font;
        font.fromString(o.value(QStringLiteral("font")).toString());
        label->setFont(font);
        label->setAlignment(Qt::Alignment(o.value(QStringLiteral("alignment")).toInt()));
        const QJsonArray r = o.value(QStringLiteral("rect")).toArray();
        label->setGeometry(r.at(0).toInt(), r.at(1).toInt(), r.at(2).toInt(), r.at(3).toInt());
    }
    FirstFrame frame(&w, &t);
    w.show();
    if (!frame.Wait())
        return 1;
    const auto [wall, cpu] = frame.At();
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::printf("texts %dx%d (%lld) first frame %.2f ms (cpu %.2f), first frame at clock %lld\n", w.width(),
                w.height(), static_cast<long long>(texts.size()), wall, cpu,
                static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    return 0;
}

int Main(const QString& type, int runs) {
    Prepare();
    const QString password = qEnvironmentVariable("XBAR_BENCH_PASSWORD");
    const QString stored =
        CIniFile(CMainControl::kAppDataIni).ReadString(QStringLiteral("AllUser"), QStringLiteral("admin"));
    Samples check, click;
    BuildSamples build;
    for (int i = 0; i < runs; ++i) {
        // As in the program, the login window is on screen first.
        CFrameWindowWnd* login = ShowLogin();
        if (!login)
            return 1;
        Stopwatch t;
        if (!PasswordStore::Matches(password, stored)) {
            std::fprintf(stderr, "set XBAR_BENCH_PASSWORD to the admin password of app_data.ini\n");
            return 1;
        }
        check.push_back(t.Ms());
        if (!BuildMain(type, build))
            return 1;

        // The whole login, from the click.
        ui::ComboSelectItem(login->FindControl(QStringLiteral("matrix_type")), TypeIndex(type));
        ui::SetText(login->FindControl(QStringLiteral("username")), QStringLiteral("admin"));
        ui::SetText(login->FindControl(QStringLiteral("password")), password);
        t.Restart();
        login->FindControlAs<QAbstractButton>(QStringLiteral("login"))->click();
        CMainControl* shown = login->MainWindow();
        if (!shown)
            return 1;
        {
            FirstFrame frame(shown, &t);
            if (!frame.Wait())
                return 1;
            click.push_back(frame.At());
        }
        delete shown;
        delete login;
    }
    std::printf("%s, %d runs\n", qPrintable(type), runs);
    Report("password check (Argon2id)", check);
    Report("main window: constructed, link opened", build.construct);
    Report("main window: + layout loaded", build.layout);
    Report("main window: + prepared and shown", build.prepare);
    Report("main window: + first frame painted", build.painted);
    Report("then EDID clicked: its frame painted", build.edid);
    Report("then the pages still waiting built", build.rest);
    Report("login click to main window's first frame", click);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const bool bare = argc > 1 && std::strcmp(argv[1], "bare") == 0;
    if (!bare)
        ui::UseSkinFonts(QStringLiteral(XBAR_OWN_FONT_DIR)); // as the program does, with its face
    QApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("login");
    if (mode == QLatin1String("bare"))
        return Bare(argc > 2 ? argv[2] : nullptr);
    if (mode == QLatin1String("login"))
        return Login();
    if (mode == QLatin1String("texts"))
        return argc > 2 ? DrawTexts(argv[2]) : 2;
    if (mode == QLatin1String("texts-of"))
        return argc > 3 ? WriteTextsOf(QString::fromLocal8Bit(argv[2]), argv[3]) : 2;
    const QString type = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("8*8");
    const QString user = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("admin");
    if (mode == QLatin1String("click"))
        return Click(type, user);
    if (mode == QLatin1String("floor"))
        return Floor(argc > 2 ? argv[2] : "", user);
    if (mode == QLatin1String("cold"))
        return Cold(type, argc > 3 && std::strcmp(argv[3], "tabs") == 0);
    const int runs = argc > 3 ? std::max(1, atoi(argv[3])) : 10;
    return Main(type, runs);
}
