// The simulator's command splitting and its answers.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QProcess>
#include <chrono>

#include "commandsplitter.h"
#include "matrixmodel.h"

namespace {

std::vector<std::string> Split(std::initializer_list<std::string_view> pieces) {
    CCommandSplitter splitter;
    std::vector<std::string> commands;
    for (std::string_view piece : pieces) {
        splitter.Feed(piece);
        while (auto command = splitter.Next())
            commands.push_back(*command);
    }
    return commands;
}

TEST(CommandSplitterTest, SplitsBackToBackCommandsOnTheirEndings) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Split({"3,12,Y3,Y5,S5,RAll;Undo.Clear5.T,9,0804%;"}),
              (V{"3,12,Y", "3,Y", "5,S", "5,R", "All;", "Undo.", "Clear5.", "T,9,0804%;"}));
    EXPECT_EQ(Split({"3,1", "2,", "Y", "QI", "."}), (V{"3,12,Y", "QI."}));
    EXPECT_EQ(Split({"3,1,3,4,Y3,5~8,Y"}), (V{"3,1,3,4,Y", "3,5~8,Y"}));
    EXPECT_EQ(Split({"hello\r\nQO."}), (V{"hello\r", "QO."}));
    EXPECT_EQ(Split({std::string(CCommandSplitter::kMaxPending, 'x')}).size(), 1u);
}

TEST(MatrixModelTest, AnswersEveryCommandFamily) {
    struct Case {
        const char* command;
        const char* reply;
    };
    const Case cases[] = {
        {"3,12,Y", "AV: 3->12\r\n"},
        {"3,5~8,Y", "AV: 3->5\r\nAV: 3->6\r\nAV: 3->7\r\nAV: 3->8\r\n"},
        {"3,1,3,4,Y", "AV: 3->1\r\nAV: 3->4\r\n"},
        {"3,Y", "AV: 3->All\r\n"},
        {"All;", "All Through.\r\n"},
        {"Undo.", "Undo OK.\r\n"},
        {"20,S", "Save To F20\r\n"},
        {"Clear20.", "Clear F20\r\n"},
        {"7,R", "F7 Is Empty.\r\n"},
        {"QI.", "QI:YYYYNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN\r\n"},
        {"EDIDM7B2.", "EDID Output 7 To Input 2 OK\r\n"},
        {"T,9,0804%;", "Output 9 Set 0804 OK\r\n"},
        {"I,2,0712%;", "Input 2 Set 0712 OK\r\n"},
        {"AUDIO,3,0;", "Audio 3 Off\r\n"},
        // What the matrix does not understand.
        {",,Y", "CMD Error!\r\n"},
        {"3,17,Y", "CMD Error!\r\n"},
        {"3,8~5,Y", "CMD Error!\r\n"},
        {"3,1,3,Y", "CMD Error!\r\n"},
        {"21,S", "CMD Error!\r\n"},
        {",S", "CMD Error!\r\n"},
        {"Clear0.", "CMD Error!\r\n"},
        {"EDIDM7B.", "CMD Error!\r\n"},
        {"T,99,0804%;", "CMD Error!\r\n"},
        {"AUDIO,3,2;", "CMD Error!\r\n"},
        {"hello\r", "CMD Error!\r\n"},
    };
    for (const Case& c : cases) {
        CMatrixModel model(16);
        EXPECT_EQ(model.Execute(c.command), c.reply) << c.command;
    }
}

TEST(MatrixModelTest, KeepsRoutingScenesAndOneUndoStep) {
    CMatrixModel model(8);
    EXPECT_EQ(model.RouteOf(5), 5); // starts one-to-one
    model.Execute("3,5~6,Y");
    model.Execute("1,S");
    model.Execute("2,Y");
    EXPECT_EQ(model.RouteOf(8), 2);
    model.Execute("Undo.");
    EXPECT_EQ(model.RouteOf(5), 3);
    EXPECT_EQ(model.RouteOf(8), 8);
    model.Execute("All;");
    model.Execute("1,R");
    EXPECT_EQ(model.RouteOf(6), 3);
    model.Execute("Clear1.");
    EXPECT_EQ(model.Execute("1,R"), "F1 Is Empty.\r\n");
}

