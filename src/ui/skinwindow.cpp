#include "skinwindow.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QListWidget>
#include <QLoggingCategory>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "cskinframe.h"
#include "resourcepath.h"
#include "skinloader.h"
#include "uiservices.h"

Q_LOGGING_CATEGORY(lcSkin, "xbar.ui")

namespace {

bool IsGrouped(const QAbstractButton* b) {
    return b->autoExclusive() || (b->group() && b->group()->exclusive());
}

} // namespace

CSkinWindow::CSkinWindow(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(358, 317);
    m_pFrame = new CSkinFrame(this);
    m_pFrame->SetStyle(frame::MainWindowStyle());
    // Closing any window through the system ends the program.
    m_pFrame->onSystemClose = [] { CUiServices::Instance().PostQuit(0); };
}

void CSkinWindow::SetFrameStyle(const frame::FrameStyle& style) { m_pFrame->SetStyle(style); }

CSkinWindow::~CSkinWindow() = default;

bool CSkinWindow::Create(const QString& layoutName, const QString& title) {
    setWindowTitle(title);
    const QString path = ui::ResolveResource(layoutName);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCCritical(lcSkin, "internal error: layout %s cannot be opened", qPrintable(path));
        return false;
    }
    const auto loader = CSkinLoader::Make();
    loader->setWorkingDirectory(QFileInfo(path).absoluteDir());
    QWidget* root = loader->LoadLayout(file.readAll(), this);
    if (!root) {
        qCCritical(lcSkin, "internal error: layout %s does not parse: %s", qPrintable(path),
                   qPrintable(loader->errorString()));
        return false;
    }
    m_pRoot = root;
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(root);
    m_nCaptionHeight = root->property("captionHeight").toInt();
    m_nSizeBox = root->property("sizeBox").toInt();
    m_nRoundCorner = root->property("roundCorner").toInt();
    resize(root->size().expandedTo(QSize(200, 120)));
    m_pFrame->SetMetrics(CSkinFrame::MetricsFromLayout(root));
    HookControls();
    return true;
}

void CSkinWindow::HookControls() {
    const auto widgets = m_pRoot->findChildren<QWidget*>();
    QList<QWidget*> all{m_pRoot};
    all += widgets;
    for (QWidget* w : all) {
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || name.startsWith(QLatin1String("__")))
            continue;
        if (m_controls.contains(name))
            qCWarning(lcSkin, "layout has two controls named %s; the first one is used", qPrintable(name));
        else
            m_controls.insert(name, w);

        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            b->setProperty("__grouped", IsGrouped(b));
            connect(b, &QAbstractButton::clicked, this, [this, b] {
                // Clicks that never reached nextCheckState (the checked member
                // of a group clicked again) are reported here.
                if (!b->property("__clickReported").toBool()) {
                    Dispatch(QStringLiteral("click"), b);
                    // A clicked member of a group ends up selected, even when
                    // the handler deselected it meanwhile.
                    if (b->isCheckable() && b->property("__grouped").toBool() && !b->isChecked())
                        b->setChecked(true);
                }
                b->setProperty("__clickReported", false);
            });
            connect(b, &QAbstractButton::pressed, b, [b] {
                b->setProperty("__clickPending", true);
                b->setProperty("__clickReported", false);
            });
            connect(b, &QAbstractButton::released, b, [b] { b->setProperty("__clickPending", false); });
            if (b->isCheckable())
                connect(b, &QAbstractButton::toggled, this, [this, b](bool checked) {
                    // In a group only the option that becomes selected reports.
                    if (!checked && b->property("__grouped").toBool())
                        return;
                    Dispatch(QStringLiteral("selectchanged"), b);
                });
        } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
            connect(cb, &QComboBox::currentIndexChanged, this,
                    [this, cb](int) { Dispatch(QStringLiteral("itemselect"), cb); });
        } else if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
            connect(tree, &QTreeWidget::currentItemChanged, this,
                    [this, tree] { Dispatch(QStringLiteral("itemselect"), tree); });
            connect(tree, &QTreeWidget::itemDoubleClicked, this,
                    [this, tree] { Dispatch(QStringLiteral("doubleclick"), tree); });
        } else if (auto* list = qobject_cast<QListWidget*>(w)) {
            connect(list, &QListWidget::currentRowChanged, this,
                    [this, list] { Dispatch(QStringLiteral("itemselect"), list); });
        }
    }
}

QWidget* CSkinWindow::FindControl(const QString& name) const {
    auto it = m_controls.constFind(name);
    return it == m_controls.constEnd() ? nullptr : it.value().data();
}

void CSkinWindow::Dispatch(const QString& type, QWidget* sender) { Notify(type, sender); }

void CSkinWindow::SendWindowInit() {
    if (m_bWindowInitSent)
        return;
    m_bWindowInitSent = true;
    Notify(QStringLiteral("windowinit"), m_pRoot ? m_pRoot : this);
}

void CSkinWindow::ShowWindow(bool show) {
    if (!show) {
        hide();
        return;
    }
    SendWindowInit();
    this->show();
    raise();
    activateWindow();
}

void CSkinWindow::CenterWindow() {
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QRect r = frameGeometry();
    r.moveCenter(area.center());
    move(r.topLeft().x() < area.left() ? area.left() : r.topLeft().x(),
         r.topLeft().y() < area.top() ? area.top() : r.topLeft().y());
}

void CSkinWindow::showEvent(QShowEvent* e) {
    SendWindowInit();
    QWidget::showEvent(e);
}
