// UDP sending with Asio. The socket stays unconnected: a connected UDP socket on Linux fails
// its next send with ECONNREFUSED after nobody listened, and the channel must not care.
#include "shared/UdpDatagramSender.h"

#include <asio.hpp>

namespace tarn {

struct UdpDatagramSender::Socket {
    asio::io_context context;
    asio::ip::udp::socket socket{context};
    asio::ip::udp::endpoint destination;
};

UdpDatagramSender::UdpDatagramSender(std::string host, std::uint16_t port)
    : m_host(std::move(host)), m_port(port) {}

UdpDatagramSender::~UdpDatagramSender() = default;

void UdpDatagramSender::send(std::string_view payload) {
    if (!m_socket) {
        auto fresh = std::make_unique<Socket>();
        fresh->destination = {asio::ip::make_address(m_host), m_port};
        fresh->socket.open(fresh->destination.protocol());
        m_socket = std::move(fresh);
    }
    m_socket->socket.send_to(asio::buffer(payload.data(), payload.size()), m_socket->destination);
}

}  // namespace tarn
