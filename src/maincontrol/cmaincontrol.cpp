#include "cmaincontrol.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QDateTime>
#include <algorithm>
#include <QDir>
#include <QFileInfo>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QThread>
#include <QTimer>

#include "accountname.h"
#include "activitylog.h"
#include "activitylogpage.h"
#include "audiopage.h"
#include "cardcatalogue.h"
#include "cardtypepage.h"
#include "cinifile.h"
#include "cskinframe.h"
#include "commontexts.h"
#include "croutingstate.h"
#include "keyboardtally.h"
#include "routingtab.h"
#include "ckeycontrol.h"
#include "keypadtally.h"
#include "commandconsole.h"
#include "controls.h"
#include "alarmbanner.h"
#include "channellabels.h"
#include "channelpaging.h"
#include "cuihandoff.h"
#include "devicepagecontext.h"
#include "devicetables.h"
#include "edidavailabilitypage.h"
#include "edidcopy.h"
#include "linksettingspage.h"
#include "remotepage.h"
#include "remoteserver.h"
#include "linkstateview.h"
#include "linktransport.h"
#include "mainwindowpages.h"
#include "matrixsizes.h"
#include "matrixtypes.h"
#include "consolesession.h"
#include "keymessages.h"
#include "linkmessages.h"
#include "protectedalarm.h"
#include "protectedoutputs.h"
#include "refreshguard.h"
#include "replyparser.h"
#include "replyview.h"
#include "resolutionpage.h"
#include "routingstate.h"
#include "routingtexts.h"
#include "switchpanel.h"
#include "uiservices.h"
#include "useraccountspage.h"
#include "vgapage.h"

Q_LOGGING_CATEGORY(lcMain, "xbar.main", QtInfoMsg)

CMainControl* g_mainWindow = nullptr;

namespace {
// The files that could not be written.
constexpr UiText kDeviceNotSaved{"CMainControl",
                                 QT_TRANSLATE_NOOP("CMainControl", "设备参数保存失败，无法写入：%1")};
// Commands sent, commands in all.
constexpr UiText kEdidStopAndClose{
    "CMainControl", QT_TRANSLATE_NOOP("CMainControl", "EDID正在复制，已完成%1/%2：停止复制并关闭？")};
// The file of the last known routing; said once a run.
constexpr UiText kRoutingNotSaved{
    "CMainControl", QT_TRANSLATE_NOOP("CMainControl", "路由状态无法写入 %1，将在下次变化时重试。")};

} // namespace

