// The status sender on an unconnected UDP socket (Asio): nothing is learnt of the receiver, so
// a text sent while no panel listens is simply lost.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "shared/DatagramSender.h"
#include "shared/StatusDatagram.h"

namespace tarn {

class UdpDatagramSender final : public DatagramSender {
public:
    explicit UdpDatagramSender(std::string host = kStatusHost, std::uint16_t port = kStatusPort);
    ~UdpDatagramSender() override;
    UdpDatagramSender(const UdpDatagramSender&) = delete;
    UdpDatagramSender& operator=(const UdpDatagramSender&) = delete;

    // The socket is created on first use and kept for the life of the sender.
    void send(std::string_view payload) override;

private:
    struct Socket;
    std::string m_host;
    std::uint16_t m_port;
    std::unique_ptr<Socket> m_socket;
};

}  // namespace tarn
