#include "cmaincontrol.h"

#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QThread>

#include "cinifile.h"
#include "ckeycontrol.h"
#include "commandconsole.h"
#include "controls.h"
#include "cuihandoff.h"
#include "edidcopy.h"
#include "linksettingspage.h"
#include "linktransport.h"
#include "matrixtypes.h"
#include "replyparser.h"
#include "switchpanel.h"
#include "uiservices.h"

Q_LOGGING_CATEGORY(lcMain, "xbar.main", QtInfoMsg)

CMainControl* g_mainWindow = nullptr;

namespace {

// The page options of the tab layout "switch", by page index.
constexpr const char* kPageOptions[] = {"gui_control", "set", "card_style", "sol", "edid", "audio_title", "hdcp", "vga"};

constexpr const char* kSwitchKeys[] = {
    "switch_choose", "all_choose",  "one_to_one_choose", "delete_choose", "reback_choose", "save_choose",
    "call_choose",   "clear_choose", "lock_choose",      "unlock_choose", "choose_in1",    "choose_in2",
    "choose_in3",    "choose_in4",   "choose_in5",       "choose_in6",    "choose_in7",    "choose_in8",
    "choose_in9",    "choose_in0",   "choose_out1",      "choose_out2",   "choose_out3",   "choose_out4",
    "choose_out5",   "choose_out6",  "choose_out7",      "choose_out8",   "choose_out9",   "choose_out0"};

bool OneOf(const QString& name, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (name == QLatin1String(n))
            return true;
    return false;
}

bool Contains(const QString& name, const char* part) { return name.contains(QString::fromUtf8(part)); }

} // namespace

CMainControl::CMainControl() {
    g_mainWindow = this;
    LoadAccounts();

    // Received blocks cross to the UI thread through the hand-over; the
    // reader waits until the parser has handled its block.
    m_pHandOff = std::make_unique<CUiHandOff>([this](std::string block) { OnLinkData(std::move(block)); });
    m_pLink = std::make_unique<CLinkTransport>(
        kAppDataIni, [this](std::string block) { m_pHandOff->Deliver(std::move(block)); },
        [this](const QString& text, const QString& caption) { ShowNotice(text, caption); });
    m_pLinkPage = std::make_unique<CLinkSettingsPage>(*this, *m_pLink, kAppDataIni);
    m_pSwitchPanel = std::make_unique<CSwitchPanel>(*this, *this);
    m_pReplyParser = std::make_unique<CReplyParser>(*this);
    m_pReplyParser->keyControl = [this]() -> CSkinWindow* { return m_pKeyControl; };
    m_pReplyParser->refreshCardPage = [this](const QString& page) { updata_card_data(page); };
    m_pReplyParser->cardPageFirst = [this] { return m_nCardPageFirst; };
    m_pEdidCopy = std::make_unique<CEdidCopy>(*this, *this, [this] { return m_nMatrixSize; });
    m_pConsole = std::make_unique<CCommandConsole>(*this, *this);

    OpenLink();
    qCDebug(lcMain, "all_out_card_info:%d", AllOutCardInfoCount());
}

CMainControl::~CMainControl() {
    ShutdownLink();
    if (g_mainWindow == this)
        g_mainWindow = nullptr;
}

int CMainControl::AllOutCardInfoCount() const { return int(std::size(matrix::kCardTypeNames)); }

void CMainControl::LoadAccounts() {
    m_mapUsers = accounts::LoadAccounts(CIniFile(kAppDataIni).ReadSectionEntries(QStringLiteral("AllUser")));
    m_mapSavedUsers = m_mapUsers;
}

int CMainControl::MatrixSizeFromType(const QString& type) { return matrix::MatrixSizeFromType(type); }

bool CMainControl::CreateWindow() {
    m_nCardsPerPage = matrix::CardsPerPageFromType(m_strMatrixType);
    return Create(matrix::MainLayoutForType(m_strMatrixType));
}

