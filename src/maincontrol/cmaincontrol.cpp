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
#include "linkstateview.h"
#include "linktransport.h"
#include "mainwindowpages.h"
#include "matrixtypes.h"
#include "notinglink.h"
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

CMainControl::CMainControl(LinkStart start) {
    g_mainWindow = this;
    // The large layouts hold eight pages; the operator sees one at a time.
    SetBuildPagesOnDemand(true);
    LoadAccounts();

    // Received blocks cross to the UI thread through the hand-over; the
    // reader waits until the parser has handled its block.
    m_pHandOff = std::make_unique<CUiHandOff>([this](std::string block) { OnLinkData(std::move(block)); });
    m_pLink = std::make_unique<CLinkTransport>(
        kAppDataIni,
        [this](std::string block, std::function<bool()> current) {
            m_pHandOff->Deliver(std::move(block), std::move(current));
        },
        [this](const QString& text, const QString& caption) { ShowNotice(text, caption); },
        [this](const LinkState& state) {
            m_pHandOff->Post([this, state] {
                LogLinkState(state);
                ShowLinkState(state);
            });
        });
    m_pLink->SetSentObserver([this](const std::string& bytes) { emit bytesSent(QByteArray::fromStdString(bytes)); });
    m_pLinkPage = std::make_unique<CLinkSettingsPage>(*this, *m_pLink, kAppDataIni);
    m_pNotingLink = std::make_unique<CNotingLink>(*m_pLink, [this](const QString& command) {
        if (m_pRoutingState)
            m_pRoutingState->NoteSent(command, m_strUserName);
    });
    m_pSwitchPanel = std::make_unique<CSwitchPanel>(*this, *m_pNotingLink, [this] { return m_nMatrixSize; });
    m_pProtected = std::make_unique<CProtectedOutputs>();
    m_pSwitchPanel->m_pProtected = m_pProtected.get();
    m_pSwitchPanel->userName = [this] { return m_strUserName; };
    m_pSwitchPanel->sceneStored = [this](int scene) {
        return m_pRoutingState && scene <= protocol::kMaxScene && m_pRoutingState->Model().Scene(scene).has_value();
    };
    m_pSwitchPanel->channelLabel = [this](bool input, int channel) {
        return m_pLabels ? m_pLabels->Of(input ? labels::Side::Input : labels::Side::Output, channel)
                         : QString();
    };
    m_pReplyParser = std::make_unique<CReplyParser>();
    // The lamps count a malformed line before its boxes hold the operator.
    connect(m_pReplyParser.get(), &CReplyParser::malformedCounted, this, [this] { RefreshLinkState(); });
    m_pReplyView = std::make_unique<CReplyView>(*this, *m_pReplyParser);
    connect(this, &CMainControl::bytesSent, m_pReplyView.get(), &CReplyView::OnBytesSent);
    m_pEdidCopy = std::make_unique<CEdidCopy>(*this, *m_pLink, [this] { return m_nMatrixSize; });
    m_pConsole = std::make_unique<CCommandConsole>(*this, *m_pNotingLink);
    m_pUserPage =
        std::make_unique<CUserAccountsPage>(*this, m_mapUsers, m_mapSavedUsers, kAppDataIni, m_nMatrixSize);

    m_pDeviceTables = std::make_unique<CDeviceTables>();
    m_pDeviceContext.reset(new DevicePageContext{*this, *m_pDeviceTables, m_bPageRefreshing, m_nMatrixSize,
                                                 m_nCardsPerPage,
                                                 [this](const QString& c) { SendCommand(c); }});
    m_pCardPage = std::make_unique<CCardTypePage>(
        *m_pDeviceContext, [this] { return m_pReplyParser->m_strInCardPresence; },
        [this] { return m_pReplyParser->m_strOutCardPresence; });
    m_pResPage = std::make_unique<CResolutionPage>(*m_pDeviceContext);
    m_pVgaOutPage = std::make_unique<CVgaPage>(*m_pDeviceContext, CVgaPage::kOutput);
    m_pVgaInPage = std::make_unique<CVgaPage>(*m_pDeviceContext, CVgaPage::kInput);
    m_pAudioPage = std::make_unique<CAudioPage>(*m_pDeviceContext);
    m_pEdidPage = std::make_unique<CEdidAvailabilityPage>(*m_pDeviceContext);
    connect(m_pReplyParser.get(), &CReplyParser::presenceChanged, this, [this] { m_pCardPage->Redraw(); });
    connect(this, &CMainControl::linkStateShown, this, [this](const LinkState& state, int malformed, const QDateTime& lastAnswer) {
        ApplyLinkState(FindControl(QStringLiteral("link_lamp")), FindControl(QStringLiteral("link_state")), state,
                       malformed, lastAnswer);
    });
    m_pLogPage = std::make_unique<CActivityLogPage>(*this);
    ConnectActivityLog();
    RegisterPages();
    connect(this, &CSkinWindow::pageBuilt, this, &CMainControl::PreparePage);
    // The window manager's close is the close button's.
    Frame()->onSystemClose = [this] { CloseMain(); };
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
    m_mapUsers = accounts::LoadAccounts(CIniFile(kAppDataIni).ReadSectionEntries(QStringLiteral("AllUser")));
    m_mapSavedUsers = m_mapUsers;
}

