// matrix-sim: a stand-in for the matrix switcher, for trying the console and
// for tests and benchmarks without hardware.
#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "simserver.h"

namespace {

void Usage() {
    std::cerr << "usage: matrix-sim [--port N] [--pty] [--size N] [--split N] [--flood RATE]\n"
                 "                  [--inputs-present TEXT] [--outputs-present TEXT]\n"
                 "                  [--absent-inputs CARDS] [--absent-outputs CARDS]   (e.g. 3,5)\n";
}

// "3,5" marks cards 3 and 5 of one side absent in the presence answers.
bool MarkAbsent(CMatrixModel& model, bool output, const std::string& cards) {
    size_t start = 0;
    while (start < cards.size()) {
        size_t comma = cards.find(',', start);
        if (comma == std::string::npos)
            comma = cards.size();
        const std::string field = cards.substr(start, comma - start);
        char* end = nullptr;
        const long card = std::strtol(field.c_str(), &end, 10);
        if (field.empty() || *end != '\0' || !model.SetCardAbsent(output, int(card)))
            return false;
        start = comma + 1;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    CSimServer::Options options;
    std::string inputsPresent, outputsPresent;
    std::string absentInputs, absentOutputs;  // card numbers, comma separated
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                Usage();
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--port")
            options.port = static_cast<unsigned short>(std::stoul(value()));
        else if (arg == "--pty")
            options.pty = true;
        else if (arg == "--size")
            options.size = std::stoi(value());
        else if (arg == "--split")
            options.splitBytes = std::stoul(value());
        else if (arg == "--flood")
            options.floodRate = std::stod(value());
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
        std::cerr << "matrix-sim: " << e.what() << "\n";
        return 1;
    }
    std::cout << "TCP 127.0.0.1:" << server.TcpPort() << "\n";
    if (options.pty)
        std::cout << "PTY " << server.PtyPath() << "\n";
    std::cout.flush();

    boost::asio::signal_set signals(io, SIGINT, SIGTERM);
    signals.async_wait([&](boost::system::error_code, int) {
        server.Stop();
        io.stop();
    });
    io.run();
    return 0;
}
