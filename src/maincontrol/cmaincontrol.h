#pragma once

#include <QDateTime>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "accountlist.h"
#include "consolesession.h"
#include "linkstate.h"
#include "settingsfiles.h"
#include "skinwindow.h"

class CLinkSettingsPage;
class CRemotePage;
class CRemoteServer;
class CSwitchPanel;
class CReplyParser;
class CReplyView;
class CEdidCopy;
class CCommandConsole;
class CKeyControl;
class CUserAccountsPage;
class CRoutingTab;
class CKeypadTally;
class CActivityLog;
class CActivityLogPage;
class CProtectedAlarm;
class CAlarmBanner;

class CDeviceTables;
struct DevicePageContext;
class CCardTypePage;
class CResolutionPage;
class CVgaPage;
class CAudioPage;
class CEdidAvailabilityPage;
class INotifyPage;
class CWindowButtons;
class CPageTabs;

// The main control window and hub of a run: one per process, reached through
// g_mainWindow. It owns the console's session (the link, the routing, labels,
// protections, the account) and the pages that show it. A notification
// passes its gates, then goes to the first registered page that claims it.
class CMainControl : public CSkinWindow {
    Q_OBJECT
public:
    static inline const QString kAppDataIni = settingsfiles::kAppData;

    // When the link opens: at once, or by OpenLink() (a window built while
    // its operator's password is still being checked).
    enum class LinkStart { Now, Later };
    explicit CMainControl(LinkStart start = LinkStart::Now);
    ~CMainControl() override;

    // The session of the run: set its matrix type and account before
    // CreateWindow() or CreateHidden().
    CConsoleSession& Session() { return *m_pSession; }
    // Null until the matrix type is set.
    CRemoteServer* Remote() { return m_pRemote.get(); }

    // Loads the layout for the session's matrix type.
    bool CreateWindow();
    // For an operator who only has the keyboard window: all this window holds
    // for her (the link, the routing of its size) without the widgets she
    // never sees. False, reported, when the window's layout is not there,
    // as CreateWindow() would be.
    bool CreateHidden();

    void OnPrepare();
    // The accounts as app_data.ini holds them now (read at construction).
    void LoadAccounts();
    void BuildControlNames();
    void OpenKeyControlWindow();
    // OpenKeyControlWindow in two steps: the window built and tied to this
    // one, then shown. False, reported, when its layout did not load.
    bool BuildKeyControlWindow();
    void ShowKeyControlWindow();
    // After sign-in, once the account's window is shown: an unreadable file
    // of protected outputs (every output then protected) is said in a box
    // and in the log.
    void ReportUnreadableProtections();
    // Text of a cell of "userlist"; empty for any other list or a row past the end.
    QString GetItemText(QWidget* list, int row, int column);
    void FillUserList();

    // Link operations; the pages that send hold the session's wire.
    void OpenLink();
    bool IsLinkOpen() const;
    void SendCommand(const QString& text);
    void FillLinkSettings();
    void SaveLinkSettings();
    // Ends the link threads at quit; received data is dropped from then on.
    // Switches already decided on any page go out first, and the last known
    // routing is written once the link is quiet.
    void ShutdownLink();
    // The end asked for by SIGTERM, SIGHUP or SIGINT (the session ending, a
    // service stop): device tables written once, link closed, quit. A table
    // that cannot be written is logged; nobody is there to answer a box.
    void EndOnSignal();

    // A block from the matrix, as the link delivers it to the session.
    void OnLinkData(std::string block);
    void CopyEdid();
    void ChangeBackground();
    // The close button and the window manager's close: asks first while an
    // EDID copy runs, then ends the program once the device tables are saved.
    void CloseMain();

    // Reads the device tables (at the latest once the first frame is out;
    // sooner when anything needs them: a click, an answer, a page built).
    void read_ini_data();
    // Writes the device tables back, once per run and only when they were read
    // (writing unread tables would blank the files). A file that cannot be
    // written is named in a message box; false then, and a later call tries again.
    bool write_ini_data();

    // The activity log of the run (owned by the program), for what is sent,
    // received and changed here; null logs nothing.
    void SetActivityLog(CActivityLog* log);
    CActivityLogPage& LogPage() { return *m_pLogPage; }

