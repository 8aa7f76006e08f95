/*
 * Polls conditions while running the calling thread's events, counts this process's threads and
 * descriptors through /proc, and records blocks under a mutex. One thread may add blocks while
 * another waits for text: the search works on copies, so the lock is held only while copying.
 */
#include "linktestutil.h"

#include <QCoreApplication>
#include <filesystem>
#include <thread>

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        // Checked after the condition, so even a zero limit tests it once.
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

static int CountEntries(const char* dir) {
    int n = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(dir))
        ++n;
    return n;
}

int CountThreads() {
    return CountEntries("/proc/self/task");
}
int CountDescriptors() {
    // Listing the directory opens a descriptor that is itself listed; it cancels out when two
    // counts are compared.
    return CountEntries("/proc/self/fd");
}

void CBlockRecorder::Add(std::string block) {
    std::lock_guard lock(m_mutex);
    m_vecBlocks.push_back(std::move(block));
}

std::vector<std::string> CBlockRecorder::Blocks() const {
    std::lock_guard lock(m_mutex);
    return m_vecBlocks;
}

std::string CBlockRecorder::Joined() const {
    std::string all;
    for (const std::string& block : Blocks())
        all += block;
    return all;
}

bool CBlockRecorder::WaitForText(const std::string& text, std::chrono::milliseconds limit) const {
    return WaitUntil([&] { return Joined().find(text) != std::string::npos; }, limit);
}

void CBlockRecorder::Clear() {
    std::lock_guard lock(m_mutex);
    m_vecBlocks.clear();
}