int CMainControl::MatrixSizeFromType(const QString& type) {
    return matrix::MatrixSizeFromType(type);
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
}

void CMainControl::SetActivityLog(CActivityLog* log) {
    m_pActivityLog = log;
    m_pLogPage->SetLog(log);
}

namespace {
// The files that could not be written.
constexpr UiText kDeviceNotSaved{QT_TRANSLATE_NOOP("xbar", "设备参数保存失败，无法写入：%1")};
// Commands sent, commands in all.
constexpr UiText kEdidStopAndClose{QT_TRANSLATE_NOOP("xbar", "EDID正在复制，已完成%1/%2：停止复制并关闭？")};
// The file of the last known routing; said once a run.
constexpr UiText kRoutingNotSaved{QT_TRANSLATE_NOOP("xbar", "路由状态无法写入 %1，将在下次变化时重试。\n"
                                                   "%1 cannot be written; it is tried again at the next change.")};

QString LinkEventText(const LinkState& state) {
    switch (state.status) {
    case LinkStatus::Down:
        return state.logReason.isEmpty() ? QStringLiteral("link down")
                                         : QStringLiteral("link down: %1").arg(state.logReason);
    case LinkStatus::Connecting:
        return state.logReason.isEmpty() ? QStringLiteral("link connecting")
                                         : QStringLiteral("link connecting: %1").arg(state.logReason);
    case LinkStatus::Connected:
        return QStringLiteral("link open");
    case LinkStatus::Answered:
        return QStringLiteral("link open, the matrix answers");
    }
    return {};
}
} // namespace

// Every change the link reports, in order. (The lamps also show the state
// read when the window is prepared, ahead of reports still on their way,
// and are refreshed for counts and answer times; neither is a change.)
void CMainControl::LogLinkState(const LinkState& state) {
    if (state == m_loggedLinkState)
        return;
    m_loggedLinkState = state;
    LogEvent(LinkEventText(state));
}

void CMainControl::LogEvent(const QString& text) {
    if (m_pActivityLog)
        m_pActivityLog->Add(activity::Direction::Event, m_strUserName, text);
}


