#include "skinwindow.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QListWidget>
#include <QLoggingCategory>
#include <QScreen>
#include <QSet>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <optional>
#include <utility>

#include "cskinframe.h"
#include "layoutpages.h"
#include "resourcepath.h"
#include "skinloader.h"
#include "uiservices.h"

Q_LOGGING_CATEGORY(lcSkin, "xbar.ui")

namespace {

// `content` takes all of `holder`, edge to edge.
void FillWith(QWidget* holder, QWidget* content) {
    auto* box = new QVBoxLayout(holder);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(content);
}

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
    connect(m_pFrame, &CSkinFrame::systemCloseRequested, this, [] { CUiServices::Instance().PostQuit(0); });
}

void CSkinWindow::SetFrameStyle(const frame::FrameStyle& style) {
    m_pFrame->SetStyle(style);
}

CSkinWindow::~CSkinWindow() = default;

bool CSkinWindow::Create(const QString& layoutName, const QString& title) {
    setWindowTitle(title);
    const QString path = ui::ResolveResource(layoutName);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCCritical(lcSkin, "internal error: layout %s cannot be opened", qPrintable(path));
        ReportLayoutFault(path);
        return false;
    }
    const QByteArray layout = file.readAll();
    m_layoutDir = QFileInfo(path).absoluteDir();
    const auto loader = CSkinLoader::Make();
    loader->setWorkingDirectory(m_layoutDir);
    loader->SetCreatedHook([this](QWidget* control) { PrepareControl(control); });
    loader->setLanguageChangeEnabled(m_bFollowLanguage);
    std::optional<layoutpages::SplitLayout> split;
    if (m_bPagesOnDemand) {
        // The generator leaves the split beside the layout; it holds only for
        // the layout it was made from, and one edited since is split here.
        QFile indexFile(layoutpages::PageIndexPath(path));
        if (indexFile.open(QIODevice::ReadOnly)) {
            split = layoutpages::SplitByIndex(layout, indexFile.readAll());
            if (!split)
                qCInfo(lcSkin, "layout %s differs from its page index; its pages are found anew",
                       qPrintable(path));
        }
        if (!split)
            split = layoutpages::SplitStackPages(layout);
    }
    QWidget* root = loader->LoadLayout(split ? split->skeleton : layout, this);
    if (!root && split) {
        // Whatever the split missed, the layout as written is the reference.
        split.reset();
        root = loader->LoadLayout(layout, this);
    }
    if (!root) {
        qCCritical(lcSkin, "internal error: layout %s does not parse: %s", qPrintable(path),
                   qPrintable(loader->errorString()));
        ReportLayoutFault(path);
        return false;
    }
    m_pRoot = root;
    FillWith(this, root);
    m_nCaptionHeight = root->property("captionHeight").toInt();
    m_nSizeBox = root->property("sizeBox").toInt();
    m_nRoundCorner = root->property("roundCorner").toInt();
    resize(root->size().expandedTo(QSize(200, 120)));
    m_pFrame->SetMetrics(CSkinFrame::MetricsFromLayout(root));
    HookControls(root);
    if (split) {
        QSet<QStackedWidget*> stacks;
        for (auto& page : split->pages) {
            QWidget* placeholder = root->findChild<QWidget*>(QString::fromLatin1(page.placeholder));
            auto* stack = placeholder ? qobject_cast<QStackedWidget*>(placeholder->parentWidget()) : nullptr;
            if (!stack) {
                qCCritical(lcSkin, "internal error: a page of layout %s has no place", qPrintable(path));
                continue;
            }
            for (const QString& name : page.names)
                m_waitingNames.insert(name, m_waitingPages.size());
            m_waitingPages.push_back({placeholder, std::move(page.document), std::move(page.names)});
            // Shown before anything looked into it: built before it is painted.
            if (!stacks.contains(stack)) {
                stacks.insert(stack);
                connect(stack, &QStackedWidget::currentChanged, this,
                        [this, stack] { BuildShownPage(stack); });
            }
        }
    }
    return true;
}

bool CSkinWindow::LayoutIsThere(const QString& layoutName) {
    const QString path = ui::ResolveResource(layoutName);
    if (QFile(path).open(QIODevice::ReadOnly))
        return true;
    qCCritical(lcSkin, "internal error: layout %s cannot be opened", qPrintable(path));
    ReportLayoutFault(path);
    return false;
}

int CSkinWindow::WaitingPageCount() const {
    int n = 0;
    for (const WaitingPage& page : m_waitingPages)
        n += page.placeholder ? 1 : 0;
    return n;
}

void CSkinWindow::BuildAllPages() {
    for (size_t i = 0; i < m_waitingPages.size(); ++i)
        BuildPage(i);
}