CMainControl::CMainControl(LinkStart start) : m_pSession(std::make_unique<CConsoleSession>(kAppDataIni)) {
    g_mainWindow = this;
    // The large layouts hold eight pages; the operator sees one at a time.
    SetBuildPagesOnDemand(true);
    LoadAccounts();

    CConsoleSession& session = *m_pSession;
    connect(&session, &CConsoleSession::blockReceived, this, &CMainControl::OnBlockReceived);
    connect(&session, &CConsoleSession::linkStateChanged, this, [this] { RefreshLinkState(); });
    connect(&session, &CConsoleSession::noticeRaised, this, [this](const QString& text, const QString& caption) {
        CUiServices::Instance().MessageBox(this, text, caption);
    });
    connect(&session, &CConsoleSession::bytesSent, this, &CMainControl::bytesSent);
    connect(&session, &CConsoleSession::routingNotSaved, this, [this](const QString& fileName) {
        CUiServices::Instance().MessageBox(this, kRoutingNotSaved.arg(QFileInfo(fileName).fileName()),
                                           linkmsg::kCaptionHint);
    });
    m_pLinkPage = std::make_unique<CLinkSettingsPage>(*this, session.Link(), kAppDataIni);
    m_pSwitchPanel = std::make_unique<CSwitchPanel>(*this, session);
    // The lamps count a malformed line before its boxes hold the operator.
    connect(&session.Parser(), &CReplyParser::malformedCounted, this, [this] { RefreshLinkState(); });
    m_pReplyView = std::make_unique<CReplyView>(*this, session.Parser());
    connect(this, &CMainControl::bytesSent, m_pReplyView.get(), &CReplyView::OnBytesSent);
    m_pEdidCopy = std::make_unique<CEdidCopy>(*this, session.Link(), session);
    m_pConsole = std::make_unique<CCommandConsole>(*this, session.Wire());
    m_pUserPage =
        std::make_unique<CUserAccountsPage>(*this, m_mapUsers, m_mapSavedUsers, kAppDataIni, session);

    m_pDeviceTables = std::make_unique<CDeviceTables>();
    m_pDeviceContext.reset(new DevicePageContext{*this, *m_pDeviceTables, m_bPageRefreshing, session,
                                                 [this](const QString& c) { m_pSession->Link().SendCommand(c); }});
    m_pCardPage = std::make_unique<CCardTypePage>(*m_pDeviceContext);
    m_pResPage = std::make_unique<CResolutionPage>(*m_pDeviceContext);
    m_pVgaOutPage = std::make_unique<CVgaPage>(*m_pDeviceContext, CVgaPage::kOutput);
    m_pVgaInPage = std::make_unique<CVgaPage>(*m_pDeviceContext, CVgaPage::kInput);
    m_pAudioPage = std::make_unique<CAudioPage>(*m_pDeviceContext);
    m_pEdidPage = std::make_unique<CEdidAvailabilityPage>(*m_pDeviceContext);
    connect(&m_pSession->Parser(), &CReplyParser::presenceChanged, this, [this] {
        EnsureDeviceTablesRead();
        m_pCardPage->Redraw();
    });
    connect(this, &CMainControl::linkStateShown, this, [this](const LinkState& state, int malformed, const QDateTime& lastAnswer) {
        ApplyLinkState(FindControl(QStringLiteral("link_lamp")), FindControl(QStringLiteral("link_state")), state,
                       malformed, lastAnswer);
    });
    m_pLogPage = std::make_unique<CActivityLogPage>(*this);
    ConnectActivityLog();
    RegisterPages();
    connect(this, &CSkinWindow::pageBuilt, this, &CMainControl::PreparePage);
    // The window manager's close is the close button's.
    disconnect(Frame(), &CSkinFrame::systemCloseRequested, this, nullptr);
    connect(Frame(), &CSkinFrame::systemCloseRequested, this, &CMainControl::CloseMain);
    // Every orderly end of the program keeps the operator's device settings.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { write_ini_data(); });

    if (start == LinkStart::Now)
        OpenLink();
}

CMainControl::~CMainControl() {
    write_ini_data();
    ShutdownLink();
    if (g_mainWindow == this)
        g_mainWindow = nullptr;
}

void CMainControl::LoadAccounts() {
    m_mapUsers =
        accounts::LoadAccounts(CIniFile(kAppDataIni).ReadSectionEntries(settingsfiles::kUserSection));
    m_mapSavedUsers = m_mapUsers;
}

// In the order the notifications were always routed: the names of the pages
// do not overlap, except by the "contains" rules, where the earlier page wins.
void CMainControl::RegisterPages() {
    m_pWindowButtons = std::make_unique<CWindowButtons>(*this);
    m_pPageTabs = std::make_unique<CPageTabs>(*this);
    m_vecPages = {m_pUserPage.get(),  m_pWindowButtons.get(), m_pSwitchPanel.get(), m_pEdidCopy.get(),
                  m_pConsole.get(),   m_pLinkPage.get(),      m_pCardPage.get(),    m_pResPage.get(),
                  m_pVgaOutPage.get(), m_pAudioPage.get(),    m_pVgaInPage.get(),   m_pPageTabs.get(),
                  m_pLogPage.get()};
    // The device pages fill themselves when their tab is chosen.
    for (ITabPage* page :
         std::initializer_list<ITabPage*>{m_pResPage.get(), m_pEdidPage.get(), m_pAudioPage.get(),
                                          m_pVgaOutPage.get(), m_pVgaInPage.get()})
        m_pPageTabs->Add(*page);
}

void CMainControl::SetActivityLog(CActivityLog* log) {
    m_pSession->SetActivityLog(log);
    m_pLogPage->SetLog(log);
}


void CMainControl::LogEvent(const QString& text) {
    m_pSession->LogEvent(text);
}


// What this window sends, receives and changes goes to the session's log;
// the connections stay, so a log set later is used at once.
void CMainControl::ConnectActivityLog() {
    connect(m_pUserPage.get(), &CUserAccountsPage::accountChanged, this, &CMainControl::LogEvent);
    connect(m_pLinkPage.get(), &CLinkSettingsPage::settingsSaved, m_pSession.get(),
            &CConsoleSession::OnLinkSettingsSaved);
}

