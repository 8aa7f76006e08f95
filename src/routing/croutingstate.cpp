/*
 * Feeds matrix status lines into the routing model, tells listeners which outputs changed and
 * keeps the result on disk. Construction restores the saved routes and scenes; after that OnLine
 * marks what changed and starts a single-shot timer, whose timeout calls Save. Save writes what is
 * marked and unmarks it only once the file is written.
 */
#include "croutingstate.h"

#include <QDateTime>

#include "cinibatch.h"
#include "routingstate.h"

namespace state = routing::state;

CRoutingState::CRoutingState(int matrixSize, QObject* parent)
    : QObject(parent), clock([] { return QDateTime::currentMSecsSinceEpoch(); }), m_model(matrixSize) {
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(kSaveDelayMs);
    connect(&m_saveTimer, &QTimer::timeout, this, [this] { Save(); });
    Load();
}

CRoutingState::~CRoutingState() { Save(); }

void CRoutingState::Load() {
    const CIniBatch file{QString(state::kFile)};
    // Entries that do not decode are skipped, leaving that output as the model built it. Restoring
    // marks nothing dirty, so a run without changes writes no file.
    for (int out = 1; out <= m_model.Size(); ++out)
        if (const auto kept = state::DecodeOutput(file.ReadString(state::kRoutesSection, state::OutputKey(out))))
            m_model.RestoreOutput(out, *kept);
    for (int scene = 1; scene <= protocol::kMaxScene; ++scene)
        if (const auto kept = state::DecodeScene(file.ReadString(state::kScenesSection, state::SceneKey(scene))))
            m_model.RestoreScene(scene, *kept);
}

void CRoutingState::OnLine(std::string_view line) {
    const routing::RoutingModel::Change change = m_model.ApplyLine(line, clock());
    if (!change.Any())
        return;
    m_bScenesDirty |= change.scenes;
    const QList<int> outputs(change.outputs.begin(), change.outputs.end());
    m_dirtyOutputs += outputs;
    // A running timer is not restarted, or a steady stream of changes would keep putting the save
    // off: changes at 0 and 1500 ms are both written at 2000.
    if (!m_saveTimer.isActive())
        m_saveTimer.start();
    if (!outputs.isEmpty())
        emit outputsChanged(outputs);
}

void CRoutingState::NoteSent(const QString& command, const QString& user) {
    m_model.NoteSent(command.toStdString(), user, clock());
}

bool CRoutingState::Save() {
    m_saveTimer.stop();
    if (m_dirtyOutputs.isEmpty() && !m_bScenesDirty)
        return true;
    CIniBatch file{QString(state::kFile)};
    // An output that changed twice is listed twice; both writes store its current state under the
    // same key.
    for (int out : std::as_const(m_dirtyOutputs))
        file.WriteString(state::kRoutesSection, state::OutputKey(out), state::EncodeOutput(m_model.Output(out)));
    if (m_bScenesDirty)
        for (int scene = 1; scene <= protocol::kMaxScene; ++scene) {
            const auto& routing = m_model.Scene(scene);
            // A null value removes the key of a cleared scene.
            file.WriteString(state::kScenesSection, state::SceneKey(scene),
                             routing ? state::EncodeScene(*routing) : QString());
        }
    if (!file.Save()) {
        // Kept dirty: the next change tries again.
        qWarning("routing: %s could not be written", qPrintable(QString(state::kFile)));
        return false;
    }
    m_dirtyOutputs.clear();
    m_bScenesDirty = false;
    return true;
}
