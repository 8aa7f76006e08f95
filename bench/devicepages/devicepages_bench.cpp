// The device tables and pages of a 144*144 matrix: writing the four files at
// close, and each page's refresh and paging, in the real main window
// (offscreen), in a temporary folder.
//
//   QT_QPA_PLATFORM=offscreen devicepages_bench [--benchmark_min_time=0.2]
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "audiopage.h"
#include "cardcatalogue.h"
#include "cardtypepage.h"
#include "cinifile.h"
#include "cmaincontrol.h"
#include "devicetables.h"
#include "edidavailabilitypage.h"
#include "resolutionpage.h"
#include "resourcepath.h"
#include "uiservices.h"
#include "vgapage.h"

namespace {

// Counts message boxes instead of opening them (the paging steps at either end raise some).
class CQuietServices : public CUiServices {
public:
    void MessageBox(QWidget*, const QString&, const QString&) override {}
    // Waits requested through these services take no time here, so they do not enter the figures.
    void Pause(int) override {}
    void StartTimer(QObject*, int, int, std::function<void()>) override {}
    void KillTimer(QObject*, int) override {}
    QString ChooseFile(QWidget*, const QString&, const QString&) override { return {}; }
    void PostQuit(int) override {}
};

// One range per card of four channels, 1-4, 5-8 and so on up to 141-144, which makes 36 in all.
QStringList CardRanges() {
    QStringList ranges;
    for (int first = 1; first <= 144; first += 4)
        ranges << QStringLiteral("%1-%2").arg(first).arg(first + 3);
    return ranges;
}

// Every key with a value, as after a working day.
void FillTables(CDeviceTables& t, bool mixedResolutionLists) {
    // 36 cards of four channels make up the 144 channels filled in below.
    for (int n = 1; n <= 36; ++n) {
        // Pages alternate between 36-item and 7-item resolution lists when mixed.
        const int page = (n - 1) / 8;
        // Cards 1 to 8 give page 0 and 9 to 16 page 1, so with mixed lists cards 9 to 16 get the
        // SDI type. Without mixing, all output cards share one type.
        const char* out = mixedResolutionLists && page % 2 ? "SDI/无缝" : "VGA/无缝";
        t.m_mapInCardType[CDeviceTables::InCardKey(n)] = QString::fromUtf8(n % 2 ? "VGA/无缝" : "HDMI/4K");
        t.m_mapOutCardType[CDeviceTables::OutCardKey(n)] = QString::fromUtf8(out);
    }
    for (int c = 1; c <= 144; ++c) {
        // The values stay within 0 to 35, the positions of a 36-item list: channel 35 gets 35 and
        // channel 36 gets 0.
        t.m_mapRes[CDeviceTables::ResKey(c)] = QString::number(c % 36);
        t.m_mapAudioIn[CDeviceTables::AudioInKey(c)] = QString::number(c % 2);
        // The opposite of the input value for the same channel: channel 1 has input 1 and output
        // 0.
        t.m_mapAudioOut[CDeviceTables::AudioOutKey(c)] = QString::number((c + 1) % 2);
        // Cycles through 1 to 3: channel 1 gets 2, channel 2 gets 3 and channel 3 gets 1.
        t.m_mapVgaIn[CDeviceTables::VgaInKey(c)] = QString::number(c % 3 + 1);
        t.m_mapVgaOut[CDeviceTables::VgaOutKey(c)] = QString::number(c % 3 + 1);
    }
}

// State shared by all benchmarks: one temporary folder as the current directory, and at most one
// window at a time. There is no destructor for the window, so main() has to delete the last one.
struct Fixture {
    Fixture() {
        QDir::setCurrent(dir.path());
        CUiServices::Install(std::make_unique<CQuietServices>());
        ui::SetResourcePath(QStringLiteral(XBAR_SKIN_DIR));
    }
    // Replaces the current window with a new one, so a pointer from an earlier call is dead
    // afterwards. Each benchmark run thus starts from the same tables and pages, whatever the run
    // before it did.
    CMainControl* Window(bool mixed) {
        // The old window writes its tables as it is destroyed, so it has to go before the new one
        // is set up in the same folder. On the first call the pointer is null and this does
        // nothing.
        delete main;
        // A link that goes nowhere: a refused connection, no serial device.
        CIniFile ini(QStringLiteral("./app_data.ini"));
        ini.WriteString(QStringLiteral("Link"), QStringLiteral("LinkStyle"), QStringLiteral("NET"));
        ini.WriteString(QStringLiteral("Link"), QStringLiteral("IP"), QStringLiteral("127.0.0.1"));
        ini.WriteString(QStringLiteral("Link"), QStringLiteral("PORT"), QStringLiteral("1"));
        main = new CMainControl();
        // The matrix type and the user are set before CreateWindow, so the window is built with
        // both in place.
        main->Session().SetMatrixType(QStringLiteral("144*144"));
        main->Session().SignIn(QStringLiteral("admin"));
        main->CreateWindow();
        main->SendWindowInit();
        // Filled last, so that these values replace whatever creation and initialisation put under
        // the same keys.
        FillTables(main->DeviceTables(), mixed);
        return main;
    }
    QTemporaryDir dir;
    CMainControl* main = nullptr;
};

// Built on first use, which falls after main() has created the QApplication. A global object would
// be constructed before it.
Fixture& Env() {
    static Fixture f;
    return f;
}

// Works on tables of its own without a window. Env() is called only to have the temporary folder
// and the services in place.
void BM_WriteIniData(benchmark::State& state) {
    Env();
    CDeviceTables tables;
    tables.Read(CardRanges());
    FillTables(tables, true);
    int round = 0;
    for (auto _ : state) {
        // One value per file changes, so that each of the four files is saved.
        const QString v = QString::number(++round % 2);
        // The value alternates 1, 0, 1, so it differs from the one written in the round before.
        tables.m_mapRes[CDeviceTables::ResKey(1)] = v;
        tables.m_mapAudioIn[CDeviceTables::AudioInKey(1)] = v;
        tables.m_mapVgaIn[CDeviceTables::VgaInKey(1)] = v;
        tables.m_mapInCardType[CDeviceTables::InCardKey(1)] = v;
        if (!tables.Write().isEmpty())
            state.SkipWithError("write failed");
    }
}
// Registration order is also run order, so the files written here are in the folder when the read
// benchmark follows.
BENCHMARK(BM_WriteIniData)->Unit(benchmark::kMillisecond);

// Each round builds new tables, so the time covers construction, the list of card ranges, reading
// and destruction. If a filter selects this benchmark alone, BM_WriteIniData has left no files to
// read.
void BM_ReadIniData(benchmark::State& state) {
    Env();
    for (auto _ : state) {
        CDeviceTables tables;
        tables.Read(CardRanges());
        // Uses a result of the read, so that the compiler cannot drop the work as unused.
        benchmark::DoNotOptimize(tables.m_mapRes.size());
    }
}
BENCHMARK(BM_ReadIniData)->Unit(benchmark::kMillisecond);

// Refresh of one page as the tab switch runs it.
template <class Fn> void Refresh(benchmark::State& state, Fn fn) {
    // The window is built before the loop and stays out of the timing. The tables are not mixed,
    // so all output cards have the same type.
    CMainControl* main = Env().Window(false);
    for (auto _ : state)
        fn(*main);
}

void BM_RefreshCards(benchmark::State& s) {
    Refresh(s, [](CMainControl& m) { m.CardPage().updata_card_data(QStringLiteral("1")); });
}
void BM_RefreshResolutions(benchmark::State& s) {
    Refresh(s, [](CMainControl& m) { m.ResolutionPage().updata_res_data(); });
}
void BM_RefreshVgaOut(benchmark::State& s) {
    Refresh(s, [](CMainControl& m) { m.VgaOutPage().Refresh(); });
}
void BM_RefreshVgaIn(benchmark::State& s) {
    Refresh(s, [](CMainControl& m) { m.VgaInPage().Refresh(); });
}
void BM_RefreshAudio(benchmark::State& s) {
    Refresh(s, [](CMainControl& m) { m.AudioPage().updata_audio_data(); });
}
void BM_RefreshEdid(benchmark::State& s) {
    Refresh(s, [](CMainControl& m) { m.EdidPage().updata_edid_data(); });
}
BENCHMARK(BM_RefreshCards)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefreshResolutions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefreshVgaOut)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefreshVgaIn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefreshAudio)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefreshEdid)->Unit(benchmark::kMicrosecond);

