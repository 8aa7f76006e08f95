#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ilinkops.h"
#include "linkstate.h"
#include "settingsfiles.h"
#include "statusline.h"

class CActivityLog;
class CChannelLabels;
class CLinkTransport;
class CPacedSender;
class CProtectedAlarm;
class CProtectedOutputs;
class CReplyParser;
class CRoutingState;

// What a TAKE came to: sent, or refused whole for one reason the caller shows.
struct TakeResult {
    enum class Refusal {
        None,
        NoInput,
        NoOutput,
        InputOutOfRange,
        OutputOutOfRange,
        InputWithheld,
        OutputsWithheld,
        OutputsProtected,
        LinkDown,
    };
    Refusal refusal = Refusal::None;
    // The channels refused: the input or the outputs the reason names.
    std::vector<int> channels;
    // In the operator's language; empty when sent.
    QString reason;

    bool Sent() const { return refusal == Refusal::None; }
};

// The console's state for one run, with no window: the link and its state,
// the signed-in account and its channel permissions, the matrix's size, the
// routing the matrix reports, labels, protected outputs and the activity log.
// Windows hold it, show it and forward the operator's actions; every way of
// switching (keypad, keyboard window, routing page, a remote client) goes
// through its one TAKE. Changes are announced by signals.
class CConsoleSession : public QObject {
    Q_OBJECT
public:
    explicit CConsoleSession(QString appDataIni = settingsfiles::kAppData, QObject* parent = nullptr);
    ~CConsoleSession() override;

    // ---- the account ----
    void SignIn(const QString& userName);
    const QString& UserName() const { return m_strUserName; }
    bool IsAdmin() const;
    // The account's permission values ("1"/"0" per channel), read now; an
    // unreadable file withholds every channel from an ordinary account.
    struct Permissions {
        QString inputs;
        QString outputs;
        bool readable = true; // false: a file could not be read and every channel is withheld
        QString unreadableFile;
    };
    Permissions ReadPermissions() const;
    // The same for another account (the one remote clients switch as).
    Permissions ReadPermissionsOf(const QString& account) const;

    // ---- the matrix ----
    // The size chosen at login ("8*8" … "144*144"). The protected outputs,
    // the labels, the routing of the run and the alarm are read for the first
    // type set, in the working folder of that moment.
    void SetMatrixType(const QString& type);
    const QString& MatrixType() const { return m_strMatrixType; }
    int MatrixSize() const { return m_nMatrixSize; }
    int CardsPerPage() const { return m_nCardsPerPage; }
    // Channel keys per side of the keyboard window for this size.
    int ChannelCount() const;
    // The matrix the link settings name, with this size.
    QString MatrixKey() const;

    // ---- the link ----
    CLinkTransport& Link() { return *m_pLink; }
    // What every page that sends holds: the commands are noted with the
    // signed-in account, so that the routing the matrix then reports is put
    // down to this console.
    ILinkOps& Wire();
    bool IsLinkOpen() const;
    void OpenLink();
    // The link as it last reported (or as read by ReadLinkState()).
    const LinkState& State() const { return m_linkState; }
    // Takes the link's state as it is now, ahead of reports still on their
    // way (a window being prepared shows it at once); not a change to log.
    void ReadLinkState();
    // Ends the link threads; received data is dropped from then on. Paced
    // commands still waiting go out first (at most `limitMs`, pumping events
    // with `pump`), then the link's last bytes, and the routing is saved.
    void Shutdown(int limitMs = 10000);
    // The commands go over `link` instead of the session's own transport
    // (a test's recording link); nothing is received then.
    void UseLink(ILinkOps& link) { m_pTestLink = &link; }

    // A block from the matrix (the link's, through the hand-over, or a
    // test's): the reply parser reads it, the routing learns from its lines.
    void OnLinkData(std::string block);
    CReplyParser& Parser() { return *m_pParser; }
    const CReplyParser& Parser() const { return *m_pParser; }

    // ---- what the console knows ----
    CRoutingState* Routing() { return m_pRouting.get(); }
    CChannelLabels* Labels() { return m_pLabels.get(); }
    // Made with the first matrix type, as the labels and the routing are.
    CProtectedOutputs& Protected() { return *m_pProtected; }
    CProtectedAlarm* Alarm() { return m_pAlarm.get(); }
    // The label of a channel; empty when it has none or before a matrix type.
    QString Label(bool input, int channel) const;
    // True when this console saw scene n stored in the matrix.
    bool SceneStored(int scene) const;

