#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <string_view>

#include "routingmodel.h"

// The routing of this run: the model fed by the matrix's status lines, kept in
// its own file beside the INI files so that the next run starts from the last
// known routing. One per run, owned by the main window.
class CRoutingState : public QObject {
    Q_OBJECT
public:
    // Saves wait this long after a change so that a busy matrix costs one
    // write per interval, not one per line.
    static constexpr int kSaveDelayMs = 2000;

    CRoutingState(int matrixSize, QObject* parent = nullptr);
    ~CRoutingState() override;

    const routing::RoutingModel& Model() const { return m_model; }
    int Size() const { return m_model.Size(); }

    // One complete line received from the matrix.
    void OnLine(std::string_view line);
    // This console sent `command` on behalf of `user`.
    void NoteSent(const QString& command, const QString& user);

    // Writes what changed now; false when the file could not be written.
    bool Save();
    // Tests replace the clock (milliseconds since the epoch).
    std::function<std::int64_t()> clock;

signals:
    // Outputs whose routing, time or cause changed, ascending.
    void outputsChanged(const QList<int>& outputs);

private:
    void Load();

    routing::RoutingModel m_model;
    QTimer m_saveTimer;
    QList<int> m_dirtyOutputs; // changed since the last save
    bool m_bScenesDirty = false;
};