// What this window sends, receives and changes goes to the log the program
// handed over; the connections stay, so a log set later is used at once.
void CMainControl::ConnectActivityLog() {
    connect(this, &CMainControl::bytesSent, this, [this](const QByteArray& bytes) {
        if (m_pActivityLog)
            m_pActivityLog->AddWire(activity::Direction::Sent, m_strUserName,
                                    std::string_view(bytes.constData(), size_t(bytes.size())));
    });
    // The routing learns from the line first: a report this console did not
    // cause is logged as the matrix's, not as the signed-in user's.
    connect(m_pReplyParser.get(), &CReplyParser::lineReceived, this,
            [this](const std::string& line, const std::optional<protocol::StatusLine>& status) {
                QString who = m_strUserName;
                if (m_pRoutingState) {
                    // A status line comes read already: it is read once.
                    const routing::RoutingModel::Change change =
                        status ? m_pRoutingState->OnStatusLine(line, *status) : m_pRoutingState->OnLine(line);
                    if (change.reported && !change.sender)
                        who = routingtexts::kMatrixCause.Source();
                    else if (change.sender)
                        who = *change.sender;
                }
                if (m_pActivityLog)
                    m_pActivityLog->AddWire(activity::Direction::Received, who, line);
            });
    connect(m_pProtected.get(), &CProtectedOutputs::changed, this, [this](int output, bool isProtected) {
        LogEvent((isProtected ? QStringLiteral("output %1 protected (LOCK)")
                              : QStringLiteral("output %1 released (UNLOCK)"))
                     .arg(output));
    });
    connect(m_pUserPage.get(), &CUserAccountsPage::accountChanged, this, &CMainControl::LogEvent);
    connect(m_pProtected.get(), &CProtectedOutputs::setAside, this, [this](const QString& asideName) {
        LogEvent(QStringLiteral("%1 could not be read; moved to %2, every other output stays protected")
                     .arg(QFileInfo(m_pProtected->FileName()).fileName(), QFileInfo(asideName).fileName()));
    });
    connect(m_pLinkPage.get(), &CLinkSettingsPage::settingsSaved, this, [this](bool ok, const QString& summary) {
        LogEvent((ok ? QStringLiteral("link settings saved: %1") : QStringLiteral("link settings not saved: %1"))
                     .arg(summary));
        // Another matrix may be behind the new settings: its own last known routing.
        if (ok && m_pRoutingState)
            m_pRoutingState->SetMatrixKey(MatrixKey());
    });
}

void CMainControl::ConnectLabelLog() {
    connect(m_pLabels.get(), &CChannelLabels::labelSaved, this,
            [this](labels::Side side, int channel, const QString& before, const QString& label) {
                LogEvent(QStringLiteral("label saved: %1 %2 \"%3\" -> \"%4\"")
                             .arg(labels::SideName(side))
                             .arg(channel)
                             .arg(before, label));
            });
    connect(m_pLabels.get(), &CChannelLabels::labelsImported, this, [this](const QString& source, int count) {
        LogEvent(QStringLiteral("labels imported from %1: %2 changed").arg(source).arg(count));
    });
}

QString CMainControl::MatrixKey() const {
    const CIniFile ini(kAppDataIni);
    const QString section = QStringLiteral("Link");
    return routing::state::MatrixKey(
        ini.ReadString(section, QStringLiteral("LinkStyle")),
        ini.ReadString(section, QStringLiteral("COMPORT")), ini.ReadString(section, QStringLiteral("IP")),
        ini.ReadString(section, QStringLiteral("PORT")), MatrixSizeFromType(m_strMatrixType));
}

void CMainControl::PrepareForType() {
    m_nCardsPerPage = matrix::CardsPerPageFromType(m_strMatrixType);
    // One copy of the labels for every view, as many channels as the keyboard window has keys.
    if (!m_pLabels) {
        m_pLabels =
            std::make_unique<CChannelLabels>(paging::ChannelCount(MatrixSizeFromType(m_strMatrixType)));
        ConnectLabelLog();
    }
    // One routing per run, of the window's size, from the last known routing kept on disk.
    if (!m_pRoutingState) {
        m_pRoutingState = std::make_unique<CRoutingState>(MatrixSizeFromType(m_strMatrixType), MatrixKey());
        m_pAlarm = std::make_unique<CProtectedAlarm>(*m_pRoutingState, *m_pProtected);
        connect(m_pAlarm.get(), &CProtectedAlarm::raised, this, [this](const CProtectedAlarm::Alarm& alarm) {
            if (m_pActivityLog)
                m_pActivityLog->Add(activity::Direction::Event, routingtexts::kMatrixCause.Source(),
                                    CProtectedAlarm::LogText(alarm));
        });
        connect(m_pAlarm.get(), &CProtectedAlarm::acknowledged, this, [this](int count) {
            LogEvent(QStringLiteral("protected output alarm acknowledged (%1)").arg(count));
        });
        // Its name overlaps no other page's rules, so its place in the order is free.
        connect(m_pRoutingState.get(), &CRoutingState::writeFailed, this, [this](const QString& fileName) {
            const QString name = QFileInfo(fileName).fileName();
            LogEvent(QStringLiteral("%1 could not be written").arg(name));
            CUiServices::Instance().MessageBox(this, kRoutingNotSaved.arg(name), linkmsg::kCaptionHint);
        });
        m_pRoutingTab = std::make_unique<CRoutingTab>(*this, *m_pRoutingState, *m_pNotingLink);
        m_pRoutingTab->SetProtected(m_pProtected.get());
        m_pRoutingTab->SetLabelStore(m_pLabels.get());
        m_pRoutingTab->SetAlarm(m_pAlarm.get());
        m_vecPages.push_back(m_pRoutingTab.get());
    }
}