    CReplyParser& ReplyParser() { return m_pSession->Parser(); }
    CReplyView& ReplyView() { return *m_pReplyView; }
    // Read from their files first if they have not been yet.
    CDeviceTables& DeviceTables();
    CCardTypePage& CardPage() { return *m_pCardPage; }
    CResolutionPage& ResolutionPage() { return *m_pResPage; }
    CVgaPage& VgaOutPage() { return *m_pVgaOutPage; }
    CVgaPage& VgaInPage() { return *m_pVgaInPage; }
    CAudioPage& AudioPage() { return *m_pAudioPage; }
    CEdidAvailabilityPage& EdidPage() { return *m_pEdidPage; }
    CEdidCopy& EdidCopy() { return *m_pEdidCopy; }
    CRoutingTab* RoutingTab() { return m_pRoutingTab.get(); }
    // The title bar's banner of the session's alarm; null before the window's preparation.
    CAlarmBanner* AlarmBanner() { return m_pAlarmBanner; }
    // The pages that claim the notifications, in the order they are asked.
    const std::vector<INotifyPage*>& Pages() const { return m_vecPages; }
    // The keyboard window of this run, once built; null after an ordinary user closed it.
    CKeyControl* KeyControl() const { return m_pKeyControl; }
    // The accounts as the settings page edits them, and as they were saved.
    const AccountMap& Users() const { return m_mapUsers; }
    const AccountMap& SavedUsers() const { return m_mapSavedUsers; }
    // Keys of the card tables, four channels each ("1-4" …).
    const QStringList& CardRanges() const { return m_vecCardRange; }
    bool IsPrepared() const { return m_bPrepared; }
    // The gate closed while a page refreshes (its own selections are no operator's).
    bool IsRefreshing() const { return m_bPageRefreshing; }

signals:
    // The link as it is now, with the malformed status lines counted so far;
    // every window with a lamp connects to it.
    void linkStateShown(const LinkState& state, int malformedLines, const QDateTime& lastAnswer);
    // Every block this console queued for the wire, whichever page sent it.
    void bytesSent(const QByteArray& bytes);

protected:
    void Notify(const QString& type, QWidget* sender) override;
    // A window manager's close that CloseMain() declined leaves the window up.
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    void PrepareControl(QWidget* control) override;

private:
    void FillCardTypeCombos();
    // The device tables written once, when they were read; the outcome logged.
    // The files that could not be written, none when all were or none was due.
    QStringList SaveDeviceTables();
    void PreparePage(QWidget* page);
    void PrepareSettingsPage();
    void RegisterPages();
    void RefreshLinkState();
    void OnBlockReceived();
    void FinishSwitches();
    void ConnectActivityLog();
    void LogEvent(const QString& text);
    void PrepareForType();
    // Stops a running EDID copy at the end of the program and logs what it
    // did not copy; `how` says what ended it.
    void StopEdidCopy(const QString& how);

    // What waits until the window's first frame is out.
    void AfterFirstFrame();
    void EnsureDeviceTablesRead();

    friend struct MainControlProbe; // tests close the gate by hand
    friend class CPageTabs;         // refreshes a device page behind the gate

    std::unique_ptr<CConsoleSession> m_pSession;
    QStringList m_vecCardRange; // keys of the card tables, four channels each
    bool m_bPrepared = false;
    bool m_bFirstFramePassed = false;               // AfterFirstFrame has been posted
    std::vector<QPointer<QWidget>> m_vecWhiteLater; // given their white once the first frame is out
    AccountMap m_mapUsers, m_mapSavedUsers;
    bool m_bPageRefreshing = false;
    CKeyControl* m_pKeyControl = nullptr;
    qint64 m_nAnswerSecondShown = 0; // the lamps' last-answer time was refreshed in this second
    std::unique_ptr<CLinkSettingsPage> m_pLinkPage;
    // The remote-control server of the run and its section of the link page.
    std::unique_ptr<CRemoteServer> m_pRemote;
    std::unique_ptr<CRemotePage> m_pRemotePage;
    CAlarmBanner* m_pAlarmBanner = nullptr; // owned by the title bar
    std::unique_ptr<CKeypadTally> m_pKeypadTally;
    std::unique_ptr<CRoutingTab> m_pRoutingTab;
    std::unique_ptr<CSwitchPanel> m_pSwitchPanel;
    std::unique_ptr<CReplyView> m_pReplyView;
    std::unique_ptr<CEdidCopy> m_pEdidCopy;
    std::unique_ptr<CCommandConsole> m_pConsole;
    std::unique_ptr<CUserAccountsPage> m_pUserPage;
    std::unique_ptr<CActivityLogPage> m_pLogPage;

    // Device tables and pages; the page offsets live in the pages.
    std::unique_ptr<CDeviceTables> m_pDeviceTables;
    std::unique_ptr<DevicePageContext> m_pDeviceContext;
    std::unique_ptr<CCardTypePage> m_pCardPage;
    std::unique_ptr<CResolutionPage> m_pResPage;
    std::unique_ptr<CVgaPage> m_pVgaOutPage, m_pVgaInPage;
    std::unique_ptr<CAudioPage> m_pAudioPage;
    std::unique_ptr<CEdidAvailabilityPage> m_pEdidPage;
    std::unique_ptr<CWindowButtons> m_pWindowButtons;
    std::unique_ptr<CPageTabs> m_pPageTabs;
    std::vector<INotifyPage*> m_vecPages;
    bool m_bDeviceTablesWritten = false;
    bool m_bEnding = false; // the end of the program was decided
};

extern CMainControl* g_mainWindow;
