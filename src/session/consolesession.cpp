/*
 * Runs one console's side of the matrix: who is signed in, which outputs may be switched, what is
 * sent and how it is logged. A take is checked first, then handed to the paced sender or straight
 * to the link, and its commands are noted with the routing just before they go out. Bytes coming
 * back pass through the parser, and the routing tells from its lines who caused a change.
 * SetMatrixType has to come before a take, because it creates the protected outputs, the labels
 * and the routing. Shutdown drains the sender and the link before the routing is saved.
 */
#include "consolesession.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "accountname.h"
#include "activitylog.h"
#include "channellabels.h"
#include "channelpaging.h"
#include "cinifile.h"
#include "croutingstate.h"
#include "keypadcommands.h"
#include "linkmessages.h"
#include "linktransport.h"
#include "matrixtypes.h"
#include "pacedsender.h"
#include "permitvalue.h"
#include "protectedalarm.h"
#include "protectedoutputs.h"
#include "replyparser.h"
#include "routingstate.h"
#include "switchcommand.h"
#include "takemessages.h"

// What the pages that send hold: every command is noted first (the matrix
// may answer before the send returns), so that the routing it then reports
// is put down to this console and its account.
class CConsoleSession::NotingWire : public ILinkOps {
public:
    explicit NotingWire(CConsoleSession& session) : m_session(session) {}
    bool IsLinkOpen() const override { return m_session.IsLinkOpen(); }
    void SendCommand(const QString& text) override {
        m_session.Note(text, m_session.m_strUserName);
        m_session.Out().SendCommand(text);
    }
    // Raw bytes carry no command text, so nothing is noted for them.
    void SendBytes(const uint8_t* data, size_t length) override { m_session.Out().SendBytes(data, length); }
    bool IsAllWritten() const override {
        return m_session.m_pTestLink ? m_session.m_pTestLink->IsAllWritten()
                                     : m_session.m_pLink->IsAllWritten();
    }

private:
    CConsoleSession& m_session;
};

namespace {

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

QString List(const std::vector<int>& channels) {
    return CProtectedOutputs::List(channels);
}

} // namespace

CConsoleSession::CConsoleSession(QString appDataIni, QObject* parent)
    : QObject(parent), m_strIni(std::move(appDataIni)) {
    m_pParser = std::make_unique<CReplyParser>();
    // Blocks from the link reach OnLinkData, the parser cuts them into lines, and each line comes
    // back to OnLineReceived.
    connect(m_pParser.get(), &CReplyParser::lineReceived, this, &CConsoleSession::OnLineReceived);
    // The link reports on this thread; its reader waits only until a block is taken.
    m_pLink = std::make_unique<CLinkTransport>(m_strIni);
    connect(m_pLink.get(), &CLinkTransport::blockReceived, this, &CConsoleSession::OnLinkData);
    connect(m_pLink.get(), &CLinkTransport::noticeRaised, this, &CConsoleSession::noticeRaised);
    connect(m_pLink.get(), &CLinkTransport::stateChanged, this, [this](const LinkState& state) {
        m_linkState = state;
        LogLinkState(state);
        emit linkStateChanged(state);
    });
    // The log gets what was queued for the link under the signed-in name, whatever origin the
    // command was noted with.
    connect(m_pLink.get(), &CLinkTransport::bytesQueued, this, [this](const QByteArray& sent) {
        if (m_pActivityLog)
            m_pActivityLog->AddWire(activity::Direction::Sent, m_strUserName,
                                    std::string_view(sent.constData(), size_t(sent.size())));
        emit bytesSent(sent);
    });
    m_linkState = m_pLink->State();
    m_pWire = std::make_unique<NotingWire>(*this);
    // One pacing for every window and client: the matrix needs its rest
    // whoever sent the group before.
    m_pSender = std::make_unique<CPacedSender>(
        this,
        [this](const QString& text, const QString& origin) {
            // The note comes first for the same reason as in NotingWire, but under the origin
            // handed to Send, which may differ from the signed-in user.
            Note(text, origin);
            Out().SendCommand(text);
        },
        [this] { return Out().IsAllWritten(); });
}