void CSkinWindow::BuildShownPage(QStackedWidget* stack) {
    QWidget* shown = stack->currentWidget();
    for (size_t i = 0; shown && i < m_waitingPages.size(); ++i)
        if (m_waitingPages[i].placeholder == shown)
            BuildPage(i);
}

// The page is built inside its placeholder, which stays the stack's page: the
// stack's order, its current page and whoever follows its signals see nothing
// of the exchange.
bool CSkinWindow::BuildPage(size_t index) {
    WaitingPage& page = m_waitingPages[index];
    QWidget* placeholder = page.placeholder;
    if (!placeholder)
        return false;
    page.placeholder = nullptr;
    const QByteArray document = std::exchange(page.document, QByteArray());
    for (const QString& name : std::exchange(page.names, QStringList()))
        m_waitingNames.remove(name);
    const auto loader = CSkinLoader::Make();
    loader->setWorkingDirectory(m_layoutDir);
    loader->SetCreatedHook([this](QWidget* control) { PrepareControl(control); });
    QWidget* built = loader->LoadLayout(document, placeholder);
    if (!built) {
        qCCritical(lcSkin, "internal error: a page of the layout does not parse: %s",
                   qPrintable(loader->errorString()));
        return false;
    }
    FillWith(placeholder, built);
    HookControls(built);
    emit pageBuilt(built);
    if (placeholder->isVisible())
        built->show();
    // Styled now rather than on its first showing, as the pages built with the
    // window are when it is shown.
    if (isVisible())
        built->ensurePolished();
    return true;
}

void CSkinWindow::BuildNextPageLater() {
    // One page per turn of the event loop: clicks and received data are
    // handled between two pages.
    QTimer::singleShot(0, this, [this] {
        for (size_t i = 0; i < m_waitingPages.size(); ++i)
            if (BuildPage(i)) {
                BuildNextPageLater();
                return;
            }
    });
}

bool CSkinWindow::event(QEvent* e) {
    // The pages nobody has asked for yet are built once the first frame is
    // out, so that the operator's first look at each of them is instant.
    if (e->type() == QEvent::Paint && !m_bBuildingInBackground && WaitingPageCount() > 0) {
        m_bBuildingInBackground = true;
        BuildNextPageLater();
    }
    return QWidget::event(e);
}

// A page built apart has its own copy of every button group the layout
// declares; its buttons join the window's group of that name, so that a group
// spanning pages acts as one, as when the layout is built whole.
void CSkinWindow::JoinButtonGroups(QWidget* top) {
    for (QAbstractButton* b : top->findChildren<QAbstractButton*>()) {
        QButtonGroup* own = b->group();
        if (!own)
            continue;
        QPointer<QButtonGroup>& shared = m_buttonGroups[own->objectName()];
        if (!shared)
            shared = own;
        if (shared == own)
            continue;
        own->removeButton(b);
        shared->addButton(b);
    }
}

void CSkinWindow::HookControls(QWidget* top) {
    JoinButtonGroups(top);
    const auto widgets = top->findChildren<QWidget*>();
    QList<QWidget*> all{top};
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
    if (it != m_controls.constEnd())
        return it.value().data();
    const auto waiting = m_waitingNames.constFind(name);
    if (waiting == m_waitingNames.constEnd())
        return nullptr;
    // Building the page changes what the window shows, not what it is: to its
    // users the control has been there all along.
    const_cast<CSkinWindow*>(this)->BuildPage(waiting.value());
    it = m_controls.constFind(name);
    return it == m_controls.constEnd() ? nullptr : it.value().data();
}

QWidget* CSkinWindow::FindBuiltControl(const QString& name) const {
    return m_controls.value(name).data();
}

void CSkinWindow::Dispatch(const QString& type, QWidget* sender) {
    Notify(type, sender);
}

void CSkinWindow::SendWindowInit() {
    if (m_bWindowInitSent)
        return;
    m_bWindowInitSent = true;
    Notify(QStringLiteral("windowinit"), m_pRoot ? m_pRoot : this);
}

void CSkinWindow::ReportLayoutFault(const QString& path) {
    CUiServices::Instance().MessageBox(nullptr, kLayoutFaultText.arg(QDir::toNativeSeparators(path)),
                                       QStringLiteral("XBAR_DESK"));
}

void CSkinWindow::ShowWindow(bool show) {
    if (!show) {
        hide();
        return;
    }
    // A window without its layout would be an empty frame with no way out;
    // the fault has been reported when the layout failed.
    if (!m_pRoot)
        return;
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

void CSkinWindow::setVisible(bool visible) {
    if (visible && !m_pRoot)
        return;
    QWidget::setVisible(visible);
}

void CSkinWindow::showEvent(QShowEvent* e) {
    SendWindowInit();
    QWidget::showEvent(e);
}
