// One connection at a time: read the head, read Content-Length bytes, answer, close.
#include "RawHttpServer.h"

#include <cctype>

namespace tarn::net::test {

namespace {

std::size_t contentLength(std::string_view head) {
    std::string lower(head);
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // The leading CR LF matches the header only at the start of a line. 17 is the length of that
    // pattern, so stoul starts at the value and skips leading spaces. With no such header there is
    // no body.
    const std::size_t at = lower.find("\r\ncontent-length:");
    return at == std::string::npos ? 0 : std::stoul(lower.substr(at + 17));
}

}  // namespace

std::string httpReply(int status, std::string_view contentType, std::string_view body) {
    // The reason phrase is arbitrary, since clients act on the status code.
    std::string reply = "HTTP/1.1 " + std::to_string(status) + " Whatever\r\n";
    if (!contentType.empty()) {
        reply += "Content-Type: " + std::string(contentType) + "\r\n";
    }
    // "Connection: close" matches the server closing the connection after each reply.
    reply += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
    return reply + std::string(body);
}

RawHttpServer::RawHttpServer(std::string reply)
    : m_reply(std::move(reply)),
      m_acceptor(m_io, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0)),
      m_port(m_acceptor.local_endpoint().port()),
      m_thread([this] { serve(); }) {}

RawHttpServer::~RawHttpServer() {
    // The flag is set before connecting, so the serve loop, woken by this connection, sees it and
    // ends.
    m_stopping = true;
    // A connection of our own wakes the blocking accept so the thread sees the flag.
    asio::error_code ignored;
    asio::ip::tcp::socket wake(m_io);
    wake.connect(m_acceptor.local_endpoint(), ignored);
    m_thread.join();
}

std::string RawHttpServer::base() const {
    return "http://127.0.0.1:" + std::to_string(m_port);
}

std::vector<std::string> RawHttpServer::requests() const {
    const std::lock_guard lock(m_mutex);
    return m_requests;
}

void RawHttpServer::serve() {
    while (!m_stopping) {
        asio::ip::tcp::socket socket(m_io);
        asio::error_code error;
        m_acceptor.accept(socket, error);
        // An error makes the loop try accept again; the waking connection is dropped unserved.
        if (error || m_stopping) {
            continue;
        }
        serveOne(socket);
    }
}

void RawHttpServer::serveOne(asio::ip::tcp::socket& socket) {
    std::string data;
    asio::error_code error;
    // read_until may read past the head; headEnd is the offset just after the blank line.
    const std::size_t headEnd =
        asio::read_until(socket, asio::dynamic_buffer(data), "\r\n\r\n", error);
    if (error) {
        return;
    }
    // For example, a 200-byte head with Content-Length 295 gives 495; if 300 bytes have arrived,
    // 195 more are read.
    const std::size_t total = headEnd + contentLength(std::string_view(data).substr(0, headEnd));
    if (data.size() < total) {
        asio::read(socket, asio::dynamic_buffer(data), asio::transfer_exactly(total - data.size()),
                   error);
    }
    {
        const std::lock_guard lock(m_mutex);
        // The whole request, head and body, is stored as it was received.
        m_requests.push_back(data);
    }
    asio::write(socket, asio::buffer(m_reply), error);
    // Shutting down both directions ends the connection, so the client sees where the reply ends.
    socket.shutdown(asio::ip::tcp::socket::shutdown_both, error);
}

}  // namespace tarn::net::test
