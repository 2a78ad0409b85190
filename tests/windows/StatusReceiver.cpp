// status_receiver: the panel's end of the status channel for the Windows service test. Binds
// 127.0.0.1:27272, writes the first datagram to OUTFILE (whole, through a rename), and keeps
// running until SECONDS have passed, so that Wine's session, and with it the service, stays up.
// Usage: status_receiver OUTFILE SECONDS; exit code 0 when a datagram came.
#include <asio/ip/udp.hpp>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: status_receiver OUTFILE SECONDS\n";
        return 2;
    }
    const std::filesystem::path output = argv[1];
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(std::stoi(argv[2]));
    asio::io_context context;
    asio::ip::udp::socket socket(context, {asio::ip::make_address("127.0.0.1"), 27272});
    socket.non_blocking(true);
    bool received = false;
    std::string buffer(65536, '\0');
    while (std::chrono::steady_clock::now() < deadline) {
        std::error_code error;
        const std::size_t size = socket.receive(asio::buffer(buffer), 0, error);
        if (error) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            continue;
        }
        if (!received) {
            const auto partial = std::filesystem::path(output).concat(".part");
            std::ofstream(partial, std::ios::binary)
                .write(buffer.data(), static_cast<std::streamsize>(size));
            std::filesystem::rename(partial, output);
            received = true;
        }
    }
    return received ? 0 : 1;
}