void CMainControl::BuildControlNames() {
    for (int first = 1; first <= 144; first += 4)
        m_vecCardRange << QStringLiteral("%1-%2").arg(first).arg(first + 3);
    auto fill = [](QStringList& list, const char* format, int count) {
        for (int i = 1; i <= count; ++i)
            list << QString::fromLatin1(format).arg(i);
    };
    fill(m_vecCardRichIn, "card_rich_in%1", 8);
    fill(m_vecCardRichOut, "card_rich_out%1", 8);
    fill(m_vecCardInTxt, "card_in_txt%1", 8);
    fill(m_vecCardOutTxt, "card_out_txt%1", 8);
    fill(m_vecRes, "res_%1", 32);
    fill(m_vecResTxt, "res_txt%1", 32);
    fill(m_vecEdidIn, "edid_in%1", 144);
    fill(m_vecEdidOut, "edid_out%1", 144);
    fill(m_vecAudioIn, "audio%1", 32);
    fill(m_vecAudioOut, "audio_out%1", 32);
    fill(m_vecAudioInText, "audio_in_text%1", 32);
    fill(m_vecAudioOutText, "audio_out_text%1", 32);
    fill(m_vecVgaOut, "outvga%1", 32);
    fill(m_vecVgaOutTxt, "outvga_txt%1", 32);
    fill(m_vecVgaIn, "v%1", 32);
    fill(m_vecVgaInTxt, "vag_txt%1", 32);
}

void CMainControl::FillCardTypeCombos() {
    const int slotCount = (m_nCardsPerPage == 2 || m_nCardsPerPage == 4) ? m_nCardsPerPage : 8;
    for (const char* side : {"card_in%1", "card_out%1"})
        for (int n = 1; n <= slotCount; ++n) {
            QWidget* combo = FindControl(QString::fromLatin1(side).arg(n));
            for (const char* type : matrix::kCardTypeNames)
                ui::ComboAddItem(combo, QString::fromUtf8(type));
            ui::ComboAddItem(combo, QString());
        }
}

void CMainControl::OnPrepare() {
    const QString picture = CIniFile(kAppDataIni).ReadString(QStringLiteral("Setting"), QStringLiteral("PicPATH"));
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
    for (const char* name : {"choose_in_txt", "choose_out_txt", "per_timer", "will_send_data", "recv_data"})
        ui::SetTextColor(FindControl(QString::fromLatin1(name)), 0xFFFFFF);
    qCDebug(lcMain, "OnPrepare:all_out_card_info:%d", AllOutCardInfoCount());
}

void CMainControl::read_ini_data() { m_nMatrixSize = MatrixSizeFromType(m_strMatrixType); }

void CMainControl::write_ini_data() {}

void CMainControl::updata_card_data(const QString&) {}
void CMainControl::updata_res_data() {}
void CMainControl::updata_edid_data() {}
void CMainControl::updata_audio_data() {}
void CMainControl::updata_vga_out_data() {}
void CMainControl::updata_vga_in_data() {}

QString CMainControl::GetItemText(QWidget* list, int row, int column) {
    if (!list || list->objectName() != QLatin1String("userlist"))
        return {};
    if (row < 0 || row >= m_mapUsers.size())
        return {};
    auto it = std::next(m_mapUsers.constBegin(), row);
    if (column != 0)
        return it.key() == QLatin1String("admin") ? QStringLiteral("Admin") : QStringLiteral("User");
    return it.key();
}

void CMainControl::FillUserList() {
    QWidget* list = FindControl(QStringLiteral("userlist"));
    if (!list)
        return;
    ui::ListRemoveAll(list);
    ui::SetTextColor(list, 0xFFFFFF);
    for (int row = 0; row < m_mapUsers.size(); ++row)
        ui::ListAddRow(list, {GetItemText(list, row, 0), GetItemText(list, row, 1)});
}

void CMainControl::OpenKeyControlWindow() {
    m_nMatrixSize = MatrixSizeFromType(m_strMatrixType);
    auto* key = new CKeyControl(this);
    m_pKeyControl = key;
    key->m_nMatrixSize = m_nMatrixSize;
    key->m_strUserName = m_strUserName;
    key->onClosedForGood = [this, key] {
        if (m_pKeyControl == key)
            m_pKeyControl = nullptr;
    };
    key->CreateWindow();
    key->CenterWindow();
    key->ShowWindow(true);
}

// ---- link -------------------------------------------------------------------

void CMainControl::OpenLink() { m_pLink->OpenLink(); }
bool CMainControl::IsLinkOpen() const { return m_pLink->IsLinkOpen(); }
void CMainControl::SendCommand(const QString& text) { m_pLink->SendCommand(text); }
void CMainControl::SendBytes(const uint8_t* data, size_t length) { m_pLink->SendBytes(data, length); }
void CMainControl::MarkLinkClosed() { m_pLink->MarkLinkClosed(); }
void CMainControl::FillLinkSettings() { m_pLinkPage->FillLinkSettings(); }
void CMainControl::SaveLinkSettings() { m_pLinkPage->SaveLinkSettings(); }

