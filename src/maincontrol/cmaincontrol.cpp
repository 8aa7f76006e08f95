#include "cmaincontrol.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QThread>
#include <QTimer>

#include "audiopage.h"
#include "cardcatalogue.h"
#include "cardtypepage.h"
#include "cinifile.h"
#include "ckeycontrol.h"
#include "commandconsole.h"
#include "controls.h"
#include "cuihandoff.h"
#include "devicepagecontext.h"
#include "devicetables.h"
#include "edidavailabilitypage.h"
#include "edidcopy.h"
#include "linksettingspage.h"
#include "linkstateview.h"
#include "linktransport.h"
#include "matrixtypes.h"
#include "refreshguard.h"
#include "replyparser.h"
#include "resolutionpage.h"
#include "switchpanel.h"
#include "uiservices.h"
#include "useraccountspage.h"

#include "vgapage.h"

Q_LOGGING_CATEGORY(lcMain, "xbar.main", QtInfoMsg)

CMainControl* g_mainWindow = nullptr;

namespace {

// The page options of the tab layout "switch", by page index.
constexpr const char* kPageOptions[] = {"gui_control", "set",         "card_style", "sol",
                                        "edid",        "audio_title", "hdcp",       "vga"};

constexpr const char* kSwitchKeys[] = {
    "switch_choose", "all_choose",   "one_to_one_choose", "delete_choose", "reback_choose", "save_choose",
    "call_choose",   "clear_choose", "lock_choose",       "unlock_choose", "choose_in1",    "choose_in2",
    "choose_in3",    "choose_in4",   "choose_in5",        "choose_in6",    "choose_in7",    "choose_in8",
    "choose_in9",    "choose_in0",   "choose_out1",       "choose_out2",   "choose_out3",   "choose_out4",
    "choose_out5",   "choose_out6",  "choose_out7",       "choose_out8",   "choose_out9",   "choose_out0"};

bool OneOf(const QString& name, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (name == QLatin1String(n))
            return true;
    return false;
}

bool Contains(const QString& name, const char* part) {
    return name.contains(QString::fromUtf8(part));
}

} // namespace

CMainControl::CMainControl() {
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
        [this](const LinkState& state) { m_pHandOff->Post([this, state] { ShowLinkState(state); }); });
    m_pLinkPage = std::make_unique<CLinkSettingsPage>(*this, *m_pLink, kAppDataIni);
    m_pSwitchPanel = std::make_unique<CSwitchPanel>(*this, *this, [this] { return m_nMatrixSize; });
    m_pReplyParser = std::make_unique<CReplyParser>(*this);
    m_pReplyParser->keyControl = [this]() -> CSkinWindow* { return m_pKeyControl; };
    m_pReplyParser->refreshCardPage = [this](const QString& page) { updata_card_data(page); };
    m_pReplyParser->malformedCounted = [this](int) { RefreshLinkState(); };
    m_pEdidCopy = std::make_unique<CEdidCopy>(*this, *this, [this] { return m_nMatrixSize; });
    m_pConsole = std::make_unique<CCommandConsole>(*this, *this);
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
    m_pReplyParser->cardPageFirst = [this] { return m_pCardPage->PageFirst(); };
    // Every orderly end of the program keeps the operator's device settings.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { write_ini_data(); });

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

bool CMainControl::CreateWindow() {
    m_nCardsPerPage = matrix::CardsPerPageFromType(m_strMatrixType);
    return Create(matrix::MainLayoutForType(m_strMatrixType));
}

// The card ranges the device tables are keyed by ("1-4" … "141-144").
void CMainControl::BuildControlNames() {
    for (int first = 1; first <= 144; first += 4)
        m_vecCardRange << QStringLiteral("%1-%2").arg(first).arg(first + 3);
}

void CMainControl::FillCardTypeCombos() {
    const int slotCount = matrix::CardSlotsPerPage(m_nCardsPerPage);
    for (const char* side : {"card_in%1", "card_out%1"})
        for (int n = 1; n <= slotCount; ++n) {
            QWidget* combo = FindControl(QString::fromLatin1(side).arg(n));
            for (const char* type : devices::kCardTypeNames)
                ui::ComboAddItem(combo, QString::fromUtf8(type));
            ui::ComboAddItem(combo, QString());
        }
}

