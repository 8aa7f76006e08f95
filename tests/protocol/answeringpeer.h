#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "commandsplitter.h"
#include "matrixmodel.h"

// The matrix end of a real link, on loopback TCP or a pseudo-terminal: answers
// every command as the simulator's matrix does and notes when it arrived.
class CAnsweringPeer {
public:
    enum class Style { Net, Com };
    struct Arrival {
        std::string command;
        std::chrono::steady_clock::time_point at;
    };

    explicit CAnsweringPeer(Style style, int size = 144);
    ~CAnsweringPeer();

    // The "[Link]" settings (and serial mapping) that point the console here.
    std::string LinkSettings() const;
    std::vector<Arrival> Arrivals() const;
    std::vector<std::string> Commands() const;

private:
    void Serve();
    void Answer(const char* data, size_t size);

    Style m_style;
    CMatrixModel m_model;
    CCommandSplitter m_splitter;
    int m_nListen = -1;
    int m_nConn = -1;
    int m_nPtySlave = -1;
    unsigned short m_nPort = 0;
    std::string m_strPtyPath;
    std::atomic<bool> m_bStop{false};
    mutable std::mutex m_mutex;
    std::vector<Arrival> m_vecArrivals;
    std::thread m_thread;
};