void CMainControl::PrepareForType() {
    CConsoleSession& session = *m_pSession;
    if (!m_pRoutingTab && session.Routing()) {
        // Its name overlaps no other page's rules, so its place in the order is free.
        m_pRoutingTab = std::make_unique<CRoutingTab>(*this, session);
        m_vecPages.push_back(m_pRoutingTab.get());
    }
    if (!m_pRemote && session.Routing()) {
        m_pRemote = std::make_unique<CRemoteServer>(session, kAppDataIni);
        m_pRemote->Start();
    }
}

bool CMainControl::CreateWindow() {
    PrepareForType();
    return Create(matrix::MainLayoutForType(m_pSession->MatrixType()));
}

bool CMainControl::CreateHidden() {
    PrepareForType();
    return LayoutIsThere(matrix::MainLayoutForType(m_pSession->MatrixType()));
}

// The card ranges the device tables are keyed by ("1-4" … "141-144").
void CMainControl::BuildControlNames() {
    for (int first = 1; first <= matrix::kLargestSize; first += matrix::kChannelsPerCard)
        m_vecCardRange << QStringLiteral("%1-%2").arg(first).arg(first + matrix::kChannelsPerCard - 1);
}

void CMainControl::FillCardTypeCombos() {
    const int slotCount = matrix::CardSlotsPerPage(m_pSession->CardsPerPage());
    // Translated once for every slot's combo.
    QStringList names;
    for (const char* type : devices::kCardTypeNames)
        names << UiText(devices::kCardTypeContext, type).Str();
    for (const char* side : {"card_in%1", "card_out%1"})
        for (int n = 1; n <= slotCount; ++n) {
            QWidget* combo = FindControl(QString::fromLatin1(side).arg(n));
            for (const QString& name : std::as_const(names))
                ui::ComboAddItem(combo, name);
            ui::ComboAddItem(combo, QString());
        }
}

// The pages the first frame does not show are filled as they are built: on
// the operator's click, a look-up of one of their controls, or one after
// another once the first frame is out. Each part is named by one control of
// its page.
namespace {
const QString kSettingsPageControl = QStringLiteral("userlist");
const QString kCardPageControl = QStringLiteral("card_in1");
} // namespace

void CMainControl::PreparePage(QWidget* page) {
    if (!m_bPrepared)
        return; // the window's preparation comes to it
    const auto holds = [&](const QString& name) {
        QWidget* control = FindBuiltControl(name);
        return control && (!page || page->isAncestorOf(control));
    };
    // Filling selects items and rows: not the operator's choices.
    CRefreshGuard guard(m_bPageRefreshing);
    if (holds(kSettingsPageControl))
        PrepareSettingsPage();
    if (holds(kCardPageControl)) {
        EnsureDeviceTablesRead();
        FillCardTypeCombos();
        m_pCardPage->StyleCombos();
        m_pCardPage->Redraw();
    }
}

void CMainControl::PrepareSettingsPage() {
    FillUserList();
    QWidget* userType = FindControl(QStringLiteral("user_type"));
    ui::ComboAddItem(userType, QStringLiteral("admin"));
    ui::ComboAddItem(userType, QStringLiteral("user"));
    for (const char* name : {"User_Text", "User_Password", "User_Password_repeat"}) {
        QWidget* edit = FindControl(QString::fromLatin1(name));
        ui::SetEnabled(edit, false);
        ui::SetLimitText(edit, int(accountname::kMaxChars));
    }
    m_pUserPage->GuardForm();
    FillLinkSettings();
    // The remote-control section, built in code below the link settings.
    if (QWidget* save = FindControl(QStringLiteral("save_link_data")); save && m_pRemote && !m_pRemotePage)
        m_pRemotePage = std::make_unique<CRemotePage>(save->parentWidget(), *m_pRemote, kAppDataIni,
                                                      m_pSession->IsAdmin());
}