CConsoleSession::~CConsoleSession() {
    // The members the link's receivers use go before the link itself does.
    m_pLink->disconnect(this);
}

// ---- the account --------------------------------------------------------------

void CConsoleSession::SignIn(const QString& userName) {
    m_strUserName = userName;
}

bool CConsoleSession::IsAdmin() const {
    return accountname::IsAdministrator(m_strUserName);
}

CConsoleSession::Permissions CConsoleSession::ReadPermissions() const {
    return ReadPermissionsOf(m_strUserName);
}

// An administrator keeps the values as read, even when a file could not be read. For another
// account one unreadable file is enough to replace both values: with the input file good and the
// output file damaged, inputs and outputs both fall back to a new account's value and the output
// file is named. With both damaged, the input file is named.
CConsoleSession::Permissions CConsoleSession::ReadPermissionsOf(const QString& account) const {
    const permit::Reading in = permit::ReadValue(permit::kInFile, account);
    const permit::Reading out = permit::ReadValue(permit::kOutFile, account);
    Permissions permissions{in.strValue, out.strValue, true, {}};
    // Fail closed: a damaged file must not grant an ordinary user every channel.
    if (!accountname::IsAdministrator(account) && (!in.bReadable || !out.bReadable)) {
        permissions.inputs = permit::NewAccountValue();
        permissions.outputs = permit::NewAccountValue();
        permissions.readable = false;
        permissions.unreadableFile = in.bReadable ? QString(permit::kOutFile) : QString(permit::kInFile);
    }
    return permissions;
}

// ---- the matrix ---------------------------------------------------------------

void CConsoleSession::SetMatrixType(const QString& type) {
    // The size is set before PrepareMatrix, which sizes the labels and the routing from it. Those
    // are created once, so the first type chosen decides their size for the run.
    m_strMatrixType = type;
    m_nMatrixSize = matrix::MatrixSizeFromType(type);
    m_nCardsPerPage = matrix::CardsPerPageFromType(type);
    PrepareMatrix();
}

int CConsoleSession::ChannelCount() const {
    return paging::ChannelCount(m_nMatrixSize);
}

QString CConsoleSession::MatrixKey() const {
    // The settings are opened on each call, so that after a save the key is made from the new link
    // values.
    const CIniFile ini(m_strIni);
    using namespace settingsfiles;
    return routing::state::MatrixKey(
        ini.ReadString(kLinkSection, kLinkStyleKey), ini.ReadString(kLinkSection, kComPortKey),
        ini.ReadString(kLinkSection, kIpKey), ini.ReadString(kLinkSection, kPortKey), m_nMatrixSize);
}

