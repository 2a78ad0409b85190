// Starting, recording and stopping the tests' loopback servers.
#include "LoopbackHttpServer.h"

#include <chrono>
#include <stdexcept>

namespace tarn::net::test {

namespace {

// An empty content type sends none at all.
void answer(httplib::Response& response, const std::string& contentType, const std::string& body) {
    // With no content type only the body is set, so the reply has no Content-Type header;
    // set_content would always add one.
    if (contentType.empty()) {
        response.body = body;
    } else {
        response.set_content(body, contentType);
    }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer()
    : m_server(std::make_unique<httplib::Server>()), m_scheme("http") {}

LoopbackHttpServer::LoopbackHttpServer(const std::string& certFile, const std::string& keyFile)
    : m_server(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str())),
      m_scheme("https") {
    // An SSLServer that cannot load its files reports is_valid false, and that is turned into an
    // exception here rather than a failure later in start().
    if (!m_server->is_valid()) {
        throw std::runtime_error("test TLS server cannot load its certificate");
    }
}

LoopbackHttpServer::~LoopbackHttpServer() {
    // The thread is joinable only after start(), so a server that was never started has nothing to
    // stop.
    if (m_thread.joinable()) {
        m_server->stop();
        m_thread.join();
    }
}

void LoopbackHttpServer::start() {
    // Idle kept-alive connections are limited to one second.
    m_server->set_keep_alive_timeout(1);
    // Port 0 lets the system choose a free port; a failure gives a value of zero or below.
    m_port = m_server->bind_to_any_port("127.0.0.1");
    if (m_port <= 0) {
        throw std::runtime_error("test server cannot bind a loopback port");
    }
    // listen_after_bind blocks this thread until stop().
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // stop() only works once the server runs; wait for it (no time limit needed: it is local).
    while (!m_server->is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Each byte is widened to one UTF-16 unit, so the path must be ASCII.
std::u16string LoopbackHttpServer::url(std::string_view path) const {
    return asciiText(urlUtf8(path));
}

std::string LoopbackHttpServer::urlUtf8(std::string_view path) const {
    return m_scheme + "://127.0.0.1:" + std::to_string(m_port) + std::string(path);
}

void LoopbackHttpServer::record(const httplib::Request& request, std::string body) {
    RecordedRequest entry{request.method, request.path, {}, std::move(body)};
    for (const auto& [name, value] : request.headers) {
        // rfind(prefix, 0) == 0 tests "starts with". It drops entries the server adds itself,
        // which no client sent.
        if (name.rfind("REMOTE_", 0) != 0 && name.rfind("LOCAL_", 0) != 0) {
            entry.headers.emplace(name, value);
        }
    }
    // Handlers run on server threads, so the list is guarded. The entry is built before locking to
    // keep the lock short.
    const std::lock_guard lock(m_mutex);
    m_requests.push_back(std::move(entry));
}

void LoopbackHttpServer::recordPost(const std::string& path, std::string contentType,
                                    std::string replyBody) {
    // The content-reader form of the handler leaves the body unread until the reader is called, so
    // the recorded body is the raw bytes.
    m_server->Post(path, [this, contentType, replyBody](const httplib::Request& request,
                                                        httplib::Response& response,
                                                        const httplib::ContentReader& reader) {
        std::string body;
        // Every chunk is appended, and returning true keeps reading.
        reader([&body](const char* data, std::size_t length) {
            body.append(data, length);
            return true;
        });
        record(request, std::move(body));
        answer(response, contentType, replyBody);
    });
}

void LoopbackHttpServer::recordGet(const std::string& path, std::string contentType,
                                   std::string replyBody) {
    m_server->Get(path, [this, contentType, replyBody](const httplib::Request& request,
                                                       httplib::Response& response) {
        // For a GET the server has already read any body into request.body.
        record(request, request.body);
        answer(response, contentType, replyBody);
    });
}

// Returns a copy taken under the lock, so the caller can read it while requests keep arriving.
std::vector<RecordedRequest> LoopbackHttpServer::requests() const {
    const std::lock_guard lock(m_mutex);
    return m_requests;
}

std::u16string asciiText(std::string_view ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

std::string headerValue(const RecordedRequest& request, const std::string& name) {
    const auto found = request.headers.find(name);
    // find returns the first of several headers with that name.
    return found == request.headers.end() ? std::string() : found->second;
}

std::size_t headerCount(const RecordedRequest& request, const std::string& name) {
    return request.headers.count(name);
}

}  // namespace tarn::net::test