bool CMainControl::CreateWindow() {
    PrepareForType();
    return Create(matrix::MainLayoutForType(m_strMatrixType));
}

bool CMainControl::CreateHidden() {
    PrepareForType();
    return LayoutIsThere(matrix::MainLayoutForType(m_strMatrixType));
}

// The card ranges the device tables are keyed by ("1-4" … "141-144").
void CMainControl::BuildControlNames() {
    for (int first = 1; first <= 144; first += 4)
        m_vecCardRange << QStringLiteral("%1-%2").arg(first).arg(first + 3);
}

void CMainControl::FillCardTypeCombos() {
    const int slotCount = matrix::CardSlotsPerPage(m_nCardsPerPage);
    // Translated once for every slot's combo.
    QStringList names;
    for (const char* type : devices::kCardTypeNames)
        names << UiText(type).Str();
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
        ui::SetLimitText(edit, 8);
    }
    m_pUserPage->GuardForm();
    FillLinkSettings();
}

void CMainControl::OnPrepare() {
    const QString picture =
        CIniFile(kAppDataIni).ReadString(QStringLiteral("Setting"), QStringLiteral("PicPATH"));
    ui::SetBkImage(FindControl(QStringLiteral("main_bg")), picture);
    BuildControlNames();
    read_ini_data();
    if (m_pRoutingState)
        m_pKeypadTally = std::make_unique<CKeypadTally>(
            *m_pRoutingState, FindControlAs<QLineEdit>(QStringLiteral("choose_out_txt")),
            FindControlAs<QLabel>(QStringLiteral("route_tally")), m_pLabels->Labels());
    if (m_pKeypadTally) {
        m_pKeypadTally->SetProtected(m_pProtected.get());
        connect(m_pSwitchPanel.get(), &CSwitchPanel::switchSent, m_pKeypadTally.get(),
                &CKeypadTally::OnSwitchSent);
        connect(m_pLabels.get(), &CChannelLabels::changed, m_pKeypadTally.get(),
                [this] { m_pKeypadTally->SetLabels(m_pLabels->Labels()); });
    }
    m_pSwitchPanel->AttachKeyboard();
    // The alarm beside the link state in the title bar, where the operator looks.
    if (m_pAlarm && !m_pAlarmBanner)
        m_pAlarmBanner = CAlarmBanner::PlaceAfter(*m_pAlarm, FindControl(QStringLiteral("link_state")));
    ShowLinkState(m_pLink->State());
}

void CMainControl::PrepareControl(QWidget* control) {
    // The keypad's fields, the console's texts and the account list are white
    // whatever the skin's sheet says; given as the layout makes them, they are
    // styled once (the list, restyled once filled, took 7 M instructions).
    static const QStringList kWhiteTexts = {QStringLiteral("choose_in_txt"), QStringLiteral("choose_out_txt"),
                                            QStringLiteral("per_timer"),     QStringLiteral("will_send_data"),
                                            QStringLiteral("recv_data"),     QStringLiteral("userlist")};
    if (kWhiteTexts.contains(control->objectName()))
        ui::SetTextColor(control, 0xFFFFFF);
    CResolutionPage::PrepareControl(control);
}

void CMainControl::read_ini_data() {
    m_nMatrixSize = MatrixSizeFromType(m_strMatrixType);
    m_pDeviceTables->Read(m_vecCardRange);
    // The card page shows the tables once it is built.
    if (FindBuiltControl(kCardPageControl)) {
        m_pCardPage->StyleCombos();
        m_pCardPage->Redraw();
    }
}

