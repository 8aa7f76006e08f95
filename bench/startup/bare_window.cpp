// The yardstick of the start-up figures: a plain Qt window of the login's size,
// in a program that links Qt Widgets only. Exits once its first frame is painted,
// and prints the wall clock at that frame.
//   startup_bare          an empty window
//   startup_bare text     the same window with the skin's style sheet and a label
//                         of Chinese and Latin text (fonts found and loaded)
// Run it from the build's bin folder, like startup_bench.
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <ctime>

namespace {

class QuitOnFirstPaint : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            // Once the paint has returned, the frame is on screen: the wall
            // clock then, for turns.sh; the process's winding down is not
            // what a user waits for (a bare program that drew no text loads
            // the whole fontconfig configuration as it exits).
            QTimer::singleShot(0, qApp, [] {
                timespec now{};
                clock_gettime(CLOCK_REALTIME, &now);
                std::printf("bare first frame at clock %lld\n",
                            static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    bool m_painted = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle(QStringLiteral("XBAR_DESK"));
    w.resize(420, 404);
    if (argc > 1 && QByteArray(argv[1]) == "text") {
        QFile sheet(QStringLiteral("matrix_skin/matrix_skin/style.qss"));
        if (sheet.open(QIODevice::ReadOnly))
            app.setStyleSheet(QString::fromUtf8(sheet.readAll()));
        QFont font(QStringLiteral("Noto Sans CJK SC"));
        font.setPixelSize(13);
        QApplication::setFont(font);
        auto* box = new QVBoxLayout(&w);
        box->addWidget(new QLabel(QStringLiteral("登录 Sign in to the matrix console")));
    }
    QuitOnFirstPaint quit;
    w.installEventFilter(&quit);
    w.show();
    return app.exec();
}