// May be called again: what exists already is kept with its connections, since a second connect
// would log events twice. The protected outputs come before the routing because the alarm is built
// on both.
void CConsoleSession::PrepareMatrix() {
    // Read in the working folder of the run, once the matrix is chosen.
    if (!m_pProtected) {
        m_pProtected = std::make_unique<CProtectedOutputs>();
        connect(m_pProtected.get(), &CProtectedOutputs::changed, this, [this](int output, bool isProtected) {
            LogEvent((isProtected ? QStringLiteral("output %1 protected (LOCK)")
                                  : QStringLiteral("output %1 released (UNLOCK)"))
                         .arg(output));
        });
        connect(m_pProtected.get(), &CProtectedOutputs::setAside, this, [this](const QString& asideName) {
            LogEvent(
                QStringLiteral("%1 could not be read; moved to %2, every other output stays protected")
                    .arg(QFileInfo(m_pProtected->FileName()).fileName(), QFileInfo(asideName).fileName()));
        });
    }
    // One copy of the labels for every view, as many channels as the keyboard window has keys.
    if (!m_pLabels) {
        m_pLabels = std::make_unique<CChannelLabels>(ChannelCount());
        connect(m_pLabels.get(), &CChannelLabels::labelSaved, this,
                [this](labels::Side side, int channel, const QString& before, const QString& label) {
                    LogEvent(QStringLiteral("label saved: %1 %2 \"%3\" -> \"%4\"")
                                 .arg(labels::SideName(side))
                                 .arg(channel)
                                 .arg(before, label));
                });
        connect(m_pLabels.get(), &CChannelLabels::labelsImported, this,
                [this](const QString& source, int count) {
                    LogEvent(QStringLiteral("labels imported from %1: %2 changed").arg(source).arg(count));
                });
    }
    // One routing per run, of the window's size, from the last known routing kept on disk.
    if (m_pRouting)
        return;
    m_pRouting = std::make_unique<CRoutingState>(m_nMatrixSize, MatrixKey());
    m_pAlarm = std::make_unique<CProtectedAlarm>(*m_pRouting, *m_pProtected);
    // Logged under the matrix's name instead of through LogEvent, which would put the alarm down
    // to the signed-in user.
    connect(m_pAlarm.get(), &CProtectedAlarm::raised, this, [this](const CProtectedAlarm::Alarm& alarm) {
        if (m_pActivityLog)
            m_pActivityLog->Add(activity::Direction::Event, take::msg::kMatrixCause.Source(),
                                CProtectedAlarm::LogText(alarm));
    });
    connect(m_pAlarm.get(), &CProtectedAlarm::acknowledged, this, [this](int count) {
        LogEvent(QStringLiteral("protected output alarm acknowledged (%1)").arg(count));
    });
    connect(m_pRouting.get(), &CRoutingState::writeFailed, this, [this](const QString& fileName) {
        LogEvent(QStringLiteral("%1 could not be written").arg(QFileInfo(fileName).fileName()));
        emit routingNotSaved(fileName);
    });
}

QString CConsoleSession::Label(bool input, int channel) const {
    // Empty until PrepareMatrix has created the labels.
    return m_pLabels ? m_pLabels->Of(input ? labels::Side::Input : labels::Side::Output, channel) : QString();
}

bool CConsoleSession::SceneStored(int scene) const {
    // The range is tested before the model is asked for the scene, and without a routing no scene
    // counts as stored.
    return m_pRouting && scene >= 1 && scene <= protocol::kMaxScene &&
           m_pRouting->Model().Scene(scene).has_value();
}

// ---- the link -----------------------------------------------------------------

ILinkOps& CConsoleSession::Out() {
    // A test link, when set, takes the place of the real one for sending and for the open and
    // written checks. Opening, reading the state and the final shutdown call still go to the real
    // link.
    return m_pTestLink ? *m_pTestLink : static_cast<ILinkOps&>(*m_pLink);
}

ILinkOps& CConsoleSession::Wire() {
    return *m_pWire;
}

bool CConsoleSession::IsLinkOpen() const {
    return m_pTestLink ? m_pTestLink->IsLinkOpen() : m_pLink->IsLinkOpen();
}

void CConsoleSession::OpenLink() {
    m_pLink->OpenLink();
}

void CConsoleSession::ReadLinkState() {
    m_linkState = m_pLink->State();
}

void CConsoleSession::Note(const QString& command, const QString& origin) {
    // Commands sent before the routing exists leave no note.
    if (m_pRouting)
        m_pRouting->NoteSent(command, origin);
}