bool CMainControl::write_ini_data() {
    if (!m_pDeviceTables->IsRead() || m_bDeviceTablesWritten)
        return true;
    const QStringList failed = m_pDeviceTables->Write();
    if (!failed.isEmpty()) {
        qCWarning(lcMain, "device settings not saved to %s", qPrintable(failed.join(QStringLiteral(", "))));
        const QString text = kDeviceNotSaved.arg(failed.join(commontexts::kListSeparator));
        LogEvent(QStringLiteral("device settings not saved: %1").arg(failed.join(QStringLiteral(", "))));
        CUiServices::Instance().MessageBox(this, text, QString());
        return false;
    }
    m_bDeviceTablesWritten = true;
    LogEvent(QStringLiteral("device settings saved"));
    return true;
}

void CMainControl::updata_card_data(const QString& pageText) {
    m_pCardPage->updata_card_data(pageText);
}
void CMainControl::updata_res_data() {
    m_pResPage->updata_res_data();
}
void CMainControl::updata_edid_data() {
    m_pEdidPage->updata_edid_data();
}
void CMainControl::updata_audio_data() {
    m_pAudioPage->updata_audio_data();
}
void CMainControl::updata_vga_out_data() {
    m_pVgaOutPage->Refresh();
}
void CMainControl::updata_vga_in_data() {
    m_pVgaInPage->Refresh();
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
    m_nMatrixSize = MatrixSizeFromType(m_strMatrixType);
    auto* key = new CKeyControl(this);
    m_pKeyControl = key;
    key->m_nMatrixSize = m_nMatrixSize;
    key->m_strUserName = m_strUserName;
    key->m_pMainWnd = m_pNotingLink.get();
    key->m_pProtected = m_pProtected.get();
    key->m_pLabels = m_pLabels.get();
    key->onClosedForGood = [this, key] {
        if (m_pKeyControl == key) {
            m_pKeyControl = nullptr;
            m_pReplyParser->SetKeyboardInputs(0);
        }
    };
    key->CreateWindow();
    connect(m_pReplyParser.get(), &CReplyParser::routeReported, key, &CKeyControl::OnRouteReported);
    if (m_pRoutingState) {
        auto* tally = new CKeyboardTally(*m_pRoutingState, key, std::min(key->ButtonCount(), m_nMatrixSize),
                                         m_pLabels->Labels());
        tally->SetProtected(m_pProtected.get());
        connect(m_pLabels.get(), &CChannelLabels::changed, tally,
                [this, tally] { tally->SetLabels(m_pLabels->Labels()); });
        // After the window's own preparation of the page, which withholds keys.
        connect(key, &CSkinWindow::pageBuilt, tally, &CKeyboardTally::AddKeysOf);
    }
    connect(this, &CMainControl::linkStateShown, key, &CKeyControl::ShowLinkState);
    // An ordinary user sees only this window: the alarm is shown in its title bar too.
    if (m_pAlarm)
        CAlarmBanner::PlaceAfter(*m_pAlarm, key->FindControl(QStringLiteral("link_state")));
    m_pReplyParser->SetKeyboardInputs(key->ButtonCount());
    return key->HasLayout();
}

void CMainControl::ReportUnreadableProtections() {
    if (m_pProtected->IsReadable())
        return;
    const QString file = QFileInfo(m_pProtected->FileName()).fileName();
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
    m_pLink->OpenLink();
}
bool CMainControl::IsLinkOpen() const {
    return m_pLink->IsLinkOpen();
}
void CMainControl::SendCommand(const QString& text) {
    m_pLink->SendCommand(text);
}
void CMainControl::FillLinkSettings() {
    m_pLinkPage->FillLinkSettings();
}
void CMainControl::SaveLinkSettings() {
    m_pLinkPage->SaveLinkSettings();
}

void CMainControl::ShutdownLink() {
    if (!m_pLink)
        return;
    // An end that did not come through the close button or a signal (another
    // window's close) still sends no EDID command after it.
    StopEdidCopy(QStringLiteral("the end of the program"));
    FinishSwitches();
    m_pHandOff->Close();
    m_pLink->Shutdown([] { QCoreApplication::processEvents(); }, std::chrono::milliseconds(2000));
    // The window's destructor does not run at the end of the program: the
    // last changes reach the file here, whichever way the program ends.
    if (m_pRoutingState)
        m_pRoutingState->Save();
}

