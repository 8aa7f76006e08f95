#pragma once

#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "activityline.h"

// The activity log of a run: who sent what, what came back, log-ins, link
// changes, settings and account changes. One object, owned by the program and
// handed to whoever logs. Entries are handed over by value to a writer thread
// through a bounded queue; a slow or full disk costs the callers nothing, and
// what does not fit in the queue is counted and noted in the file later.
// A file that cannot be written is reported once on the log channel; logging
// goes on quietly (and is retried) without disturbing anything else. Lines
// reach the file whole or not at all (a full disk never leaves half a line),
// and the entries lost meanwhile are counted and noted once it takes lines
// again. A symbolic link in the log's place is replaced, never appended through.
class CActivityLog {
public:
    // Entries waiting for the disk, by count and by the bytes they hold; more
    // are dropped (and counted).
    static constexpr size_t kQueueCapacity = 20000;
    static constexpr size_t kQueueBytes = 8u << 20;
    // Entries kept in memory for the log page: the newest, by count and by
    // the bytes they hold, whichever is reached first.
    static constexpr size_t kRecentCapacity = 5000;
    static constexpr size_t kRecentBytes = 4u << 20;
    // Bytes of one block from the wire that an entry keeps; the rest is cut
    // with a mark. (Shown as hexadecimal, a block takes three characters a byte.)
    static constexpr size_t kMaxWireBytes = 4096;
    // The writer gathers entries this long before it writes them, so that a
    // flood of lines wakes it a few times a second, not once a line.
    static constexpr std::chrono::milliseconds kGatherFor{100};
    // What an entry holds in memory, near enough for the bounds above.
    static size_t EntryBytes(const activity::Entry& entry);

    CActivityLog(QString path, activity::Limits limits);
    // Writes what is queued, then ends the thread.
    ~CActivityLog();
    CActivityLog(const CActivityLog&) = delete;
    CActivityLog& operator=(const CActivityLog&) = delete;

    // The limits of section "Log" of an INI file (app_data.ini).
    static activity::Limits ReadLimits(const QString& iniFile);

    // Any thread; never waits for the disk.
    void Add(activity::Direction direction, const QString& user, QString text);
    void AddWire(activity::Direction direction, const QString& user, std::string_view bytes);

    // The newest entries, oldest first.
    std::vector<activity::Entry> Recent() const;
    // Waits until everything added so far is in the file (or failed), at most `limit`.
    bool WaitWritten(std::chrono::milliseconds limit);
    quint64 DroppedCount() const { return m_nDropped.load(); }
    // The file could not be written at the last try.
    bool Failing() const { return m_bFailing.load(); }

    const QString& Path() const { return m_strPath; }
    const activity::Limits& Limits() const { return m_limits; }

private:
    void Run();
    void WriteBatch(std::deque<activity::Entry>& batch);
    bool Open();
    bool WriteLine(const QByteArray& line);
    void Rotate();
    void ReportFailure(const char* what);

    const QString m_strPath;
    const activity::Limits m_limits;

    // m_mutex guards the queue, the recent entries and the counters below it;
    // the file and its size belong to the writer thread alone.
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;    // the writer: work or stop
    std::condition_variable m_written; // WaitWritten: m_nWritten moved on
    std::deque<activity::Entry> m_queue;
    std::deque<activity::Entry> m_recent;
    size_t m_nQueueBytes = 0;
    size_t m_nRecentBytes = 0;
    quint64 m_nAdded = 0;   // entries queued so far
    quint64 m_nWritten = 0; // entries the writer has finished with
    bool m_bStop = false;
    int m_nWaiting = 0; // WaitWritten callers: the writer writes at once

    std::atomic<quint64> m_nDropped{0};
    std::atomic<bool> m_bFailing{false};
    // The writer thread's alone.
    bool m_bReported = false;
    std::chrono::steady_clock::time_point m_lastTry{};
    int m_nFd = -1;
    qint64 m_nFileBytes = 0; // what the file holds in whole lines
    quint64 m_nDroppedNoted = 0;
    quint64 m_nLost = 0; // entries the file did not take (full disk, no folder), not yet noted
    activity::LineFormatter m_formatter;
    std::thread m_thread;
};
