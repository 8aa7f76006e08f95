/*
 * Builds the remote-control form in code and ties it to the ini file and the running server. Fill
 * goes from file to widgets; Save goes from widgets through the settings check to the file, then
 * restarts the server, which reads the same file, and fills the form again. Server signals keep
 * the state line and the client list current between saves, the list through a short timer.
 */
#include "remotepage.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "commontexts.h"
#include "remotemessages.h"
#include "remoteserver.h"
#include "remotesettings.h"
#include "uiservices.h"

namespace {

constexpr int kClientsRefreshMs = 250;

// Gives -1 for text that is no decimal int: empty, "12a" or a number too large. " 9990 " gives
// 9990. The settings check then judges the number, so no separate message is needed for unreadable
// text.
int Whole(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : -1;
}

} // namespace

CRemotePage::CRemotePage(QWidget* container, CRemoteServer& server, QString iniFile, bool editable)
    : m_server(server), m_strIni(std::move(iniFile)) {
    m_pSection = new QWidget(container);
    m_pSection->setObjectName(QStringLiteral("remote_section"));
    auto* col = new QVBoxLayout(m_pSection);
    col->setContentsMargins(0, 8, 0, 0);
    col->setSpacing(6);
    auto* title = new QLabel(remotemsg::kTitle, m_pSection);
    title->setProperty("role", QStringLiteral("formlabel"));
    col->addWidget(title);
    m_pEnabled = new QCheckBox(remotemsg::kEnabled, m_pSection);
    m_pEnabled->setObjectName(QStringLiteral("remote_enabled"));
    col->addWidget(m_pEnabled);
    auto* form = new QFormLayout();
    form->setHorizontalSpacing(10);
    form->setVerticalSpacing(4);
    // Rows appear in the order of the calls. The hint is only a placeholder seen while the field
    // is empty; Save reads it as empty text, not as the hinted value.
    const auto line = [&](const char* name, const QString& label, const QString& hint) {
        auto* edit = new QLineEdit(m_pSection);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setPlaceholderText(hint);
        form->addRow(label, edit);
        return edit;
    };
    m_pBind = line("remote_bind", remotemsg::kBind, QStringLiteral("127.0.0.1"));
    m_pPort = line("remote_port", remotemsg::kPort, QStringLiteral("9990"));
    m_pMaxClients = line("remote_max_clients", remotemsg::kMaxClients, QStringLiteral("8"));
    m_pAccount = line("remote_account", remotemsg::kAccount, remotemsg::kAccountHint);
    m_pAllowFrom = line("remote_allow_from", remotemsg::kAllowFrom, remotemsg::kAllowFromHint);
    col->addLayout(form);
    m_pWarning = new QLabel(remotemsg::kOpenWarning, m_pSection);
    m_pWarning->setObjectName(QStringLiteral("remote_warning"));
    m_pWarning->setWordWrap(true);
    m_pWarning->setStyleSheet(QStringLiteral("color: #E0A030;"));
    col->addWidget(m_pWarning);
    m_pState = new QLabel(m_pSection);
    m_pState->setObjectName(QStringLiteral("remote_state"));
    m_pState->setWordWrap(true);
    // The state and the save share a row: the link page has no room to spare
    // at 1366×768 below the link settings.
    m_pSave = new QPushButton(remotemsg::kSave, m_pSection);
    auto* stateRow = new QHBoxLayout();
    stateRow->addWidget(m_pState, 1);
    stateRow->addWidget(m_pSave);
    col->addLayout(stateRow);
    m_pClients = new QTreeWidget(m_pSection);
    m_pClients->setObjectName(QStringLiteral("remote_clients"));
    m_pClients->setRootIsDecorated(false);
    m_pClients->setHeaderLabels(
        {remotemsg::kClientAddress, remotemsg::kClientSince, remotemsg::kClientRequests});
    m_pClients->setFixedHeight(60);
    m_pClients->header()->setStretchLastSection(true);
    col->addWidget(m_pClients);
    m_pSave->setObjectName(QStringLiteral("save_remote"));
    m_pSave->setProperty("role", QStringLiteral("primary"));
    // Only a box layout can take the section at its end; with another layout, or none, it stays a
    // plain child of the container and is not arranged by it.
    if (auto* box = qobject_cast<QBoxLayout*>(container->layout()))
        box->addWidget(m_pSection);

    // Without the right to edit, the fields and the save key are shown but disabled; the state and
    // the client list still update.
    for (QWidget* edit : std::initializer_list<QWidget*>{m_pEnabled, m_pBind, m_pPort, m_pMaxClients,
                                                         m_pAccount, m_pAllowFrom, m_pSave})
        edit->setEnabled(editable);
    connect(m_pSave, &QPushButton::clicked, this, [this] { Save(); });
    connect(m_pBind, &QLineEdit::textChanged, this, [this](const QString& bind) {
        m_pWarning->setVisible(!QHostAddress(bind.trimmed()).isLoopback());
    });
    connect(&m_server, &CRemoteServer::stateChanged, this, &CRemotePage::ShowState);
    m_clientsTimer.setSingleShot(true);
    m_clientsTimer.setInterval(kClientsRefreshMs);
    connect(&m_clientsTimer, &QTimer::timeout, this, &CRemotePage::ShowClients);
    // A running timer is not restarted: a hundred requests within 250 ms lead to one rebuild, and
    // a steady stream of them cannot put the rebuild off for good.
    connect(&m_server, &CRemoteServer::clientsChanged, this, [this] {
        if (!m_clientsTimer.isActive())
            m_clientsTimer.start();
    });
    // Comes last, since it needs the widgets to exist.
    Fill();
}

