// A minimal HTTP server on 127.0.0.1 that keeps every request exactly as its bytes arrived
// (request line, headers in order, body) and answers each with one fixed reply.
#pragma once

#include <asio.hpp>
#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tarn::net::test {

// A complete HTTP/1.1 reply that closes the connection.
std::string httpReply(int status, std::string_view contentType, std::string_view body);

class RawHttpServer {
public:
    explicit RawHttpServer(std::string reply);
    ~RawHttpServer();
    RawHttpServer(const RawHttpServer&) = delete;
    RawHttpServer& operator=(const RawHttpServer&) = delete;

    int port() const { return m_port; }
    std::string base() const;  // "http://127.0.0.1:<port>"
    std::vector<std::string> requests() const;

private:
    void serve();
    void serveOne(asio::ip::tcp::socket& socket);

    const std::string m_reply;
    asio::io_context m_io;
    asio::ip::tcp::acceptor m_acceptor;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    mutable std::mutex m_mutex;
    std::vector<std::string> m_requests;
    std::thread m_thread;
};

}  // namespace tarn::net::test
