#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <future>
#include <string_view>

#include "routingmodel.h"
#include "statusline.h"

// The routing of this run: the model fed by the matrix's status lines, kept in
// its own file beside the INI files so that the next run starts from the last
// known routing. One per run, owned by the main window.
class CRoutingState : public QObject {
    Q_OBJECT
public:
    // Saves wait this long after a change so that a busy matrix costs one
    // write per interval, not one per line.
    static constexpr int kSaveDelayMs = 2000;

    // `matrixKey` names the matrix whose routing this is (routing::state::MatrixKey):
    // another matrix's routing is never shown as this one's.
    explicit CRoutingState(int matrixSize, QString matrixKey = {}, QObject* parent = nullptr);
    ~CRoutingState() override;

    const routing::RoutingModel& Model() const { return m_model; }
    int Size() const { return m_model.Size(); }

    // One complete line received from the matrix; what it changed and who caused it.
    routing::RoutingModel::Change OnLine(std::string_view line);
    // The same for a routing status line the reply parser read already.
    routing::RoutingModel::Change OnStatusLine(std::string_view line, const protocol::StatusLine& status);
    // The link now reaches the matrix named `matrixKey`: what is known of the
    // last one is saved, and this one's last known routing is shown.
    void SetMatrixKey(const QString& matrixKey);
    const QString& MatrixKey() const { return m_strMatrixKey; }
    // This console sent `command` on behalf of `user`.
    void NoteSent(const QString& command, const QString& user);

    // Writes what changed now, after any write still running; false when the
    // file could not be written.
    bool Save();
    // Tests replace the clock (milliseconds since the epoch).
    std::function<std::int64_t()> clock;

signals:
    // Outputs whose routing, time or cause changed, ascending.
    void outputsChanged(const QList<int>& outputs);
    // Every routing or scene report the matrix sent, whether it changed anything or not.
    void reported(const routing::Report& report);
    // The file `fileName` could not be written; emitted once a run, by the
    // saves made while the program runs (not by the last one at its end).
    void writeFailed(const QString& fileName);

private:
    void Load();
    routing::RoutingModel::Change Apply(const routing::Report& report);
    // The keys and values of one write, taken on the window's thread.
    struct Entry {
        QString section;
        QString key;
        QString value; // null removes the key
    };
    std::vector<Entry> TakeDirty();
    static bool Write(const std::vector<Entry>& entries);
    // The timer's save: the file is written on a thread of its own, since a
    // write ends with fsync, which on a busy disk took tens of milliseconds
    // of the window's thread every interval under a flood of reports.
    void SaveInBackground();
    // Collects a finished (or, with `wait`, a running) background write; a
    // failed one leaves its outputs to the next write.
    void Collect(bool wait);
    // The end of a write of what TakeDirty took: a failed one is dirty again.
    void Written(bool ok, bool tellWindow);

    QString m_strMatrixKey;
    routing::RoutingModel m_model;
    QTimer m_saveTimer;
    QList<int> m_dirtyOutputs; // changed since the last save
    bool m_bScenesDirty = false;
    std::future<bool> m_writing;  // the background write, if any
    QList<int> m_writingOutputs;  // what it holds, dirty again if it fails
    bool m_bWritingScenes = false;
    bool m_bFailureSaid = false;
};