CRemotePage::~CRemotePage() = default;

// Reads the file again, so entries not yet saved are replaced by the stored values.
void CRemotePage::Fill() {
    const RemoteSettings settings = RemoteSettings::Read(m_strIni);
    m_pEnabled->setChecked(settings.enabled);
    m_pBind->setText(settings.bind);
    // A negative number marks a value that could not be read; the field is left empty for it
    // instead of showing -1.
    m_pPort->setText(settings.port >= 0 ? QString::number(settings.port) : QString());
    m_pMaxClients->setText(settings.maxClients >= 0 ? QString::number(settings.maxClients) : QString());
    m_pAccount->setText(settings.account);
    m_pAllowFrom->setText(settings.allowFrom);
    // Set here as well because textChanged is not emitted when the text stays the same, as when an
    // empty field is given an empty address.
    m_pWarning->setVisible(!settings.IsLoopback());
    ShowState();
    ShowClients();
}

// Check, write, restart and refill run in this order; a failure in the first two returns early and
// leaves the user's entries in the fields.
bool CRemotePage::Save() {
    RemoteSettings settings;
    settings.enabled = m_pEnabled->isChecked();
    settings.bind = m_pBind->text().trimmed();
    settings.port = Whole(m_pPort->text());
    settings.maxClients = Whole(m_pMaxClients->text());
    settings.account = m_pAccount->text().trimmed();
    settings.allowFrom = m_pAllowFrom->text().trimmed();
    QString refusal;
    // The check reports one fault at a time, so a form with two bad values is refused twice, with
    // a different message after the first is corrected.
    switch (settings.Check(m_strIni)) {
    case RemoteSettings::Fault::None:
        break;
    case RemoteSettings::Fault::Bind:
        refusal = remotemsg::kBadBind;
        break;
    case RemoteSettings::Fault::Port:
        refusal = remotemsg::kBadPort;
        break;
    case RemoteSettings::Fault::MaxClients:
        refusal = remotemsg::kBadMaxClients.arg(RemoteSettings::kMostClients);
        break;
    case RemoteSettings::Fault::Account:
        refusal = remotemsg::kBadAccount;
        break;
    case RemoteSettings::Fault::AllowFrom:
        refusal = remotemsg::kBadAllowFrom;
        break;
    }
    // An empty refusal means no fault. This comes before the write, so a refused form leaves the
    // file as it was.
    if (!refusal.isEmpty()) {
        CUiServices::Instance().MessageBox(m_pSection, refusal, remotemsg::kTitle);
        return false;
    }
    // When the write fails the server is not restarted, and a running one keeps its settings and
    // its clients.
    if (!settings.Write(m_strIni)) {
        CUiServices::Instance().MessageBox(m_pSection, commontexts::kSaveFailed, remotemsg::kTitle);
        return false;
    }
    // Needs the file written first, because Start reads its settings from there. It stops a
    // running server, which disconnects its clients. Whether the new one listens is told by the
    // state line, not by the message below.
    m_server.Start();
    Fill();
    CUiServices::Instance().MessageBox(m_pSection, commontexts::kSaved, remotemsg::kTitle);
    return true;
}

// Called on each state change and by Fill, as the signal is not emitted for the state the server
// already has when the page opens.
void CRemotePage::ShowState() {
    m_pState->setText(remotemsg::kState.arg(m_server.StateText()));
}

// Rebuilds the whole list; clear() deletes the old items, so a selection does not survive, and the
// tree owns the new ones.
void CRemotePage::ShowClients() {
    m_pClients->clear();
    for (const CRemoteServer::ClientInfo& client : m_server.Clients())
        m_pClients->addTopLevelItem(
            new QTreeWidgetItem({client.address, client.since.toString(QStringLiteral("HH:mm:ss")),
                                 QString::number(client.requests)}));
}
