// matrix-sim: a stand-in for the matrix switcher, for trying the console and
// for tests and benchmarks without hardware.
#include <boost/asio/io_context.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/signal_set.hpp>
#include <unistd.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>

#include "commandsplitter.h"
#include "simserver.h"

namespace {

// Bad arguments print this to standard error, which keeps standard output for the lines a caller
// reads; --help passes std::cout instead.
void Usage(std::ostream& out = std::cerr) {
    out << "usage: matrix-sim [--port N] [--pty] [--size N] [--split N] [--flood RATE] [--stdin]\n"
           "                  [--inputs-present TEXT] [--outputs-present TEXT]\n"
           "                  [--absent-inputs CARDS] [--absent-outputs CARDS]\n"
           "A video matrix switcher that answers the XBAR DESK console's protocol, for trying\n"
           "the console without hardware. Ends on SIGINT or SIGTERM.\n"
           "  --port N                 TCP port on 127.0.0.1 (0, the default: any free one;\n"
           "                           printed as \"TCP 127.0.0.1:<port>\" once listening)\n"
           "  --pty                    serve a pseudo-terminal as well, for the console's serial\n"
           "                           link (printed as \"PTY <path>\")\n"
           "  --size N                 channels per side, 1 to 144 (default 144)\n"
           "  --split N                send every reply in pieces of at most N bytes, as a slow\n"
           "                           serial line delivers it (0, the default: whole)\n"
           "  --flood RATE             switch routes on its own, RATE changes a second, reported\n"
           "                           to every console (0, the default: none)\n"
           "  --stdin                  take commands on standard input as the front panel\n"
           "                           (3,12,Y  All;  5,R ...); changes are reported to every\n"
           "                           console, replies printed here\n"
           "  --inputs-present TEXT    what follows \"QI:\" in the answer to the input card\n"
           "                           query QI. (default: every card of the size present)\n"
           "  --outputs-present TEXT   the same for the output card query QO.\n"
           "  --absent-inputs CARDS    input cards shown absent in the answer, e.g. 3,5\n"
           "  --absent-outputs CARDS   output cards shown absent in the answer, e.g. 3,5\n"
           "  --help                   show this help\n";
}

// A whole number from `low` to `high`, else a sentence on standard error and nothing.
std::optional<long long> Number(const std::string& option, const std::string& text, long long low,
                                long long high) {
    long long value = 0;
    // from_chars skips no blanks and reports overflow as an error. `end` must also reach the end
    // of the text, so "80x" is refused although 80 was read; an empty text fails as well.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        std::cerr << "matrix-sim: " << option << " needs a whole number from " << low << " to " << high
                  << ", not \"" << text << "\"\n";
        return std::nullopt;
    }
    return value;
}

// "3,5" marks cards 3 and 5 of one side absent in the presence answers.
bool MarkAbsent(CMatrixModel& model, bool output, const std::string& cards) {
    size_t start = 0;
    // An empty list never enters the loop and counts as success, so main can call this whether or
    // not the option was given. "3,5," passes too, since `start` then equals the size, but "3,,5"
    // fails on its empty field. Cards ahead of a bad field are already marked when false is
    // returned.
    while (start < cards.size()) {
        size_t comma = cards.find(',', start);
        if (comma == std::string::npos)
            comma = cards.size();
        const std::string field = cards.substr(start, comma - start);
        char* end = nullptr;
        const long card = std::strtol(field.c_str(), &end, 10);
        // strtol stops at the first character it cannot use, so "3x" leaves `end` on the x and is
        // refused. Whether the number names a card is for the model to say.
        if (field.empty() || *end != '\0' || !model.SetCardAbsent(output, int(card)))
            return false;
        start = comma + 1;
    }
    return true;
}

// Commands typed at the simulator act as its front panel.
class CPanelInput {
public:
    // The server is kept by reference, so it and the io_context must outlive this object; main
    // declares both before it.
    CPanelInput(boost::asio::io_context& io, CSimServer& server) : m_stream(io), m_server(server) {}

    // False when standard input cannot be watched (a regular file, for one).
    bool Start() {
        boost::system::error_code ec;
        // The stream closes the descriptor it owns, so it gets a duplicate and standard input
        // itself stays open.
        m_stream.assign(::dup(STDIN_FILENO), ec);
        if (ec)
            return false;
        Read();
        return true;
    }

private:
    void Read() {
        // The handler holds a bare `this`, so the object must stay where it is for as long as the
        // io_context runs. Only one read is under way at a time, which is why a single buffer is
        // enough.
        m_stream.async_read_some(boost::asio::buffer(m_buffer), [this](boost::system::error_code ec, size_t n) {
            if (ec)
                return; // end of input: the simulator goes on serving
            m_splitter.Feed(std::string_view(m_buffer.data(), n));
            // One read can bring several commands or only part of one. The loop answers all that
            // are complete, and an unfinished tail waits in the splitter for the next read.
            while (auto command = m_splitter.Next())
                std::cout << m_server.Control(*command) << std::flush;
            // Asked for again only now, when the splitter has its own copy of the bytes and the
            // buffer may be overwritten.
            Read();
        });
    }

