#pragma once

#include <chrono>
#include <string>

// The matrix end of a pseudo-terminal: the link opens Path() as its serial port.
// No slave descriptor is kept here, so the link's close is seen as a hang-up.
class CPtyPeer {
public:
    CPtyPeer();
    ~CPtyPeer();

    const std::string& Path() const { return m_strPath; }
    void Write(const std::string& bytes);
    // Reads until `count` bytes arrived or the limit passed.
    std::string Read(size_t count, std::chrono::milliseconds limit = std::chrono::seconds(5));
    // True once nobody holds the terminal open any more.
    bool HungUp();
    // The device disappears: the link's next read fails.
    void Vanish();

private:
    int m_nMaster = -1;
    std::string m_strPath;
};