void CMainControl::ShutdownLink() {
    if (!m_pLink)
        return;
    m_pHandOff->Close();
    m_pLink->Shutdown([] { QCoreApplication::processEvents(); }, std::chrono::milliseconds(2000));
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

void CMainControl::OnLinkData(std::string block) { m_pReplyParser->OnLinkData(std::move(block)); }

void CMainControl::CopyEdid() { m_pEdidCopy->CopyEdid(); }

// ---- notifications ------------------------------------------------------------

void CMainControl::Notify(const QString& type, QWidget* sender) {
    if (type == QLatin1String("windowinit")) {
        OnPrepare();
        m_bPrepared = true;
    }
    if (!m_bPrepared || m_bPageRefreshing)
        return;
    const QString name = sender ? sender->objectName() : QString();
    const QByteArray t = type.toUtf8();
    qCDebug(lcMain, "1---%s:all_out_card_info:%d", t.constData(), AllOutCardInfoCount());
    if (type == QLatin1String("itemselect") && name == QLatin1String("userlist"))
        return;  // account form: filled in by the user accounts page
    qCDebug(lcMain, "2---%s:all_out_card_info:%d", t.constData(), AllOutCardInfoCount());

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
    if (OneOf(name, {"copy_edid", "copy_edid_all"}))
        return m_pEdidCopy->OnClick(name);
    if (OneOf(name, {"clear_cur_txt", "send_cur_txt"}))
        return m_pConsole->OnClick(name);
    if (OneOf(name, {"save_link_data", "cancel_link"}))
        return m_pLinkPage->OnClick(name);
    if (name == QLatin1String("close_main")) {
        CloseMain();
        return true;
    }
    // Device pages, accounts and permissions are routed by their own pages.
    return false;
}

void CMainControl::RouteItemSelect(const QString& name, QWidget*) {
    // Card type and resolution choices belong to the device pages.
    qCDebug(lcMain, "%s:all_out_card_info:%d", qPrintable(name), AllOutCardInfoCount());
}

void CMainControl::RouteSelectChanged(const QString& name, QWidget*) {
    if (Contains(name, "edid_out")) {
        m_pEdidCopy->OnSelectChanged(name);
        return;
    }
    if (name == QLatin1String("time_send")) {
        m_pConsole->OnSelectChanged(name);
        return;
    }
    if (Contains(name, "audio") && !Contains(name, "audio_"))
        return;  // input audio switch: audio page
    if (Contains(name, "audio_out"))
        return;  // output audio switch: audio page
    if (Contains(name, "outvga"))
        return;  // output VGA mode: VGA page
    if (Contains(name, "v") && Contains(name, "_") && !Contains(name, "outvga"))
        return;  // input VGA mode: VGA page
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
    m_bPageRefreshing = true;
    switch (page) {
    case 3: updata_res_data(); break;
    case 4: updata_edid_data(); break;
    case 5: updata_audio_data(); break;
    case 6: updata_vga_out_data(); break;
    case 7: updata_vga_in_data(); break;
    }
    ui::TabSelectItem(tabs, page);
    m_bPageRefreshing = false;
}

void CMainControl::ChangeBackground() {
    const QString path = CUiServices::Instance().ChooseFile(this, QDir::homePath(), PictureFileFilter());
    if (path.isEmpty())
        return;
    QWidget* bg = FindControl(QStringLiteral("main_bg"));
    ui::SetBkImage(bg, path);
    if (!CIniFile(kAppDataIni).WriteString(QStringLiteral("Setting"), QStringLiteral("PicPATH"), path))
        qCWarning(lcMain, "the background picture could not be stored in app_data.ini");
    SkinChangedParam param;
    param.dwBkColor = ui::GetBkColor(bg);
    if (!ui::GetBkImage(bg).isEmpty())
        param.strBkImage = path;
    m_SkinObserver.SendAll(param);
}

void CMainControl::CloseMain() {
    m_pLink->CloseSerialPort();
    write_ini_data();
    CUiServices::Instance().PostQuit(0);
}