void CMainControl::OnPrepare() {
    const QString picture =
        CIniFile(kAppDataIni).ReadString(settingsfiles::kSettingSection, settingsfiles::kPicPathKey);
    ui::SetBkImage(FindControl(QStringLiteral("main_bg")), picture);
    BuildControlNames();
    // The device tables are read once the first frame is out, or sooner when needed.
    CConsoleSession& session = *m_pSession;
    if (CRoutingState* routing = session.Routing()) {
        m_pKeypadTally = std::make_unique<CKeypadTally>(
            *routing, FindControlAs<QLineEdit>(QStringLiteral("choose_out_txt")),
            FindControlAs<QLabel>(QStringLiteral("route_tally")), session.Labels()->Labels());
        m_pKeypadTally->SetProtected(&session.Protected());
        connect(m_pSwitchPanel.get(), &CSwitchPanel::switchSent, m_pKeypadTally.get(),
                &CKeypadTally::OnSwitchSent);
        connect(session.Labels(), &CChannelLabels::changed, m_pKeypadTally.get(),
                [this] { m_pKeypadTally->SetLabels(m_pSession->Labels()->Labels()); });
    }
    m_pSwitchPanel->AttachKeyboard();
    // The alarm beside the link state in the title bar, where the operator looks.
    if (session.Alarm() && !m_pAlarmBanner)
        m_pAlarmBanner = CAlarmBanner::PlaceAfter(*session.Alarm(), FindControl(QStringLiteral("link_state")));
    session.ReadLinkState();
    RefreshLinkState();
}

void CMainControl::PrepareControl(QWidget* control) {
    // The keypad's fields, the console's texts and the account list are white
    // whatever the skin's sheet says. A sheet of their own styles each once
    // more (1.3 M instructions): the fields of the first page get it once the
    // first frame is out (the skins' sheets paint them white as well while
    // enabled, so nothing changes on screen); a page built later gets it as
    // the layout makes it, styled once (the list, restyled once filled, took
    // 7 M instructions).
    static const QStringList kWhiteTexts = {QStringLiteral("choose_in_txt"), QStringLiteral("choose_out_txt"),
                                            QStringLiteral("per_timer"),     QStringLiteral("will_send_data"),
                                            QStringLiteral("recv_data"),     QStringLiteral("userlist")};
    if (kWhiteTexts.contains(control->objectName())) {
        if (m_bFirstFramePassed)
            ui::SetTextColor(control, 0xFFFFFF);
        else
            m_vecWhiteLater.emplace_back(control);
    }
    CResolutionPage::PrepareControl(control);
}

bool CMainControl::event(QEvent* e) {
    // After the first frame's paint has been handled, before the pages the
    // window builds in the background (posted at the same paint, later).
    if (e->type() == QEvent::Paint && !m_bFirstFramePassed && m_bPrepared) {
        m_bFirstFramePassed = true;
        QTimer::singleShot(0, this, &CMainControl::AfterFirstFrame);
    }
    return CSkinWindow::event(e);
}

void CMainControl::AfterFirstFrame() {
    for (const QPointer<QWidget>& control : std::exchange(m_vecWhiteLater, {}))
        ui::SetTextColor(control, 0xFFFFFF);
    EnsureDeviceTablesRead();
}

// Everything that reads or changes the tables comes through here first: an
// operator's notification, a presence answer (the one status line the device
// pages show), a page built, the save, whoever asks for them.
void CMainControl::EnsureDeviceTablesRead() {
    if (m_bPrepared && !m_pDeviceTables->IsRead())
        read_ini_data();
}

CDeviceTables& CMainControl::DeviceTables() {
    EnsureDeviceTablesRead();
    return *m_pDeviceTables;
}

void CMainControl::read_ini_data() {
    m_pDeviceTables->Read(m_vecCardRange);
    // The card page shows the tables once it is built.
    if (FindBuiltControl(kCardPageControl)) {
        m_pCardPage->StyleCombos();
        m_pCardPage->Redraw();
    }
}

QStringList CMainControl::SaveDeviceTables() {
    // Tables never needed before the end are read to be written back as they were.
    EnsureDeviceTablesRead();
    if (!m_pDeviceTables->IsRead() || m_bDeviceTablesWritten)
        return {};
    const QStringList failed = m_pDeviceTables->Write();
    if (failed.isEmpty()) {
        m_bDeviceTablesWritten = true;
        LogEvent(QStringLiteral("device settings saved"));
        return {};
    }
    qCWarning(lcMain, "device settings not saved to %s", qPrintable(failed.join(QStringLiteral(", "))));
    LogEvent(QStringLiteral("device settings not saved: %1").arg(failed.join(QStringLiteral(", "))));
    return failed;
}

