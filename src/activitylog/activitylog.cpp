#include "activitylog.h"

#include <QDateTime>
#include <QFile>
#include <QLoggingCategory>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cinifile.h"
#include "linecut.h"

Q_LOGGING_CATEGORY(lcActivity, "xbar.activitylog", QtInfoMsg)

namespace {
// A folder that cannot be written is tried again at most this often.
constexpr std::chrono::seconds kRetryEvery{1};
} // namespace

CActivityLog::CActivityLog(QString path, activity::Limits limits)
    : m_strPath(std::move(path)), m_limits(limits), m_thread([this] { Run(); }) {}

CActivityLog::~CActivityLog() {
    {
        std::lock_guard lock(m_mutex);
        m_bStop = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

activity::Limits CActivityLog::ReadLimits(const QString& iniFile) {
    const CIniFile ini(iniFile);
    return activity::LimitsFromTexts(ini.ReadString(QStringLiteral("Log"), QStringLiteral("MaxBytes")),
                                     ini.ReadString(QStringLiteral("Log"), QStringLiteral("Files")));
}

size_t CActivityLog::EntryBytes(const activity::Entry& entry) {
    return sizeof(activity::Entry) + size_t(entry.user.size() + entry.text.size()) * sizeof(QChar);
}

void CActivityLog::Add(activity::Direction direction, const QString& user, QString text) {
    activity::Entry entry{QDateTime::currentMSecsSinceEpoch(), direction, user, std::move(text)};
    const size_t bytes = EntryBytes(entry);
    bool wake = false;
    {
        std::lock_guard lock(m_mutex);
        m_recent.push_back(entry);
        m_nRecentBytes += bytes;
        while (m_recent.size() > 1 && (m_recent.size() > kRecentCapacity || m_nRecentBytes > kRecentBytes)) {
            m_nRecentBytes -= EntryBytes(m_recent.front());
            m_recent.pop_front();
        }
        if (m_queue.size() >= kQueueCapacity || (!m_queue.empty() && m_nQueueBytes + bytes > kQueueBytes)) {
            ++m_nDropped;
            return;
        }
        // A queue that already held entries has woken the writer before.
        wake = m_queue.empty();
        m_queue.push_back(std::move(entry));
        m_nQueueBytes += bytes;
        ++m_nAdded;
    }
    if (wake)
        m_wake.notify_one();
}

void CActivityLog::AddWire(activity::Direction direction, const QString& user, std::string_view bytes) {
    Add(direction, user, linecut::CutWireText(bytes, kMaxWireBytes));
}

std::vector<activity::Entry> CActivityLog::Recent() const {
    std::lock_guard lock(m_mutex);
    return {m_recent.begin(), m_recent.end()};
}

bool CActivityLog::WaitWritten(std::chrono::milliseconds limit) {
    std::unique_lock lock(m_mutex);
    const quint64 target = m_nAdded;
    ++m_nWaiting;
    m_wake.notify_one();
    const bool written = m_written.wait_for(lock, limit, [&] { return m_nWritten >= target; });
    --m_nWaiting;
    return written;
}

void CActivityLog::Run() {
    std::deque<activity::Entry> batch;
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [&] { return m_bStop || !m_queue.empty(); });
            if (m_queue.empty() && m_bStop)
                break;
            // What else comes meanwhile goes in the same batch.
            m_wake.wait_for(lock, kGatherFor, [&] { return m_bStop || m_nWaiting > 0; });
            batch.swap(m_queue);
            m_nQueueBytes = 0;
        }
        const size_t count = batch.size();
        WriteBatch(batch);
        batch.clear();
        {
            std::lock_guard lock(m_mutex);
            m_nWritten += count;
        }
        m_written.notify_all();
    }
    if (m_nFd >= 0)
        ::close(m_nFd);
}

