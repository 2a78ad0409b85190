// The three request operations of HttpClient and the headers each one sends.
#include "net/HttpClient.h"

#include <utility>

#include "net/ReplyText.h"
#include "net/RequestUrl.h"
#include "platform/TextCodec.h"

namespace tarn::net {

HttpClient::HttpClient() = default;

std::u16string HttpClient::getText(std::u16string_view url) {
    HttpRequest request;
    request.method = HttpMethod::Get;
    request.url = requestUrl(url);
    // Sent although a GET has no body: servers of the report scripts expect them.
    request.headers = {"Content-Encoding: utf-8", "Content-Type: text/html"};
    return joinLinesCrLf(m_curl.perform(request).body);
}

std::u16string HttpClient::postForm(std::u16string_view url, const FormFields& fields) noexcept {
    try {
        const std::string body = fields.body();
        HttpRequest request;
        request.method = HttpMethod::Post;
        request.url = requestUrl(url);
        request.headers = {"Content-Encoding: utf-8", "Content-Type: " + fields.contentType()};
        request.body = body;
        const HttpReply reply = m_curl.perform(request);
        return decodeReplyBody(reply.contentType, reply.body);
    } catch (...) {
        // A form post reports failure to the script only as the empty text.
        return {};
    }
}

std::u16string HttpClient::postJson(std::u16string_view url, std::u16string_view body) {
    const std::string bytes = platform::utf16ToUtf8(body);
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = requestUrl(url);
    request.headers = {"Content-Encoding: UTF-8", "Content-Type: application/json"};
    request.body = bytes;
    const HttpReply reply = m_curl.perform(request);
    return decodeReplyBody(reply.contentType, reply.body);
}

void HttpClient::setCaFile(std::string path) {
    m_curl.setCaFile(std::move(path));
}

void HttpClient::setTimeoutsForTesting(std::chrono::milliseconds connect,
                                       std::chrono::milliseconds total) {
    m_curl.setTimeouts(connect, total);
}

}  // namespace tarn::net