bool CMainControl::write_ini_data() {
    const QStringList failed = SaveDeviceTables();
    if (failed.isEmpty())
        return true;
    CUiServices::Instance().MessageBox(this, kDeviceNotSaved.arg(failed.join(commontexts::kListSeparator)),
                                       QString());
    return false;
}

QString CMainControl::GetItemText(QWidget* list, int row, int column) {
    return m_pUserPage->GetItemText(list, row, column);
}

void CMainControl::FillUserList() {
    m_pUserPage->FillUserList();
}

void CMainControl::OpenKeyControlWindow() {
    if (BuildKeyControlWindow())
        ShowKeyControlWindow();
}

bool CMainControl::BuildKeyControlWindow() {
    CConsoleSession& session = *m_pSession;
    auto* key = new CKeyControl(session, this);
    m_pKeyControl = key;
    connect(key, &CKeyControl::closedForGood, this, [this, key] {
        if (m_pKeyControl == key) {
            m_pKeyControl = nullptr;
            m_pSession->Parser().SetKeyboardInputs(0);
        }
    });
    key->CreateWindow();
    connect(&m_pSession->Parser(), &CReplyParser::routeReported, key, &CKeyControl::OnRouteReported);
    if (CRoutingState* routing = session.Routing()) {
        auto* tally = new CKeyboardTally(*routing, key, std::min(key->ButtonCount(), session.MatrixSize()),
                                         session.Labels()->Labels());
        tally->SetProtected(&session.Protected());
        connect(session.Labels(), &CChannelLabels::changed, tally,
                [this, tally] { tally->SetLabels(m_pSession->Labels()->Labels()); });
        // After the window's own preparation of the page, which withholds keys.
        connect(key, &CSkinWindow::pageBuilt, tally, &CKeyboardTally::AddKeysOf);
    }
    connect(this, &CMainControl::linkStateShown, key, &CKeyControl::ShowLinkState);
    // An ordinary user sees only this window: the alarm is shown in its title bar too.
    if (session.Alarm())
        CAlarmBanner::PlaceAfter(*session.Alarm(), key->FindControl(QStringLiteral("link_state")));
    m_pSession->Parser().SetKeyboardInputs(key->ButtonCount());
    return key->HasLayout();
}

void CMainControl::ReportUnreadableProtections() {
    if (m_pSession->Protected().IsReadable())
        return;
    const QString file = QFileInfo(m_pSession->Protected().FileName()).fileName();
    qCWarning(lcMain, "%s cannot be read: every output is treated as protected", qPrintable(file));
    LogEvent(QStringLiteral("%1 cannot be read: every output is treated as protected").arg(file));
    QWidget* owner = m_pKeyControl && m_pKeyControl->isVisible() ? static_cast<QWidget*>(m_pKeyControl) : this;
    CUiServices::Instance().MessageBox(owner, keypad::msg::kProtectionsUnreadable, linkmsg::kCaptionHint);
}

void CMainControl::ShowKeyControlWindow() {
    if (!m_pKeyControl)
        return;
    RefreshLinkState();
    m_pKeyControl->CenterWindow();
    m_pKeyControl->ShowWindow(true);
}

// ---- link -------------------------------------------------------------------

void CMainControl::OpenLink() {
    m_pSession->OpenLink();
}
bool CMainControl::IsLinkOpen() const {
    return m_pSession->IsLinkOpen();
}
void CMainControl::SendCommand(const QString& text) {
    m_pSession->Link().SendCommand(text);
}
void CMainControl::FillLinkSettings() {
    m_pLinkPage->FillLinkSettings();
}
void CMainControl::SaveLinkSettings() {
    m_pLinkPage->SaveLinkSettings();
}

void CMainControl::ShutdownLink() {
    // An end that did not come through the close button or a signal (another
    // window's close) still sends no EDID command after it.
    StopEdidCopy(QStringLiteral("the end of the program"));
    FinishSwitches();
    if (m_pRemote)
        m_pRemote->Stop();
    m_pSession->Shutdown();
}

// Whatever ended the run, a switch the operator made reaches the matrix
// whole (the session sends what waits); the windows are gone from the
// screen meanwhile.
void CMainControl::FinishSwitches() {
    CConsoleSession& session = *m_pSession;
    if (!session.IsLinkOpen() || (!session.IsSending() && session.Link().IsAllWritten()))
        return;
    hide();
    for (CKeyControl* key : findChildren<CKeyControl*>())
        key->hide();
}

