#pragma once

#include <chrono>
#include <string>

// A one-connection TCP server on loopback standing in for the matrix.
class CTcpPeer {
public:
    // Listens on `port`, or on any free port with 0.
    explicit CTcpPeer(unsigned short port = 0);
    ~CTcpPeer();

    unsigned short Port() const { return m_nPort; }
    bool Accept(std::chrono::milliseconds limit = std::chrono::seconds(5));
    void Write(const std::string& bytes);
    std::string Read(size_t count, std::chrono::milliseconds limit = std::chrono::seconds(5));
    // True once the link closed its end (end of stream).
    bool WaitForClose(std::chrono::milliseconds limit = std::chrono::seconds(5));
    void CloseConnection();

private:
    int m_nListener = -1;
    int m_nConnection = -1;
    unsigned short m_nPort = 0;
};
