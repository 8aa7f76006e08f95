#include "croutingstate.h"

#include <QDateTime>
#include <algorithm>
#include <chrono>
#include <utility>

#include "cinibatch.h"
#include "routingstate.h"
#include "settingsfiles.h"

namespace state = routing::state;

CRoutingState::CRoutingState(int matrixSize, QString matrixKey, QObject* parent)
    : QObject(parent), clock([] { return QDateTime::currentMSecsSinceEpoch(); }),
      m_strMatrixKey(std::move(matrixKey)), m_model(matrixSize) {
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(kSaveDelayMs);
    connect(&m_saveTimer, &QTimer::timeout, this, [this] { SaveInBackground(); });
    Load();
}

CRoutingState::~CRoutingState() { Save(); }

void CRoutingState::Load() {
    const CIniBatch file{QString(settingsfiles::kRoutingState)};
    for (int out = 1; out <= m_model.Size(); ++out)
        if (const auto kept = state::DecodeOutput(
                file.ReadString(state::RoutesSection(m_strMatrixKey), state::OutputKey(out))))
            m_model.RestoreOutput(out, *kept);
    for (int scene = 1; scene <= protocol::kMaxScene; ++scene)
        if (const auto kept = state::DecodeScene(
                file.ReadString(state::ScenesSection(m_strMatrixKey), state::SceneKey(scene))))
            m_model.RestoreScene(scene, *kept);
}

routing::RoutingModel::Change CRoutingState::OnLine(std::string_view line) {
    return Apply(routing::ParseReport(line));
}

routing::RoutingModel::Change CRoutingState::OnStatusLine(std::string_view line,
                                                          const protocol::StatusLine& status) {
    return Apply(routing::ParseReport(line, status));
}

routing::RoutingModel::Change CRoutingState::Apply(const routing::Report& report) {
    routing::RoutingModel::Change change = m_model.Apply(report, clock());
    if (change.reported)
        emit reported(report);
    if (!change.Any())
        return change;
    m_bScenesDirty |= change.scenes;
    const QList<int> outputs(change.outputs.begin(), change.outputs.end());
    m_dirtyOutputs += outputs;
    if (!m_saveTimer.isActive())
        m_saveTimer.start();
    if (!outputs.isEmpty())
        emit outputsChanged(outputs);
    return change;
}

void CRoutingState::SetMatrixKey(const QString& matrixKey) {
    if (matrixKey == m_strMatrixKey)
        return;
    Save();
    // What could not be saved belongs to the other matrix: never written under this one's name.
    m_dirtyOutputs.clear();
    m_bScenesDirty = false;
    m_strMatrixKey = matrixKey;
    m_model = routing::RoutingModel(m_model.Size());
    Load();
    QList<int> all;
    for (int out = 1; out <= m_model.Size(); ++out)
        all << out;
    if (!all.isEmpty())
        emit outputsChanged(all);
}

void CRoutingState::NoteSent(const QString& command, const QString& user) {
    m_model.NoteSent(command.toStdString(), user, clock());
}

std::vector<CRoutingState::Entry> CRoutingState::TakeDirty() {
    std::vector<Entry> entries;
    std::sort(m_dirtyOutputs.begin(), m_dirtyOutputs.end());
    m_dirtyOutputs.erase(std::unique(m_dirtyOutputs.begin(), m_dirtyOutputs.end()), m_dirtyOutputs.end());
    for (int out : std::as_const(m_dirtyOutputs))
        entries.push_back({state::RoutesSection(m_strMatrixKey), state::OutputKey(out),
                           state::EncodeOutput(m_model.Output(out))});
    if (m_bScenesDirty)
        for (int scene = 1; scene <= protocol::kMaxScene; ++scene) {
            const auto& routing = m_model.Scene(scene);
            // A null value removes the key of a cleared scene.
            entries.push_back({state::ScenesSection(m_strMatrixKey), state::SceneKey(scene),
                               routing ? state::EncodeScene(*routing) : QString()});
        }
    m_writingOutputs = std::exchange(m_dirtyOutputs, {});
    m_bWritingScenes = std::exchange(m_bScenesDirty, false);
    return entries;
}

bool CRoutingState::Write(const std::vector<Entry>& entries) {
    CIniBatch file{QString(settingsfiles::kRoutingState)};
    for (const Entry& e : entries)
        file.WriteString(e.section, e.key, e.value);
    return file.Save();
}

void CRoutingState::Collect(bool wait) {
    if (!m_writing.valid())
        return;
    if (!wait && m_writing.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    // Collected while the program runs on: the window may say so.
    Written(m_writing.get(), !wait);
}

void CRoutingState::Written(bool ok, bool tellWindow) {
    if (!ok) {
        // Dirty again: the next change or save tries again.
        m_dirtyOutputs += m_writingOutputs;
        m_bScenesDirty |= m_bWritingScenes;
        // Said once a run: a disk that stays full would otherwise say it at
        // every interval.
        if (!m_bFailureSaid) {
            m_bFailureSaid = true;
            qWarning("routing: %s could not be written; the last known routing is kept in memory and "
                     "written again at the next change",
                     qPrintable(QString(settingsfiles::kRoutingState)));
            if (tellWindow)
                emit writeFailed(QString(settingsfiles::kRoutingState));
        }
    }
    m_writingOutputs.clear();
    m_bWritingScenes = false;
}

void CRoutingState::SaveInBackground() {
    Collect(false);
    if (m_writing.valid()) {
        // One write at a time; this one follows when that is done.
        m_saveTimer.start();
        return;
    }
    if (m_dirtyOutputs.isEmpty() && !m_bScenesDirty)
        return;
    // The outcome is collected on the window's thread as soon as it is
    // known, so that a failure is said when it happens: the write is done
    // when this is posted, and get() waits only for the task's return. (The
    // destructor waits for the write, so the object outlives the post.)
    m_writing = std::async(std::launch::async, [this, entries = TakeDirty()] {
        const bool ok = Write(entries);
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_writing.valid())
                    Written(m_writing.get(), true);
            },
            Qt::QueuedConnection);
        return ok;
    });
}

bool CRoutingState::Save() {
    m_saveTimer.stop();
    Collect(true);
    if (m_dirtyOutputs.isEmpty() && !m_bScenesDirty)
        return true;
    const bool ok = Write(TakeDirty());
    Written(ok, false);
    return ok;
}