void CMainControl::EndOnSignal() {
    m_bEnding = true;
    StopEdidCopy(QStringLiteral("signal"));
    // Tried once; the end of the program does not try again.
    if (!SaveDeviceTables().isEmpty())
        m_bDeviceTablesWritten = true;
    ShutdownLink();
    CUiServices::Instance().PostQuit(0);
}

// The front panel's lamp, the title bar and an open keyboard window show the
// link as it is; the lamps also count the malformed status lines.
void CMainControl::RefreshLinkState() {
    emit linkStateShown(m_pSession->State(), m_pSession->Parser().MalformedCount(), m_pSession->Link().LastAnswer());
}

void CMainControl::OnLinkData(std::string block) {
    m_pSession->OnLinkData(std::move(block));
}

void CMainControl::OnBlockReceived() {
    // The lamps' tooltips tell when the matrix last answered, to the second.
    if (const qint64 second = QDateTime::currentSecsSinceEpoch(); second != m_nAnswerSecondShown) {
        m_nAnswerSecondShown = second;
        RefreshLinkState();
    }
}

void CMainControl::CopyEdid() {
    m_pEdidCopy->CopyEdid();
}

// ---- notifications ------------------------------------------------------------

void CMainControl::Notify(const QString& type, QWidget* sender) {
    if (type == QLatin1String("windowinit")) {
        OnPrepare();
        m_bPrepared = true;
        PreparePage(nullptr); // the pages built already
    }
    if (!m_bPrepared || m_bPageRefreshing)
        return;
    // What the operator does may read or change the tables.
    if (type != QLatin1String("windowinit"))
        EnsureDeviceTablesRead();
    const QString name = sender ? sender->objectName() : QString();
    for (INotifyPage* page : m_vecPages)
        if (page->Claims(type, name)) {
            page->Handle(type, name, sender);
            return;
        }
}

void CMainControl::ChangeBackground() {
    const QString path = CUiServices::Instance().ChooseFile(this, QDir::homePath(), PictureFileFilter());
    if (path.isEmpty())
        return;
    QWidget* bg = FindControl(QStringLiteral("main_bg"));
    ui::SetBkImage(bg, path);
    if (!CIniFile(kAppDataIni, CIniFile::Access::OwnerOnly)
             .WriteString(settingsfiles::kSettingSection, settingsfiles::kPicPathKey, path)) {
        qCWarning(lcMain, "the background picture could not be stored in app_data.ini");
        LogEvent(QStringLiteral("background picture not saved: %1").arg(path));
    } else {
        LogEvent(QStringLiteral("background picture saved: %1").arg(path));
    }
}

void CMainControl::StopEdidCopy(const QString& how) {
    if (!m_pEdidCopy->IsCopying())
        return;
    const QString output = m_pEdidCopy->CopyOutput();
    const size_t sent = m_pEdidCopy->SentCount();
    const size_t total = m_pEdidCopy->TotalCount();
    QStringList unsent;
    for (int input : m_pEdidCopy->Stop())
        unsent << QString::number(input);
    LogEvent(QStringLiteral("EDID copy stopped by %1: %2 of %3 sent; not copied from output %4 to inputs %5")
                 .arg(how)
                 .arg(sent)
                 .arg(total)
                 .arg(output, unsent.isEmpty() ? QStringLiteral("-") : unsent.join(QLatin1Char(','))));
}

void CMainControl::closeEvent(QCloseEvent* e) {
    if (e->spontaneous() && !m_bEnding)
        e->ignore();
}

void CMainControl::CloseMain() {
    if (m_pEdidCopy->IsCopying()) {
        const QString question =
            kEdidStopAndClose.arg(m_pEdidCopy->SentCount()).arg(m_pEdidCopy->TotalCount());
        if (!CUiServices::Instance().Confirm(this, question, commontexts::kHint))
            return;
        // No EDID command after the window closed.
        StopEdidCopy(QStringLiteral("close"));
    }
    // A table that could not be saved keeps the program open: the operator's
    // settings are still in memory and the close can be tried again. The link
    // stays as it is until then, so the program left open still talks to the matrix.
    if (!write_ini_data())
        return;
    m_bEnding = true;
    m_pSession->Link().CloseSerialPort();
    CUiServices::Instance().PostQuit(0);
}
