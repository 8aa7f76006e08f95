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
                 "                  [--inputs-present TEXT] [--outputs-present TEXT]\n";
}

} // namespace

int main(int argc, char** argv) {
    CSimServer::Options options;
    std::string inputsPresent, outputsPresent;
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