// One paging step (next, then previous on the next round) of each paged view.
template <class Next, class Prev> void Paging(benchmark::State& state, bool mixed, Next next, Prev prev) {
    // A new window for each run, so that the first step forward starts from the same page.
    CMainControl* main = Env().Window(mixed);
    bool forward = true;
    for (auto _ : state) {
        // Stepping back after each step forward keeps the view between two neighbouring pages,
        // where going only forward would soon reach the last page and stop turning. An average
        // therefore covers both directions about equally.
        forward ? next(*main) : prev(*main);
        forward = !forward;
    }
}

void BM_PageCards(benchmark::State& s) {
    // The ids with "last" are the step back to the previous page, not a jump to the final one. The
    // same holds for the other pages below.
    Paging(
        s, false, [](CMainControl& m) { m.CardPage().OnClick(QStringLiteral("card_next_page")); },
        [](CMainControl& m) { m.CardPage().OnClick(QStringLiteral("card_last_page")); });
}
void BM_PageResolutions(benchmark::State& s) {
    Paging(
        s, false, [](CMainControl& m) { m.ResolutionPage().OnClick(QStringLiteral("res_next_page")); },
        [](CMainControl& m) { m.ResolutionPage().OnClick(QStringLiteral("res_last_page")); });
}
// Worst case: every combo changes between a 36-item and a 7-item list.
void BM_PageResolutionsMixedLists(benchmark::State& s) {
    // With the mixed tables, cards 1 to 8 and 9 to 16 have different output types, so a step
    // between those two groups changes the lists.
    Paging(
        s, true, [](CMainControl& m) { m.ResolutionPage().OnClick(QStringLiteral("res_next_page")); },
        [](CMainControl& m) { m.ResolutionPage().OnClick(QStringLiteral("res_last_page")); });
}
void BM_PageVgaOut(benchmark::State& s) {
    Paging(
        s, false, [](CMainControl& m) { m.VgaOutPage().OnClick(QStringLiteral("next_hdcp_page")); },
        [](CMainControl& m) { m.VgaOutPage().OnClick(QStringLiteral("last_hdcp_page")); });
}
void BM_PageVgaIn(benchmark::State& s) {
    Paging(
        s, false, [](CMainControl& m) { m.VgaInPage().OnClick(QStringLiteral("next_vga_page")); },
        [](CMainControl& m) { m.VgaInPage().OnClick(QStringLiteral("last_vga_page")); });
}
void BM_PageAudio(benchmark::State& s) {
    Paging(
        s, false, [](CMainControl& m) { m.AudioPage().OnClick(QStringLiteral("next_audio_page")); },
        [](CMainControl& m) { m.AudioPage().OnClick(QStringLiteral("last_audio_page")); });
}
BENCHMARK(BM_PageCards)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageResolutions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageResolutionsMixedLists)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageVgaOut)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageVgaIn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageAudio)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // Must exist before the benchmarks run, since they create widgets.
    QApplication app(argc, argv);
    // Takes the benchmark library's own flags out of argc and argv.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The window must go while the QApplication and the folder still exist, and Env() itself is
    // destroyed only after main() returns. If no page benchmark ran, the pointer is null and
    // nothing is deleted.
    delete Env().main; // writes the tables into the temporary folder
    benchmark::Shutdown();
    return 0;
}