    // ---- switching ----
    // Routes `input` to `outputs` (any order) for `origin` (the account or a
    // remote peer, put to the matrix's report). Range, the account's
    // permissions, protected outputs and the link are checked once; anything
    // wrong refuses the whole TAKE and nothing is sent. The commands are the
    // keyboard window's forms, paced.
    TakeResult Take(int input, std::vector<int> outputs, const QString& origin);
    // (input, output) pairs, one per output, checked as a whole as Take()
    // checks, but with the permissions of `account` (a remote client's,
    // whoever is signed in here). One input goes out as Take() sends it,
    // several as paced pairs.
    TakeResult TakeRoutes(const std::vector<std::pair<int, int>>& routes, const QString& account,
                          const QString& origin);
    // `input` to every output; with protected outputs inside the matrix the
    // others go out in the paced multi-output form and the protected keep
    // their input. Refused whole when every output is protected.
    TakeResult TakeAll(int input, const QString& origin);
    // Every input to the output of its number, around protected outputs as above.
    TakeResult OneToOne(const QString& origin);
    // A scene, undo or any other command of the keypad, as typed, noted for `origin`.
    bool SendCommand(const QString& text, const QString& origin);
    // True while paced commands are still waiting for their turn.
    bool IsSending() const;

    // ---- the activity log ----
    // The log of the run (owned by the program); null logs nothing.
    void SetActivityLog(CActivityLog* log) { m_pActivityLog = log; }
    CActivityLog* ActivityLog() const { return m_pActivityLog; }
    void LogEvent(const QString& text);
    // A received line: the routing learns from it (a status line comes read
    // already), and it is logged, put down to whoever caused what it reports.
    void OnLineReceived(const std::string& line, const std::optional<protocol::StatusLine>& status);
    // The link page saved (or failed to save) its settings.
    void OnLinkSettingsSaved(bool ok, const QString& summary);

signals:
    // A block received, before the parser reads it (the lamps' last answer).
    void blockReceived();
    // The link's state changed (logged already).
    void linkStateChanged(const LinkState& state);
    // A failure the link reports, for the operator (any window shows it).
    void noticeRaised(const QString& text, const QString& caption);
    // Every block this console queued for the wire, whichever page sent it.
    void bytesSent(const QByteArray& bytes);
    // A TAKE (or ALL, 1:1 with `input` 0) accepted and queued for the wire.
    void takeSent(int input, const QList<int>& outputs, const QString& origin);
    // The file of the routing could not be written (said once a run; logged).
    void routingNotSaved(const QString& fileName);

private:
    class NotingWire;
    ILinkOps& Out();
    void Note(const QString& command, const QString& origin);
    TakeResult Refuse(TakeResult::Refusal why, std::vector<int> channels, QString reason);
    // What refuses a switch of `inputs` to `outputs` (both ascending, unique), or None.
    TakeResult Check(const std::vector<int>& inputs, const std::vector<int>& outputs,
                     const Permissions& permissions);
    TakeResult SendAround(std::vector<std::pair<int, int>> pairs, int input, const QString& origin);
    // ALL (`input`) or 1:1 (`input` 0): `command` when no output is protected, else around them.
    TakeResult SendEveryOutput(int input, const QString& command, const QString& origin);
    void LogLinkState(const LinkState& state);
    void PrepareMatrix();

    QString m_strIni;
    QString m_strUserName;
    QString m_strMatrixType;
    int m_nMatrixSize = 0;
    int m_nCardsPerPage = 0;
    LinkState m_linkState;
    LinkState m_loggedLinkState{LinkStatus::Down, QStringLiteral("-")};
    std::unique_ptr<CLinkTransport> m_pLink;
    std::unique_ptr<NotingWire> m_pWire;
    ILinkOps* m_pTestLink = nullptr;
    std::unique_ptr<CPacedSender> m_pSender;
    std::unique_ptr<CReplyParser> m_pParser;
    std::unique_ptr<CProtectedOutputs> m_pProtected;
    std::unique_ptr<CChannelLabels> m_pLabels;
    std::unique_ptr<CRoutingState> m_pRouting;
    std::unique_ptr<CProtectedAlarm> m_pAlarm;
    CActivityLog* m_pActivityLog = nullptr; // not owned
};