void CMainControl::OnPrepare() {
    const QString picture =
        CIniFile(kAppDataIni).ReadString(QStringLiteral("Setting"), QStringLiteral("PicPATH"));
    ui::SetBkImage(FindControl(QStringLiteral("main_bg")), picture);
    FillUserList();
    FillCardTypeCombos();
    BuildControlNames();
    read_ini_data();
    QWidget* userType = FindControl(QStringLiteral("user_type"));
    ui::ComboAddItem(userType, QStringLiteral("admin"));
    ui::ComboAddItem(userType, QStringLiteral("user"));
    for (const char* name : {"User_Text", "User_Password", "User_Password_repeat"}) {
        QWidget* edit = FindControl(QString::fromLatin1(name));
        ui::SetEnabled(edit, false);
        ui::SetLimitText(edit, 8);
    }
    FillLinkSettings();
    ShowLinkState(m_pLink->State());
    for (const char* name : {"choose_in_txt", "choose_out_txt", "per_timer", "will_send_data", "recv_data"})
        ui::SetTextColor(FindControl(QString::fromLatin1(name)), 0xFFFFFF);
}

void CMainControl::read_ini_data() {
    m_nMatrixSize = MatrixSizeFromType(m_strMatrixType);
    m_pDeviceTables->Read(m_vecCardRange);
    m_pCardPage->StyleCombos();
    updata_card_data(m_pCardPage->PageText());
}