void CConsoleSession::Shutdown(int limitMs) {
    // Whatever ended the run, a switch already decided reaches the matrix
    // whole: the groups still waiting go out, then the link's last bytes. A
    // link that is down takes nothing more, so there is nothing to wait for.
    const auto finished = [&] { return !IsLinkOpen() || (m_pSender->IsIdle() && Out().IsAllWritten()); };
    if (!finished()) {
        // A nested loop keeps timers and signals running while the queue drains. User input stays
        // out of it, so a click cannot start another take meanwhile.
        QEventLoop loop;
        QTimer check;
        connect(&check, &QTimer::timeout, &loop, [&] {
            if (finished())
                loop.quit();
        });
        // Polled every 5 ms; the single shot ends the wait after limitMs even if groups are still
        // queued.
        check.start(5);
        QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // The link is given 2000 ms of its own on top of limitMs. Events are still processed
    // meanwhile, and a line arriving then can change the routing, so saving comes last.
    m_pLink->Shutdown([] { QCoreApplication::processEvents(); }, std::chrono::milliseconds(2000));
    // The last changes reach the file here, whichever way the program ends.
    if (m_pRouting)
        m_pRouting->Save();
}

void CConsoleSession::LogLinkState(const LinkState& state) {
    // Compared with the last logged state, not m_linkState, which the caller has already set to
    // the new one. A state repeated unchanged is logged once.
    if (state == m_loggedLinkState)
        return;
    m_loggedLinkState = state;
    LogEvent(LinkEventText(state));
}

void CConsoleSession::OnLinkSettingsSaved(bool ok, const QString& summary) {
    LogEvent((ok ? QStringLiteral("link settings saved: %1") : QStringLiteral("link settings not saved: %1"))
                 .arg(summary));
    // Another matrix may be behind the new settings: its own last known routing.
    if (ok && m_pRouting)
        m_pRouting->SetMatrixKey(MatrixKey());
}

// ---- switching ----------------------------------------------------------------

TakeResult CConsoleSession::Refuse(TakeResult::Refusal why, std::vector<int> channels, QString reason) {
    return TakeResult{why, std::move(channels), std::move(reason)};
}

// Expects both lists in ascending order, since the limits are tested on the first and last entry
// alone. The first failing test decides the answer: form, range, permission, protection, then the
// link. Nothing is noted or sent here; an empty result means that the caller may go on to send.
TakeResult CConsoleSession::Check(const std::vector<int>& inputs, const std::vector<int>& outputs,
                                  const Permissions& permissions) {
    using R = TakeResult::Refusal;
    if (inputs.empty() || inputs.front() < 1)
        return Refuse(R::NoInput, {}, take::msg::kNoInput);
    if (outputs.empty())
        return Refuse(R::NoOutput, {}, {});
    // A size of 0 switches the upper limits off; channels below 1 are refused regardless.
    const int size = m_nMatrixSize;
    if (size > 0 && inputs.back() > size)
        return Refuse(R::InputOutOfRange, {inputs.back()},
                      take::msg::kInputOutOfRange.arg(inputs.back()).arg(size));
    // With size 16, outputs 0, 3 and 20 are refused naming 0; 3 and 20 alone would name 20.
    if (outputs.front() < 1 || (size > 0 && outputs.back() > size)) {
        const int bad = outputs.front() < 1 ? outputs.front() : outputs.back();
        return Refuse(R::OutputOutOfRange, {bad}, take::msg::kOutputOutOfRange.arg(bad).arg(size));
    }
    for (int input : inputs)
        if (!permit::Allows(permissions.inputs, input))
            return Refuse(R::InputWithheld, {input}, take::msg::kInputWithheld.arg(input));
    // Outputs are gathered so that the refusal names them all, whereas the first withheld input
    // ends the check.
    std::vector<int> withheld;
    for (int out : outputs)
        if (!permit::Allows(permissions.outputs, out))
            withheld.push_back(out);
    if (!withheld.empty())
        return Refuse(R::OutputsWithheld, withheld, take::msg::kOutputsWithheld.arg(List(withheld)));
    if (std::vector<int> held = m_pProtected->Among(outputs); !held.empty()) {
        // Built before held is moved into the result; made inside the call, it could find the list
        // already emptied.
        QString reason = take::msg::OutputsProtected(List(held), held.size());
        return Refuse(R::OutputsProtected, std::move(held), std::move(reason));
    }
    // Nothing would reach the matrix.
    if (!IsLinkOpen())
        return Refuse(R::LinkDown, {}, linkmsg::kNetSendFailed);
    return {};
}

TakeResult CConsoleSession::Take(int input, std::vector<int> outputs, const QString& origin) {
    // Check needs ascending order, and a repeated output should be sent once: 7, 3, 7 becomes 3,
    // 7.
    std::sort(outputs.begin(), outputs.end());
    outputs.erase(std::unique(outputs.begin(), outputs.end()), outputs.end());
    // The rights are those of the signed-in account, whatever the origin says.
    TakeResult checked = Check({input}, outputs, ReadPermissions());
    if (!checked.Sent())
        return checked;
    m_pSender->Send(keypad::BuildSwitchCommands(input, outputs), origin);
    // Told when the commands are handed over; paced groups may still be waiting then.
    emit takeSent(input, QList<int>(outputs.begin(), outputs.end()), origin);
    return {};
}

TakeResult CConsoleSession::TakeRoutes(const std::vector<std::pair<int, int>>& routes, const QString& account,
                                       const QString& origin) {
    // The routes stand or fall together: one that fails the check refuses the whole set. The
    // rights are those of the account given, not of whoever is signed in.
    std::vector<int> inputs;
    std::vector<int> outputs;
    for (const auto& [input, output] : routes) {
        inputs.push_back(input);
        outputs.push_back(output);
    }
    // The number of distinct inputs decides the form: input 3 to output 5 and input 3 to output 2
    // leave one input, so they go out as input 3 to outputs 2 and 5.
    std::sort(inputs.begin(), inputs.end());
    inputs.erase(std::unique(inputs.begin(), inputs.end()), inputs.end());
    std::sort(outputs.begin(), outputs.end());
    TakeResult checked = Check(inputs, outputs, ReadPermissionsOf(account));
    if (!checked.Sent())
        return checked;
    if (inputs.size() == 1) {
        m_pSender->Send(keypad::BuildSwitchCommands(inputs.front(), outputs), origin);
        emit takeSent(inputs.front(), QList<int>(outputs.begin(), outputs.end()), origin);
        return {};
    }
    std::vector<std::pair<int, int>> pairs = routes;
    std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    m_pSender->Send(keypad::BuildPairCommands(pairs), origin);
    // One announcement per input: input 3 to output 1, 5 to 2 and 3 to 4 give input 3 with outputs
    // 1 and 4, then input 5 with output 2.
    for (int input : inputs) {
        QList<int> theirs;
        for (const auto& [in, out] : pairs)
            if (in == input)
                theirs.push_back(out);
        emit takeSent(input, theirs, origin);
    }
    return {};
}

TakeResult CConsoleSession::SendAround(std::vector<std::pair<int, int>> pairs, int input,
                                       const QString& origin) {
    using R = TakeResult::Refusal;
    // SendEveryOutput passes an empty list when every output is protected.
    if (pairs.empty())
        return Refuse(R::OutputsProtected, {}, {});
    if (!IsLinkOpen())
        return Refuse(R::LinkDown, {}, linkmsg::kNetSendFailed);
    std::vector<int> outputs;
    for (const auto& pair : pairs)
        outputs.push_back(pair.second);
    // Input 0 stands for routes that differ in their input, as OneToOne asks for; takeSent then
    // carries the 0 too.
    if (input > 0)
        m_pSender->Send(keypad::BuildSwitchCommands(input, outputs), origin);
    else
        m_pSender->Send(keypad::BuildPairCommands(pairs), origin);
    emit takeSent(input, QList<int>(outputs.begin(), outputs.end()), origin);
    return {};
}

TakeResult CConsoleSession::TakeAll(int input, const QString& origin) {
    using R = TakeResult::Refusal;
    const int size = m_nMatrixSize;
    if (input < 1)
        return Refuse(R::NoInput, {}, take::msg::kNoInput);
    if (size > 0 && input > size)
        return Refuse(R::InputOutOfRange, {input}, take::msg::kInputOutOfRange.arg(input).arg(size));
    return SendEveryOutput(
        input, protocol::FormatCommand(protocol::kSwitchFunctions[1].format, {QString::number(input)}),
        origin);
}

TakeResult CConsoleSession::OneToOne(const QString& origin) {
    // 0 means no common input: output k then takes input k.
    return SendEveryOutput(0, QString::fromLatin1(protocol::kSwitchFunctions[2].format), origin);
}

TakeResult CConsoleSession::SendEveryOutput(int input, const QString& command, const QString& origin) {
    std::vector<std::pair<int, int>> pairs;
    std::vector<int> outputs;
    bool spared = false;
    // With size 4, input 2 and output 3 protected, input 2 is paired with outputs 1, 2 and 4; with
    // input 0, outputs 1, 2 and 4 are paired with their own numbers. A size of 0 yields no pairs
    // and spares nothing, so over an open link the matrix's own command goes out and takeSent
    // carries an empty list.
    for (int out = 1; out <= m_nMatrixSize; ++out) {
        if (m_pProtected->IsProtected(out)) {
            spared = true;
            continue;
        }
        pairs.emplace_back(input ? input : out, out);
        outputs.push_back(out);
    }
    // The matrix's own command switches every output, protected ones too:
    // with any protected, the others go out in the paced multi-output form.
    if (spared)
        return SendAround(std::move(pairs), input, origin);
    if (!IsLinkOpen())
        return Refuse(TakeResult::Refusal::LinkDown, {}, linkmsg::kNetSendFailed);
    // This one command goes straight to the link, past the paced sender, so it has to be noted
    // here.
    Note(command, origin);
    Out().SendCommand(command);
    emit takeSent(input, QList<int>(outputs.begin(), outputs.end()), origin);
    return {};
}

bool CConsoleSession::SendCommand(const QString& text, const QString& origin) {
    // Tested before noting, so that a command that was not sent leaves no note behind.
    if (!IsLinkOpen())
        return false;
    Note(text, origin);
    Out().SendCommand(text);
    return true;
}

bool CConsoleSession::IsSending() const {
    return !m_pSender->IsIdle();
}

// ---- the activity log ---------------------------------------------------------

void CConsoleSession::LogEvent(const QString& text) {
    if (m_pActivityLog)
        m_pActivityLog->Add(activity::Direction::Event, m_strUserName, text);
}

void CConsoleSession::OnLinkData(std::string block) {
    // Announced before parsing, so directly connected receivers hear of the block ahead of its
    // lines.
    emit blockReceived();
    m_pParser->OnLinkData(std::move(block));
}

void CConsoleSession::OnLineReceived(const std::string& line,
                                     const std::optional<protocol::StatusLine>& status) {
    // The routing learns from the line first: a report this console did not
    // cause is logged as the matrix's, not as the signed-in user's.
    QString who = m_strUserName;
    // Without a routing the line stays under the signed-in user. With one, a reported change that
    // has no sender goes to the matrix, and a change with a sender goes to that sender.
    if (m_pRouting) {
        const routing::RoutingModel::Change change =
            status ? m_pRouting->OnStatusLine(line, *status) : m_pRouting->OnLine(line);
        if (change.reported && !change.sender)
            who = take::msg::kMatrixCause.Source();
        else if (change.sender)
            who = *change.sender;
    }
    // Logged last, because the name depends on what the routing made of the line.
    if (m_pActivityLog)
        m_pActivityLog->AddWire(activity::Direction::Received, who, line);
}
