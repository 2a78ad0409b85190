// A loopback TCP port that is bound but never listens: every connection to it is refused.
#pragma once

#include <asio.hpp>

namespace tarn::net::test {

class ClosedLoopbackPort {
public:
    ClosedLoopbackPort()
        : m_socket(m_io, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0)) {}
    int port() const { return m_socket.local_endpoint().port(); }

private:
    asio::io_context m_io;
    asio::ip::tcp::socket m_socket;  // held bound so nobody else listens there meanwhile
};

}  // namespace tarn::net::test
