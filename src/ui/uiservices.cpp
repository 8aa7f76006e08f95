#include "uiservices.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QMap>
#include <QMessageBox>
#include <QPair>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "uitext.h"

namespace {

class CQtUiServices : public CUiServices {
public:
    void MessageBox(QWidget* owner, const QString& text, const QString& caption) override {
        QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, owner);
        FitMessageText(box);
        box.exec();
    }

    bool Confirm(QWidget* owner, const QString& text, const QString& caption) override {
        QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Ok | QMessageBox::Cancel, owner);
        box.setDefaultButton(QMessageBox::Cancel);
        FitMessageText(box);
        return box.exec() == QMessageBox::Ok;
    }

    // The operations that pause wait on purpose (grouped switch commands):
    // the matrix needs the gap, and the window must not act meanwhile.
    void Pause(int ms) override {
        if (ms > 0)
            QThread::msleep(static_cast<unsigned long>(ms));
    }

    void StartTimer(QObject* owner, int id, int periodMs, std::function<void()> tick) override {
        QtTimers().StartTimer(owner, id, periodMs, std::move(tick));
    }
    void KillTimer(QObject* owner, int id) override { QtTimers().KillTimer(owner, id); }

    QString ChooseFile(QWidget* owner, const QString& startDir, const QString& filter) override {
        // Qt's own dialog, not the desktop's: it follows the skin's style sheet.
        return QFileDialog::getOpenFileName(owner, QString(), startDir, filter, nullptr,
                                            QFileDialog::DontUseNativeDialog |
                                                QFileDialog::HideNameFilterDetails);
    }

    QString ChooseSaveFile(QWidget* owner, const QString& suggested, const QString& filter) override {
        return QFileDialog::getSaveFileName(owner, QString(), suggested, filter, nullptr,
                                            QFileDialog::DontUseNativeDialog |
                                                QFileDialog::HideNameFilterDetails);
    }

    int ExecDialog(QDialog* dialog) override { return dialog->exec(); }

    void PostQuit(int code) override {
        QMetaObject::invokeMethod(
            qApp, [code] { QCoreApplication::exit(code); }, Qt::QueuedConnection);
    }

};

std::unique_ptr<CUiServices>& Slot() {
    static std::unique_ptr<CUiServices> services = MakeQtUiServices();
    return services;
}

} // namespace

bool CUiServices::Confirm(QWidget*, const QString&, const QString&) { return false; }
QString CUiServices::ChooseSaveFile(QWidget*, const QString&, const QString&) { return {}; }
int CUiServices::ExecDialog(QDialog*) { return QDialog::Rejected; }

std::unique_ptr<CUiServices> MakeQtUiServices() { return std::make_unique<CQtUiServices>(); }

CUiServices& CUiServices::Instance() { return *Slot(); }

std::unique_ptr<CUiServices> CUiServices::Install(std::unique_ptr<CUiServices> services) {
    auto previous = std::move(Slot());
    Slot() = std::move(services);
    CTimerServices::Use(Slot().get());
    return previous;
}

QString PictureFileFilter() {
    QStringList patterns;
    for (const QByteArray& suffix : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(suffix).toLower();
    patterns.removeDuplicates();
    static constexpr UiText kFilter{"CUiServices",
                                    QT_TRANSLATE_NOOP("CUiServices", "图片 (%1);;所有文件 (*)")};
    return kFilter.arg(patterns.join(QLatin1Char(' ')));
}

// The box sizes its label before the skin's style sheet reaches it, so a
// long line in the skin's font could be cut off at the right: give the label
// the width its text needs, up to a readable limit beyond which it wraps.
void FitMessageText(QMessageBox& box) {
    box.ensurePolished();
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return;
    label->ensurePolished();
    constexpr int kMaxTextWidth = 560;
    const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, kMaxTextWidth, 4000), Qt::TextWordWrap,
                                                           label->text());
    label->setWordWrap(true);
    // A few pixels of slack: measured to the pixel, the last character of a
    // line could wrap onto a line of its own. The box is also wide enough for
    // a window manager to show its caption (the program's name) uncut.
    // On X11 the platform shows a caption as "caption — program name".
    const QString program = QGuiApplication::applicationDisplayName();
    const QString title =
        box.windowTitle().isEmpty() ? program : box.windowTitle() + QStringLiteral(" \u2014 ") + program;
    constexpr int kTitleBarButtons = 140;
    // The window manager's title font may be larger than ours.
    const int forTitle = label->fontMetrics().horizontalAdvance(title) * 5 / 4 + kTitleBarButtons;
    label->setMinimumWidth(std::max(std::min(needed.width() + 6, kMaxTextWidth), forTitle));
}
