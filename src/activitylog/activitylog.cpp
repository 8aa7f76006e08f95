#include "activitylog.h"

#include <QDateTime>
#include <QFile>
#include <QLoggingCategory>
#include <cerrno>
#include <cstring>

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
    return m_written.wait_for(lock, limit, [&] { return m_nWritten >= target; });
}

void CActivityLog::Run() {
    std::deque<activity::Entry> batch;
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [&] { return m_bStop || !m_queue.empty(); });
            if (m_queue.empty() && m_bStop)
                break;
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
    if (m_pFile)
        std::fclose(m_pFile);
}

void CActivityLog::WriteBatch(std::deque<activity::Entry>& batch) {
    if (!m_pFile) {
        const auto now = std::chrono::steady_clock::now();
        if (m_bFailing && now - m_lastTry < kRetryEvery)
            return;
        m_lastTry = now;
        if (!Open())
            return;
    }
    if (const quint64 dropped = m_nDropped.load(); dropped != m_nDroppedNoted) {
        batch.push_front({QDateTime::currentMSecsSinceEpoch(), activity::Direction::Event, QString(),
                          QStringLiteral("%1 entries not logged: the disk was too slow").arg(dropped - m_nDroppedNoted)});
        m_nDroppedNoted = dropped;
    }
    for (const activity::Entry& entry : batch) {
        const QByteArray line = m_formatter.Format(entry).toUtf8() + '\n';
        if (m_nFileBytes > 0 && m_nFileBytes + line.size() > m_limits.maxBytes) {
            Rotate();
            if (!m_pFile)
                return;
        }
        if (std::fwrite(line.constData(), 1, size_t(line.size()), m_pFile) != size_t(line.size())) {
            ReportFailure("written");
            return;
        }
        m_nFileBytes += line.size();
    }
    if (std::fflush(m_pFile) != 0)
        ReportFailure("written");
}

bool CActivityLog::Open() {
    const QByteArray name = QFile::encodeName(m_strPath);
    m_pFile = std::fopen(name.constData(), "ab");
    if (!m_pFile) {
        ReportFailure("opened");
        return false;
    }
    std::fseek(m_pFile, 0, SEEK_END);
    m_nFileBytes = std::ftell(m_pFile);
    m_bFailing = false;
    return true;
}

// The oldest file goes, each other moves up one, the current one becomes ".1".
void CActivityLog::Rotate() {
    std::fclose(m_pFile);
    m_pFile = nullptr;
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
    if (m_pFile) {
        std::fclose(m_pFile);
        m_pFile = nullptr;
    }
    m_bFailing = true;
    if (m_bReported)
        return;
    m_bReported = true;
    qCWarning(lcActivity, "activity log %s cannot be %s (%s); the program goes on without it",
              qPrintable(m_strPath), what, std::strerror(error));
}
