#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// Waits for real I/O: runs the UI thread's events meanwhile. False on timeout.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5));

int CountThreads();     // entries of /proc/self/task
int CountDescriptors(); // entries of /proc/self/fd

// Collects blocks handed over by the transport on its reader threads.
class CBlockRecorder {
public:
    void Add(std::string block);
    std::vector<std::string> Blocks() const;
    std::string Joined() const;
    void Clear();
    bool WaitForText(const std::string& text,
                     std::chrono::milliseconds limit = std::chrono::seconds(5)) const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_vecBlocks;
};