bool CMainControl::write_ini_data() {
    if (!m_pDeviceTables->IsRead() || m_bDeviceTablesWritten)
        return true;
    const QStringList failed = m_pDeviceTables->Write();
    if (!failed.isEmpty()) {
        qCWarning(lcMain, "device settings not saved to %s", qPrintable(failed.join(QStringLiteral(", "))));
        const QString text =
            QStringLiteral("设备参数保存失败，无法写入：%1").arg(failed.join(QStringLiteral("、")));
        CUiServices::Instance().MessageBox(this, text, QString());
        return false;
    }
    m_bDeviceTablesWritten = true;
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
    m_nMatrixSize = MatrixSizeFromType(m_strMatrixType);
    auto* key = new CKeyControl(this);
    m_pKeyControl = key;
    key->m_nMatrixSize = m_nMatrixSize;
    key->m_strUserName = m_strUserName;
    key->m_pMainWnd = this;
    key->onClosedForGood = [this, key] {
        if (m_pKeyControl == key)
            m_pKeyControl = nullptr;
    };
    key->CreateWindow();
    RefreshLinkState();
    key->CenterWindow();
    key->ShowWindow(true);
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
void CMainControl::SendBytes(const uint8_t* data, size_t length) {
    m_pLink->SendBytes(data, length);
}
bool CMainControl::IsAllWritten() const {
    return m_pLink->IsAllWritten();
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
    FinishSwitches();
    m_pHandOff->Close();
    m_pLink->Shutdown([] { QCoreApplication::processEvents(); }, std::chrono::milliseconds(2000));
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
        return IsAllWritten();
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
    m_pEdidCopy->Stop();
    if (m_pDeviceTables->IsRead() && !m_bDeviceTablesWritten) {
        const QStringList failed = m_pDeviceTables->Write();
        if (!failed.isEmpty())
            qCWarning(lcMain, "device settings not saved to %s", qPrintable(failed.join(QStringLiteral(", "))));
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
    for (CSkinWindow* wnd : {static_cast<CSkinWindow*>(this), static_cast<CSkinWindow*>(m_pKeyControl)})
        if (wnd)
            ApplyLinkState(wnd->FindControl(QStringLiteral("link_lamp")),
                           wnd->FindControl(QStringLiteral("link_state")), m_linkState,
                           m_pReplyParser->MalformedCount(), m_pLink->LastAnswer());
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
    }
    if (!m_bPrepared || m_bPageRefreshing)
        return;
    const QString name = sender ? sender->objectName() : QString();
    if (type == QLatin1String("itemselect") && name == QLatin1String("userlist")) {
        m_pUserPage->OnUserSelected();
        return;
    }

    if (type == QLatin1String("click"))
        RouteClick(name);
    else if (type == QLatin1String("itemselect"))
        RouteItemSelect(name, sender);
    else if (type == QLatin1String("selectchanged"))
        RouteSelectChanged(name, sender);
}

bool CMainControl::RouteClick(const QString& name) {
    if (name == QLatin1String("key_control")) {
        OpenKeyControlWindow();
        return true;
    }
    if (name == QLatin1String("update_card_status_btn"))
        return true;
    if (name == QLatin1String("min_btn")) {
        showMinimized();
        return true;
    }
    if (name == QLatin1String("skin_btn")) {
        ChangeBackground();
        return true;
    }
    for (const char* key : kSwitchKeys)
        if (name == QLatin1String(key))
            return m_pSwitchPanel->OnClick(name);
    if (OneOf(name, {"copy_edid", "copy_edid_all", "edid_copy_cancel"}))
        return m_pEdidCopy->OnClick(name);
    if (OneOf(name, {"clear_cur_txt", "send_cur_txt"}))
        return m_pConsole->OnClick(name);
    if (OneOf(name, {"save_link_data", "cancel_link"}))
        return m_pLinkPage->OnClick(name);
    if (OneOf(name, {"add_user", "delete_user", "edit_user", "save_user", "sure_user", "permit_set"}))
        return m_pUserPage->OnClick(name);
    if (name == QLatin1String("close_main")) {
        CloseMain();
        return true;
    }
    if (m_pCardPage->OnClick(name) || m_pResPage->OnClick(name) || m_pVgaOutPage->OnClick(name) ||
        m_pAudioPage->OnClick(name) || m_pVgaInPage->OnClick(name))
        return true;
    return false;
}

void CMainControl::RouteItemSelect(const QString& name, QWidget* sender) {
    if (!m_pCardPage->OnItemSelect(name, sender) && Contains(name, "res_"))
        m_pResPage->OnItemSelect(name, sender);
}

void CMainControl::RouteSelectChanged(const QString& name, QWidget* sender) {
    if (Contains(name, "edid_out")) {
        m_pEdidCopy->OnSelectChanged(name);
        return;
    }
    if (name == QLatin1String("time_send")) {
        m_pConsole->OnSelectChanged(name);
        return;
    }
    if ((Contains(name, "audio") && !Contains(name, "audio_")) || Contains(name, "audio_out")) {
        m_pAudioPage->OnSelectChanged(name, sender);
        return;
    }
    if (Contains(name, "outvga")) {
        m_pVgaOutPage->OnSelectChanged(name, sender);
        return;
    }
    if (Contains(name, "v") && Contains(name, "_") && !Contains(name, "outvga")) {
        m_pVgaInPage->OnSelectChanged(name, sender);
        return;
    }
    SwitchPage(name);
}

void CMainControl::SwitchPage(const QString& name) {
    int page = -1;
    for (int i = 0; i < int(std::size(kPageOptions)); ++i)
        if (name == QLatin1String(kPageOptions[i]))
            page = i;
    if (page < 0)
        return;
    QWidget* tabs = FindControl(QStringLiteral("switch"));
    if (page < 3) {
        ui::TabSelectItem(tabs, page);
        return;
    }
    // The refresh selects options and combos itself; those notifications must
    // not act as the operator's.
    CRefreshGuard guard(m_bPageRefreshing);
    switch (page) {
    case 3:
        updata_res_data();
        break;
    case 4:
        updata_edid_data();
        break;
    case 5:
        updata_audio_data();
        break;
    case 6:
        updata_vga_out_data();
        break;
    case 7:
        updata_vga_in_data();
        break;
    }
    ui::TabSelectItem(tabs, page);
}

void CMainControl::ChangeBackground() {
    const QString path = CUiServices::Instance().ChooseFile(this, QDir::homePath(), PictureFileFilter());
    if (path.isEmpty())
        return;
    QWidget* bg = FindControl(QStringLiteral("main_bg"));
    ui::SetBkImage(bg, path);
    if (!CIniFile(kAppDataIni, CIniFile::Access::OwnerOnly)
             .WriteString(QStringLiteral("Setting"), QStringLiteral("PicPATH"), path))
        qCWarning(lcMain, "the background picture could not be stored in app_data.ini");
    SkinChangedParam param;
    param.dwBkColor = ui::GetBkColor(bg);
    if (!ui::GetBkImage(bg).isEmpty())
        param.strBkImage = path;
    m_SkinObserver.SendAll(param);
}

void CMainControl::CloseMain() {
    m_pEdidCopy->Stop(); // no EDID command after the window closed
    // A table that could not be saved keeps the program open: the operator's
    // settings are still in memory and the close can be tried again. The link
    // stays as it is until then, so the program left open still talks to the matrix.
    if (!write_ini_data())
        return;
    m_pLink->CloseSerialPort();
    CUiServices::Instance().PostQuit(0);
}
