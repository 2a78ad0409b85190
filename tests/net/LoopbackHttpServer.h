// A real HTTP or HTTPS server on 127.0.0.1 for the tests, serving on a thread of its own and
// recording every request it receives.
#pragma once

#include <httplib.h>

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tarn::net::test {

struct RecordedRequest {
    std::string method;
    std::string path;
    httplib::Headers headers;  // without the server's own REMOTE_ and LOCAL_ entries
    std::string body;          // the raw bytes as they arrived
};

class LoopbackHttpServer {
public:
    LoopbackHttpServer();                                                         // plain HTTP
    LoopbackHttpServer(const std::string& certFile, const std::string& keyFile);  // HTTPS
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // Routes are added before start(); handlers may call record().
    httplib::Server& routes() { return *m_server; }
    void start();

    int port() const { return m_port; }
    // "http://127.0.0.1:<port><path>" (https for the TLS server).
    std::u16string url(std::string_view path) const;
    std::string urlUtf8(std::string_view path) const;

    // Records a request; the raw body of a POST comes through its content reader.
    void record(const httplib::Request& request, std::string body);
    // Convenience route: records the request (raw body) and answers with the given reply.
    void recordPost(const std::string& path, std::string contentType, std::string replyBody);
    void recordGet(const std::string& path, std::string contentType, std::string replyBody);

    std::vector<RecordedRequest> requests() const;

private:
    std::unique_ptr<httplib::Server> m_server;
    std::string m_scheme;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::vector<RecordedRequest> m_requests;
};

// An ASCII text as UTF-16.
std::u16string asciiText(std::string_view ascii);

// The value of one header (case-insensitive name); "" when it is absent.
std::string headerValue(const RecordedRequest& request, const std::string& name);
// How often a header occurs.
std::size_t headerCount(const RecordedRequest& request, const std::string& name);

}  // namespace tarn::net::test