// Whatever ended the run, a switch the operator made reaches the matrix
// whole: the groups still waiting for their rest go out, then the link's last
// bytes leave. The windows are gone from the screen meanwhile. A link that is
// down takes nothing more, so there is nothing to wait for then.
void CMainControl::FinishSwitches() {
    const QList<CKeyControl*> keys = findChildren<CKeyControl*>();
    const auto finished = [&] {
        if (!IsLinkOpen())
            return true;
        for (const CKeyControl* key : keys)
            if (key->IsSending())
                return false;
        if (m_pSwitchPanel->IsSending())
            return false;
        if (m_pRoutingTab && m_pRoutingTab->Page() && m_pRoutingTab->Page()->IsSending())
            return false;
        return m_pLink->IsAllWritten();
    };
    if (finished())
        return;
    hide();
    for (CKeyControl* key : keys)
        key->hide();
    // Thirty-six groups of a 144-output switch take under four seconds.
    constexpr int kLimitMs = 10000;
    QEventLoop loop;
    QTimer check;
    connect(&check, &QTimer::timeout, &loop, [&] {
        if (finished())
            loop.quit();
    });
    check.start(5);
    QTimer::singleShot(kLimitMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void CMainControl::EndOnSignal() {
    m_bEnding = true;
    StopEdidCopy(QStringLiteral("signal"));
    if (m_pDeviceTables->IsRead() && !m_bDeviceTablesWritten) {
        const QStringList failed = m_pDeviceTables->Write();
        if (!failed.isEmpty())
            qCWarning(lcMain, "device settings not saved to %s", qPrintable(failed.join(QStringLiteral(", "))));
        LogEvent(failed.isEmpty() ? QStringLiteral("device settings saved")
                                  : QStringLiteral("device settings not saved: %1").arg(failed.join(QStringLiteral(", "))));
        m_bDeviceTablesWritten = true; // tried once; the end of the program does not try again
    }
    ShutdownLink();
    CUiServices::Instance().PostQuit(0);
}

void CMainControl::ShowNotice(const QString& text, const QString& caption) {
    // Failures seen by a network thread are shown on the UI thread, without
    // making the network thread wait for the operator.
    if (QThread::currentThread() == thread()) {
        CUiServices::Instance().MessageBox(this, text, caption);
        return;
    }
    m_pHandOff->Post([this, text, caption] { CUiServices::Instance().MessageBox(this, text, caption); });
}

void CMainControl::ShowLinkState(const LinkState& state) {
    m_linkState = state;
    RefreshLinkState();
}

// The front panel's lamp, the title bar and an open keyboard window show the
// link as it is; the lamps also count the malformed status lines.
void CMainControl::RefreshLinkState() {
    emit linkStateShown(m_linkState, m_pReplyParser->MalformedCount(), m_pLink->LastAnswer());
}

void CMainControl::OnLinkData(std::string block) {
    // The lamps' tooltips tell when the matrix last answered, to the second.
    if (const qint64 second = QDateTime::currentSecsSinceEpoch(); second != m_nAnswerSecondShown) {
        m_nAnswerSecondShown = second;
        RefreshLinkState();
    }
    m_pReplyParser->OnLinkData(std::move(block));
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
             .WriteString(QStringLiteral("Setting"), QStringLiteral("PicPATH"), path)) {
        qCWarning(lcMain, "the background picture could not be stored in app_data.ini");
        LogEvent(QStringLiteral("background picture not saved: %1").arg(path));
    } else {
        LogEvent(QStringLiteral("background picture saved: %1").arg(path));
    }
    SkinChangedParam param;
    param.dwBkColor = ui::GetBkColor(bg);
    if (!ui::GetBkImage(bg).isEmpty())
        param.strBkImage = path;
    m_SkinObserver.SendAll(param);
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
    m_pLink->CloseSerialPort();
    CUiServices::Instance().PostQuit(0);
}