    boost::asio::posix::stream_descriptor m_stream;
    CSimServer& m_server;
    CCommandSplitter m_splitter;
    std::array<char, 512> m_buffer{};
};

} // namespace

// Exit status: 0 after --help or a signal, 1 when the server cannot start, 2 for arguments that do
// not hold. The model is set up before the server starts, so the first console already gets the
// configured answers.
int main(int argc, char** argv) {
    CSimServer::Options options;
    std::string inputsPresent, outputsPresent;
    std::string absentInputs, absentOutputs;  // card numbers, comma separated
    bool panel = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the argument after the option and moves `i` onto it, so the loop does not read it
        // as an option of its own. It is taken whatever it looks like: in "--port --pty" the text
        // "--pty" goes to Number, which refuses it.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                Usage();
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            Usage(std::cout);
            return 0;
        }
        if (arg == "--port" || arg == "--size" || arg == "--split") {
            // Neither flag set means --split, whose range is 0 to 1048576; only --size starts at
            // 1.
            const bool port = arg == "--port", size = arg == "--size";
            const std::optional<long long> number = Number(arg, value(), size ? 1 : 0,
                                                           port   ? 65535
                                                           : size ? 144
                                                                  : 1 << 20);
            if (!number)
                return 2;
            if (port)
                options.port = static_cast<unsigned short>(*number);
            else if (size)
                options.size = static_cast<int>(*number);
            else
                options.splitBytes = static_cast<size_t>(*number);
        } else if (arg == "--pty") {
            options.pty = true;
        } else if (arg == "--flood") {
            const std::string text = value();
            char* end = nullptr;
            options.floodRate = std::strtod(text.c_str(), &end);
            // The range is tested as a negated "inside" because strtod also accepts "nan": every
            // comparison with it is false, so it is refused here, where "below 0 or above 100000"
            // would let it through.
            if (text.empty() || *end || !(options.floodRate >= 0 && options.floodRate <= 100000)) {
                std::cerr << "matrix-sim: --flood needs a number of changes a second from 0 to 100000, not \""
                          << text << "\"\n";
                return 2;
            }
        } else if (arg == "--stdin")
            panel = true;
        else if (arg == "--inputs-present")
            inputsPresent = value();
        else if (arg == "--outputs-present")
            outputsPresent = value();
        else if (arg == "--absent-inputs")
            absentInputs = value();
        else if (arg == "--absent-outputs")
            absentOutputs = value();
        else {
            Usage();
            return 2;
        }
    }
    if (options.size < 1 || options.size > 144) {
        std::cerr << "matrix-sim: --size must be 1 to 144\n";
        return 2;
    }

    boost::asio::io_context io;
    CSimServer server(io, options);
    // Empty stands for "not given" and leaves the model's own answer in place.
    if (!inputsPresent.empty())
        server.Model().SetInputsPresent(inputsPresent);
    if (!outputsPresent.empty())
        server.Model().SetOutputsPresent(outputsPresent);
    if (!MarkAbsent(server.Model(), false, absentInputs) ||
        !MarkAbsent(server.Model(), true, absentOutputs)) {
        std::cerr << "matrix-sim: card numbers are 1 to 36, separated by commas\n";
        return 2;
    }
    try {
        server.Start();
    } catch (const std::exception& e) {
        std::cerr << "matrix-sim: cannot start serving (" << e.what()
                  << "); is the port in use by another program?\n";
        return 1;
    }
    // Asked of the server only after Start, since with port 0 the system picks the number while
    // binding.
    std::cout << "TCP 127.0.0.1:" << server.TcpPort() << "\n";
    if (options.pty)
        std::cout << "PTY " << server.PtyPath() << "\n";
    // Standard output into a pipe is buffered in full and io.run() below blocks, so without the
    // flush a program waiting for the port would not see it.
    std::cout.flush();
    // Built even without --stdin, but nothing is read until its Start is called. It lives until
    // main returns, as its read handler needs.
    CPanelInput input(io, server);
    if (panel && !input.Start())
        std::cerr << "matrix-sim: standard input cannot be watched; --stdin ignored\n";

    // The pending wait also counts as work for the io_context, so run() does not return merely
    // because standard input ended.
    boost::asio::signal_set signals(io, SIGINT, SIGTERM);
    signals.async_wait([&](boost::system::error_code, int) {
        // The server is stopped first, while the loop is still alive; io.stop() then makes run()
        // return even with reads outstanding.
        server.Stop();
        io.stop();
    });
    io.run();
    return 0;
}
