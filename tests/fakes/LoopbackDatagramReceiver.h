// A UDP socket on loopback that takes one datagram at a time with a bounded wait: a datagram that
// never comes fails the test that waits for it instead of hanging it.
#pragma once

#include <asio.hpp>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarn::fakes {

class LoopbackDatagramReceiver {
public:
    // Port 0 takes any free port. Asio's UDP sockets do not share their port.
    explicit LoopbackDatagramReceiver(std::string_view host = "127.0.0.1", std::uint16_t port = 0)
        : m_socket(m_context, {asio::ip::make_address(std::string(host)), port}) {}

    std::uint16_t port() const { return m_socket.local_endpoint().port(); }

    // The next datagram, or nullopt when none arrives within the wait.
    std::optional<std::string> receive(std::chrono::milliseconds wait) {
        std::string buffer(70000, '\0');  // above the largest UDP payload
        std::optional<std::string> result;
        m_socket.async_receive(asio::buffer(buffer), [&](std::error_code ec, std::size_t n) {
            if (!ec) {
                result = buffer.substr(0, n);
            }
        });
        m_context.restart();
        m_context.run_for(wait);
        if (!result) {
            // The pending receive must end before its buffer and result go.
            m_socket.cancel();
            m_context.restart();
            m_context.run();
        }
        return result;
    }

private:
    asio::io_context m_context;
    asio::ip::udp::socket m_socket;
};

}  // namespace tarn::fakes