void CActivityLog::WriteBatch(std::deque<activity::Entry>& batch) {
    if (m_nFd < 0) {
        const auto now = std::chrono::steady_clock::now();
        if (m_bFailing && now - m_lastTry < kRetryEvery) {
            m_nLost += batch.size();
            return;
        }
        m_lastTry = now;
        if (!Open()) {
            m_nLost += batch.size();
            return;
        }
    }
    // What was lost is said first, once the file takes lines again. The notes
    // are no entries: what they did not reach is lost in turn, what they
    // reached is no longer owed.
    size_t notes = 0;
    const quint64 dropped = m_nDropped.load();
    const quint64 droppedNow = dropped - m_nDroppedNoted;
    if (droppedNow > 0) {
        batch.push_front({QDateTime::currentMSecsSinceEpoch(), activity::Direction::Event, QString(),
                          QStringLiteral("%1 entries not logged: the disk was too slow").arg(droppedNow)});
        ++notes;
    }
    const quint64 lost = m_nLost;
    if (lost > 0) {
        batch.push_front({QDateTime::currentMSecsSinceEpoch(), activity::Direction::Event, QString(),
                          QStringLiteral("%1 entries not logged: the log could not be written").arg(lost)});
        ++notes;
    }
    size_t done = 0;
    for (const activity::Entry& entry : batch) {
        const QByteArray line = m_formatter.Format(entry).toUtf8() + '\n';
        if (m_nFileBytes > 0 && m_nFileBytes + line.size() > m_limits.maxBytes) {
            Rotate();
            if (m_nFd < 0)
                break;
        }
        if (!WriteLine(line))
            break;
        ++done;
    }
    if (lost > 0 && done >= 1)
        m_nLost = 0;
    if (droppedNow > 0 && done >= notes)
        m_nDroppedNoted = dropped;
    const size_t entries = batch.size() - notes;
    m_nLost += entries - std::min(entries, done > notes ? done - notes : size_t(0));
}

// One write per line on a file opened for appending: the line reaches the
// file whole or, on a full disk, is cut back off, so the next line never
// continues a torn one.
bool CActivityLog::WriteLine(const QByteArray& line) {
    const char* p = line.constData();
    qint64 left = line.size();
    while (left > 0) {
        const ssize_t n = ::write(m_nFd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            // The torn part is at the end of the file (another program may have
            // appended before it): it is cut off, or if that fails, ended.
            if (const qint64 torn = line.size() - left; torn > 0) {
                struct stat info {};
                if (::fstat(m_nFd, &info) != 0 || info.st_size < torn ||
                    ::ftruncate(m_nFd, info.st_size - torn) != 0) {
                    [[maybe_unused]] const ssize_t ended = ::write(m_nFd, "\n", 1);
                }
            }
            errno = error;
            ReportFailure("written");
            return false;
        }
        p += n;
        left -= n;
    }
    m_nFileBytes += line.size();
    return true;
}

bool CActivityLog::Open() {
    const QByteArray name = QFile::encodeName(m_strPath);
    constexpr int kFlags = O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW;
    m_nFd = ::open(name.constData(), kFlags, 0666);
    if (m_nFd < 0 && errno == ELOOP) {
        // A symbolic link in the log's place is never appended through (it could
        // aim the log at any file of the user's): the link goes, a file of the
        // log's own takes its place.
        qCWarning(lcActivity, "activity log %s is a symbolic link; it is replaced by a file of its own",
                  qPrintable(m_strPath));
        if (::unlink(name.constData()) == 0)
            m_nFd = ::open(name.constData(), kFlags | O_EXCL, 0666);
    }
    if (m_nFd < 0) {
        ReportFailure("opened");
        return false;
    }
    struct stat info {};
    if (::fstat(m_nFd, &info) != 0 || !S_ISREG(info.st_mode)) {
        errno = EINVAL;
        ReportFailure("opened");
        return false;
    }
    m_nFileBytes = info.st_size;
    m_bFailing = false;
    return true;
}

// The oldest file goes, each other moves up one, the current one becomes ".1".
void CActivityLog::Rotate() {
    ::close(m_nFd);
    m_nFd = -1;
    const auto name = [&](int index) { return QFile::encodeName(activity::RotatedName(m_strPath, index)); };
    if (m_limits.files <= 1) {
        std::remove(name(0).constData());
    } else {
        std::remove(name(m_limits.files - 1).constData());
        for (int i = m_limits.files - 2; i >= 0; --i)
            std::rename(name(i).constData(), name(i + 1).constData());
    }
    Open();
}

void CActivityLog::ReportFailure(const char* what) {
    const int error = errno;
    if (m_nFd >= 0) {
        ::close(m_nFd);
        m_nFd = -1;
    }
    m_bFailing = true;
    if (m_bReported)
        return;
    m_bReported = true;
    qCWarning(lcActivity, "activity log %s cannot be %s (%s); the program goes on without it",
              qPrintable(m_strPath), what, std::strerror(error));
}