// A console on the simulator's TCP port.
class Console {
public:
    explicit Console(unsigned short port) : m_fd(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(port);
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_bConnected = ::connect(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        timeval tick{0, 50 * 1000};
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &tick, sizeof tick);
    }
    ~Console() { ::close(m_fd); }
    bool Connected() const { return m_bConnected; }
    void Send(const std::string& text) { ASSERT_EQ(::send(m_fd, text.data(), text.size(), 0), ssize_t(text.size())); }
    // What arrived until `text` is in it, or until the limit.
    std::string ReadUntil(const std::string& text, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (m_strReceived.find(text) == std::string::npos && std::chrono::steady_clock::now() < until) {
            char buffer[512];
            const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (n > 0)
                m_strReceived.append(buffer, size_t(n));
        }
        return m_strReceived;
    }

private:
    int m_fd;
    bool m_bConnected = false;
    std::string m_strReceived;
};

TEST(MatrixSimProgramTest, EveryConsoleHearsEveryChangeAndThePanelSwitches) {
    QProcess sim;
    sim.start(QStringLiteral(XBAR_RUNTIME_DIR "/matrix-sim"), {"--port", "0", "--size", "16", "--stdin"});
    ASSERT_TRUE(sim.waitForStarted(5000));
    QByteArray banner;
    while (!banner.contains('\n') && sim.waitForReadyRead(5000))
        banner += sim.readAllStandardOutput();
    ASSERT_TRUE(banner.startsWith("TCP 127.0.0.1:")) << banner.constData();
    const auto port = static_cast<unsigned short>(banner.mid(14, banner.indexOf('\n') - 14).trimmed().toUInt());
    Console first(port), second(port);
    ASSERT_TRUE(first.Connected() && second.Connected());
    // Both connected before anything is switched: one query answered to each.
    first.Send("QO.");
    second.Send("QO.");
    first.ReadUntil("QO:");
    second.ReadUntil("QO:");

    first.Send("3,12,YQI.5,S");
    EXPECT_NE(second.ReadUntil("Save To F5").find("AV: 3->12\r\nSave To F5\r\n"), std::string::npos);
    // A query's answer goes to the asker alone.
    EXPECT_EQ(second.ReadUntil("QI:", std::chrono::milliseconds(300)).find("QI:"), std::string::npos);
    EXPECT_NE(first.ReadUntil("Save To F5").find("QI:"), std::string::npos);

    sim.write("4,1~2,Y\nAll;\n");
    ASSERT_TRUE(sim.waitForBytesWritten(5000));
    for (Console* console : {&first, &second})
        EXPECT_NE(console->ReadUntil("All Through.").find("AV: 4->1\r\nAV: 4->2\r\nAll Through.\r\n"),
                  std::string::npos);
    sim.terminate();
    sim.waitForFinished(5000);
}

TEST(MatrixModelTest, RoutesFromThePanelAndNamesTheRepliesEveryoneHears) {
    CMatrixModel model(8);
    EXPECT_EQ(model.Route(2, 7), "AV: 2->7\r\n");
    EXPECT_EQ(model.RouteOf(7), 2);
    EXPECT_EQ(model.Route(2, 9), CMatrixModel::kError);
    model.Execute("Undo.");
    EXPECT_EQ(model.RouteOf(7), 7);
    for (const char* change : {"AV: 3->1\r\n", "AV: 3->All\r\n", "All Through.\r\n", "Undo OK.\r\n",
                               "Save To F2\r\n", "Recall From F2\r\n", "Clear F2\r\n"})
        EXPECT_TRUE(CMatrixModel::IsChangeReport(change)) << change;
    for (const char* answer : {"QI:YY\r\n", "CMD Error!\r\n", "F7 Is Empty.\r\n", "Audio 3 Off\r\n",
                               "EDID Output 7 To Input 2 OK\r\n"})
        EXPECT_FALSE(CMatrixModel::IsChangeReport(answer)) << answer;
}

} // namespace
