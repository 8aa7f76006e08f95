// Closing during a switch that goes out in resting groups: every group
// reaches the matrix before the link closes, each rest at least 100 ms as the
// peer's kernel stamped the arrivals. Real main and keyboard windows, real Qt
// timers, real loopback TCP.
#include <QAbstractButton>
#include <QStackedWidget>
#include <QTest>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "cinifile.h"
#include "ckeycontrol.h"
#include "cmaincontrol.h"
#include "recorders.h"
#include "testdir.h"

namespace {

// A matrix stand-in that only listens: it keeps every byte it receives with
// the time the kernel received it (SO_TIMESTAMPNS), so that a busy test
// thread cannot blur the gaps it measures.
class CStampingPeer {
public:
    struct Chunk {
        std::string bytes;
        std::chrono::nanoseconds at;
    };

    CStampingPeer() {
        m_nListener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (::bind(m_nListener, reinterpret_cast<sockaddr*>(&addr), len) != 0 ||
            ::listen(m_nListener, 4) != 0 ||
            ::getsockname(m_nListener, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            throw std::runtime_error("stamping peer: cannot listen");
        m_nPort = ntohs(addr.sin_port);
        m_thread = std::thread([this] { Run(); });
    }
    ~CStampingPeer() {
        m_bStop = true;
        m_thread.join();
        ::close(m_nListener);
    }

    unsigned short Port() const { return m_nPort; }
    std::vector<Chunk> Chunks() const {
        std::lock_guard lock(m_mutex);
        return m_chunks;
    }
    std::string Received() const {
        std::string all;
        for (const Chunk& c : Chunks())
            all += c.bytes;
        return all;
    }
    bool Closed() const { return m_bClosed; }

private:
    static bool PollIn(int fd) {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, 10) == 1;
    }

    void Run() {
        int fd = -1;
        while (!m_bStop && fd < 0)
            if (PollIn(m_nListener))
                fd = ::accept4(m_nListener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            return;
        const int on = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
        while (!m_bStop) {
            if (!PollIn(fd))
                continue;
            char data[4096];
            alignas(cmsghdr) char control[256];
            iovec iov{data, sizeof data};
            msghdr msg{};
            msg.msg_iov = &iov;
            msg.msg_iovlen = 1;
            msg.msg_control = control;
            msg.msg_controllen = sizeof control;
            const ssize_t n = ::recvmsg(fd, &msg, 0);
            if (n <= 0) {
                m_bClosed = true;
                break;
            }
            std::chrono::nanoseconds at{0};
            for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c))
                if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMPNS) {
                    timespec ts;
                    std::memcpy(&ts, CMSG_DATA(c), sizeof ts);
                    at = std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
                }
            std::lock_guard lock(m_mutex);
            m_chunks.push_back({std::string(data, static_cast<size_t>(n)), at});
        }
        ::close(fd);
    }

    int m_nListener = -1;
    unsigned short m_nPort = 0;
    std::thread m_thread;
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bClosed{false};
    mutable std::mutex m_mutex;
    std::vector<Chunk> m_chunks;
};

class KeyboardQuitTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        rec->realTimers = true;
    }
    void TearDown() override {
        delete m_main;
        TempDirTest::TearDown();
    }

    // Clicks with the mouse, first showing the page that holds the control.
    static void Click(CSkinWindow* wnd, const QString& name) {
        auto* button = wnd->FindControlAs<QAbstractButton>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        for (QWidget* page = button; page && page->parentWidget(); page = page->parentWidget())
            if (auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget()))
                stack->setCurrentWidget(page);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }

    ScopedRecorder rec;
    CMainControl* m_main = nullptr;
};

TEST_F(KeyboardQuitTest, ClosingDuringARestingSwitchSendsEveryGroupWithItsRest) {
    struct Case {
        const char* user;
        const char* closeWindow; // "keys" or "main"
        const char* closeButton;
    };
    const Case cases[] = {
        {"bob", "keys", "close_keybord"}, // an ordinary user's close ends the program
        {"admin", "main", "close_main"},  // the administrator's main window, the keyboard window open
    };
    const std::vector<std::string> groups = {"40,2,40,9,40,20,40,33,Y", "40,40,40,64,40,65,40,100,Y",
                                             "40,101,40,110,40,120,40,130,Y", "40,144,Y"};
    std::string all;
    for (const std::string& g : groups)
        all += g;

    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        CStampingPeer peer;
        CIniFile ini("./app_data.ini");
        ASSERT_TRUE(ini.WriteString("Link", "LinkStyle", "NET"));
        ASSERT_TRUE(ini.WriteString("Link", "IP", "127.0.0.1"));
        ASSERT_TRUE(ini.WriteString("Link", "PORT", QString::number(peer.Port())));
        delete m_main;
        m_main = new CMainControl();
        m_main->m_strMatrixType = "144*144";
        m_main->m_strUserName = c.user;
        ASSERT_TRUE(m_main->CreateWindow());
        m_main->ShowWindow(QString(c.user) == "admin");
        m_main->OpenKeyControlWindow();
        CKeyControl* keys = m_main->m_pKeyControl;
        ASSERT_NE(keys, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_main->IsLinkOpen(); }, 5000));
        rec->quitCodes.clear();

        Click(keys, "input40");
        for (int out : {2, 9, 20, 33, 40, 64, 65, 100, 101, 110, 120, 130, 144})
            Click(keys, QStringLiteral("output%1").arg(out));
        Click(keys, "sure_switch");
        Click(c.closeWindow == std::string("keys") ? static_cast<CSkinWindow*>(keys) : m_main, c.closeButton);
        EXPECT_EQ(rec->quitCodes, std::vector<int>{0});

        // What the program does once its event loop has ended.
        m_main->ShutdownLink();
        EXPECT_FALSE(m_main->isVisible());
        EXPECT_FALSE(keys->isVisible());
        EXPECT_FALSE(keys->IsSending());
        ASSERT_TRUE(QTest::qWaitFor([&] { return peer.Closed(); }, 5000));
        EXPECT_EQ(peer.Received(), all);

        // Each group's arrival, and the rest before the next one.
        std::vector<std::chrono::nanoseconds> arrivals;
        std::string pending;
        for (const auto& chunk : peer.Chunks()) {
            pending += chunk.bytes;
            while (arrivals.size() < groups.size() && pending.size() >= groups[arrivals.size()].size()) {
                pending.erase(0, groups[arrivals.size()].size());
                arrivals.push_back(chunk.at);
            }
        }
        ASSERT_EQ(arrivals.size(), groups.size());
        for (size_t i = 1; i < arrivals.size(); ++i) {
            const auto rest =
                std::chrono::duration_cast<std::chrono::microseconds>(arrivals[i] - arrivals[i - 1]);
            EXPECT_GE(rest.count(), 100000) << "rest before group " << i + 1 << ": " << rest.count() << " us";
        }
    }
}

} // namespace
