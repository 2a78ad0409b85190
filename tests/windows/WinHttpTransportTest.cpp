// The HTTP client on WinHTTP against a one-request loopback server in the test: the designed
// headers, GET lines, JSON POST with a reply in a Windows code page, error statuses, refusals.
#include <gtest/gtest.h>

#include <asio/connect.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/read_until.hpp>
#include <asio/write.hpp>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "net/HttpClient.h"
#include "net/SmsGateway.h"
#include "platform/TextCodec.h"

namespace tarn::net {
namespace {

using asio::ip::tcp;

// Answers one request with a fixed reply and keeps the request's text.
class OneShotServer {
public:
    explicit OneShotServer(std::string reply)
        : m_acceptor(m_context, {asio::ip::make_address("127.0.0.1"), 0}),
          m_thread([this, reply = std::move(reply)] { serve(reply); }) {}
    ~OneShotServer() { m_thread.join(); }

    std::u16string url(std::string_view path) const {
        return platform::utf8ToUtf16(
            "http://127.0.0.1:" + std::to_string(m_acceptor.local_endpoint().port()) +
            std::string(path));
    }
    // Valid after the client call returned (the server answers only after reading it all).
    const std::string& request() const { return m_request; }

private:
    void serve(const std::string& reply) {
        tcp::socket socket(m_context);
        m_acceptor.accept(socket);
        std::string text;
        auto buffer = asio::dynamic_buffer(text);
        std::error_code error;
        const std::size_t headerEnd = asio::read_until(socket, buffer, "\r\n\r\n", error);
        const std::size_t at = text.find("Content-Length: ");
        if (at != std::string::npos && at < headerEnd) {
            const std::size_t length = std::stoul(text.substr(at + 16));
            const std::size_t have = text.size() - headerEnd;
            if (length > have) {
                asio::read(socket, buffer, asio::transfer_exactly(length - have), error);
            }
        }
        m_request = text;
        asio::write(socket, asio::buffer(reply), error);
    }

    asio::io_context m_context;
    tcp::acceptor m_acceptor;
    std::string m_request;
    std::thread m_thread;
};

// Answers one request with a header that promises a long body, then sends it a byte at a time,
// each well within any single wait, until the client goes away.
class TricklingServer {
public:
    TricklingServer()
        : m_acceptor(m_context, {asio::ip::make_address("127.0.0.1"), 0}),
          m_thread([this] { serve(); }) {}
    ~TricklingServer() {
        m_stop = true;
        m_thread.join();
    }
    std::u16string url() const {
        return platform::utf8ToUtf16(
            "http://127.0.0.1:" + std::to_string(m_acceptor.local_endpoint().port()) + "/");
    }

private:
    void serve() {
        tcp::socket socket(m_context);
        m_acceptor.accept(socket);
        std::string text;
        std::error_code error;
        asio::read_until(socket, asio::dynamic_buffer(text), "\r\n\r\n", error);
        const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n";
        asio::write(socket, asio::buffer(head), error);
        while (!error && !m_stop) {
            asio::write(socket, asio::buffer("x", 1), error);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    asio::io_context m_context;
    tcp::acceptor m_acceptor;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

TEST(WinHttpTransportTest, GetSendsTheDesignedHeadersAndJoinsLines) {
    OneShotServer server(
        "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 9\r\n"
        "Connection: close\r\n\r\none\ntwo\r\n");
    HttpClient http;
    EXPECT_EQ(http.getText(server.url("/a?b=1")), u"one\r\ntwo\r\n");
    EXPECT_EQ(server.request().rfind("GET /a?b=1 HTTP/1.1\r\n", 0), 0u) << server.request();
    EXPECT_NE(server.request().find("User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"),
              std::string::npos);
    EXPECT_NE(server.request().find("Accept: text/html,application/xhtml+xml,application/xml;"
                                    "q=0.9,*/*;q=0.8\r\n"),
              std::string::npos);
}

TEST(WinHttpTransportTest, JsonPostDecodesAReplyInAWindowsCodePage) {
    // "سلام" in windows-1256.
    OneShotServer server(
        "HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=windows-1256\r\n"
        "Content-Length: 4\r\nConnection: close\r\n\r\n\xD3\xE1\xC7\xE3");
    HttpClient http;
    EXPECT_EQ(http.postJson(server.url("/j"), u"{\"t\":\"سلام\"}"), u"سلام");
    EXPECT_EQ(server.request().rfind("POST /j HTTP/1.1\r\n", 0), 0u);
    EXPECT_NE(server.request().find("\r\n\r\n{\"t\":\"\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85\"}"),
              std::string::npos)
        << server.request();
}

TEST(WinHttpTransportTest, ErrorStatusThrowsWithTheStatusAndHost) {
    OneShotServer server(
        "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    HttpClient http;
    try {
        http.getText(server.url("/missing"));
        FAIL() << "no error";
    } catch (const HttpError& error) {
        EXPECT_EQ(error.status(), 404);
        EXPECT_EQ(error.host(), "127.0.0.1");
    }
}

// On Linux libcurl's total timeout bounds a request; here the same deadline must hold against a
// server whose every byte comes before any single wait runs out.
TEST(WinHttpTransportTest, ATricklingServerCannotHoldARequestPastItsDeadline) {
    TricklingServer server;
    HttpClient http;
    http.setTimeoutsForTesting(std::chrono::seconds(10), std::chrono::milliseconds(300));
    try {
        http.getText(server.url());
        FAIL() << "no error";
    } catch (const HttpError& error) {
        EXPECT_STREQ(error.what(),
                     "HTTP request to 127.0.0.1 failed: no complete reply within 300 ms");
    }
}

TEST(WinHttpTransportTest, TheSmsRequestFollowsNoRedirect) {
    OneShotServer server(
        "HTTP/1.1 307 Temporary Redirect\r\nLocation: /elsewhere\r\nContent-Type: text/xml\r\n"
        "Content-Length: 22\r\nConnection: close\r\n\r\n<s/\">77001122</string>");
    SmsGateway sms(platform::utf16ToUtf8(server.url("")));
    EXPECT_EQ(sms.sendSms(u"1", u"u", u"secret", u"b", u"2", u"0", false), kSmsSendFailed);
    EXPECT_EQ(server.request().rfind("POST /api/SMSsendList HTTP/1.1\r\n", 0), 0u);
}

TEST(WinHttpTransportTest, RefusedConnectionThrows) {
    asio::io_context context;
    tcp::acceptor closed(context, {asio::ip::make_address("127.0.0.1"), 0});
    const auto port = closed.local_endpoint().port();
    closed.close();
    HttpClient http;
    EXPECT_THROW(http.getText(platform::utf8ToUtf16("http://127.0.0.1:" + std::to_string(port))),
                 HttpError);
}

}  // namespace
}  // namespace tarn::net
