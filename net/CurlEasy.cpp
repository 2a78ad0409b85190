// The libcurl adapter: sets the shared client options, runs one request, collects the reply.
#include "net/CurlEasy.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <utility>

#include "net/HttpError.h"
#include "net/RequestUrl.h"

namespace tarn::net {

namespace {

// A reply beyond this size is refused rather than exhausting the service's memory.
constexpr std::size_t kMaxReplyBytes = 64u * 1024u * 1024u;

// Lets unique_ptr free a whole header list with curl_slist_free_all, so the list built for one
// request is released on every exit from perform, a throw included.
struct SlistFree {
    void operator()(curl_slist* list) const noexcept { curl_slist_free_all(list); }
};
using Slist = std::unique_ptr<curl_slist, SlistFree>;

// The target of collectBody for one request: body grows chunk by chunk, and tooLarge records that
// collectBody refused a chunk, so perform can report that instead of curl's generic write error.
struct ReplySink {
    std::string body;
    bool tooLarge = false;
};

// Called from C: nothing may be thrown through it.
std::size_t collectBody(char* data, std::size_t size, std::size_t count, void* user) noexcept {
    auto* sink = static_cast<ReplySink*>(user);
    // curl hands over size * count bytes in this chunk.
    const std::size_t bytes = size * count;
    try {
        // The test counts the chunk being added, so a reply of exactly kMaxReplyBytes is kept;
        // with 64 MiB already stored, a further 1-byte chunk fails it.
        if (sink->body.size() + bytes <= kMaxReplyBytes) {
            sink->body.append(data, bytes);
            return bytes;
        }
    } catch (...) {
    }
    // Reached when the cap would be passed and also when append threw, for example bad_alloc,
    // which the empty catch absorbs so that no exception crosses into C.
    sink->tooLarge = true;
    return 0;  // makes curl end the transfer with a write error
}

// An empty saved location becomes nullptr, so the option is given no path rather than an empty
// one.
const char* nullOrText(const std::string& text) {
    return text.empty() ? nullptr : text.c_str();
}

// Reads a string-valued CURLINFO item; text starts as nullptr, so an item that is not set gives
// the empty string, which callers treat as absent.
std::string infoText(CURL* handle, CURLINFO info) {
    const char* text = nullptr;
    curl_easy_getinfo(handle, info, &text);
    return text != nullptr ? text : "";
}

void initLibraryOnce() {
    static std::once_flag once;
    // call_once runs the global init once per process, even when several threads construct handles
    // at the same time.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Header order is fixed: the Accept line, then the request's own lines, then an empty Expect
// header.
Slist buildHeaders(const std::vector<std::string>& extra) {
    Slist list;
    auto append = [&list](const char* line) {
        curl_slist* grown = curl_slist_append(list.get(), line);
        if (grown == nullptr) {
            throw std::bad_alloc();
        }
        // For a non-empty list curl returns the same head pointer, and reset would free the list
        // it is still holding; releasing first hands the nodes over without freeing them.
        static_cast<void>(list.release());
        list.reset(grown);
    };
    append(kAcceptHeader);
    for (const std::string& line : extra) {
        append(line.c_str());
    }
    append("Expect:");  // no 100-continue round trip: send the body at once
    return list;
}

}  // namespace

// The store locations are read from the fresh handle before any option changes them, so
// applySettings can restore them after a custom CA file was used.
CurlEasy::CurlEasy() {
    initLibraryOnce();
    m_handle = curl_easy_init();
    if (m_handle == nullptr) {
        throw std::runtime_error("cannot create an HTTP client handle");
    }
    // The system's certificate store as libcurl was built to find it.
    m_defaultCaInfo = infoText(m_handle, CURLINFO_CAINFO);
    m_defaultCaPath = infoText(m_handle, CURLINFO_CAPATH);
    applyRequestDefaults();
}

// A moved-from object holds a null handle and has nothing to clean up.
CurlEasy::~CurlEasy() {
    if (m_handle != nullptr) {
        curl_easy_cleanup(m_handle);
    }
}

// The source keeps a null handle, so its destructor skips cleanup.
CurlEasy::CurlEasy(CurlEasy&& other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr)),
      m_caFile(std::move(other.m_caFile)),
      m_defaultCaInfo(std::move(other.m_defaultCaInfo)),
      m_defaultCaPath(std::move(other.m_defaultCaPath)),
      m_connectTimeout(other.m_connectTimeout),
      m_totalTimeout(other.m_totalTimeout) {}

// The self-check keeps a self-move from cleaning up the very handle it would then keep.
CurlEasy& CurlEasy::operator=(CurlEasy&& other) noexcept {
    if (this != &other) {
        if (m_handle != nullptr) {
            curl_easy_cleanup(m_handle);
        }
        m_handle = std::exchange(other.m_handle, nullptr);
        m_caFile = std::move(other.m_caFile);
        m_defaultCaInfo = std::move(other.m_defaultCaInfo);
        m_defaultCaPath = std::move(other.m_defaultCaPath);
        m_connectTimeout = other.m_connectTimeout;
        m_totalTimeout = other.m_totalTimeout;
    }
    return *this;
}

// Setters only store values; applySettings pushes them onto the handle at the next perform.
void CurlEasy::setCaFile(std::string path) {
    m_caFile = std::move(path);
}

void CurlEasy::setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total) {
    m_connectTimeout = connect;
    m_totalTimeout = total;
}

// Options that stay the same for every request, set once in the constructor; applySettings sets
// the per-request ones, and perform sets the write target for each call.
void CurlEasy::applyRequestDefaults() {
    curl_easy_setopt(m_handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_handle, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(m_handle, CURLOPT_COOKIEFILE, "");  // in-memory cookie engine
    // An empty proxy plus "*" for no-proxy also overrides http_proxy and friends.
    curl_easy_setopt(m_handle, CURLOPT_PROXY, "");
    curl_easy_setopt(m_handle, CURLOPT_NOPROXY, "*");
    // A 16th redirect in one chain fails the transfer.
    curl_easy_setopt(m_handle, CURLOPT_MAXREDIRS, 15L);
    curl_easy_setopt(m_handle, CURLOPT_PROTOCOLS_STR, "http,https");
    // TLS 1.2 is the lowest version accepted, and VERIFYHOST 2 requires the certificate name to
    // match the host.
    curl_easy_setopt(m_handle, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(m_handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(m_handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(m_handle, CURLOPT_WRITEFUNCTION, &collectBody);
}

void CurlEasy::applySettings(const HttpRequest& request) {
    curl_easy_setopt(m_handle, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(m_handle, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
    // A redirect to a refused scheme fails the transfer ("Unsupported protocol").
    curl_easy_setopt(m_handle, CURLOPT_REDIR_PROTOCOLS_STR,
                     isHttpsUrl(request.url) ? "https" : "http,https");
    // With the defaults this passes 30000 and 120000 milliseconds.
    curl_easy_setopt(m_handle, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(m_connectTimeout.count()));
    curl_easy_setopt(m_handle, CURLOPT_TIMEOUT_MS, static_cast<long>(m_totalTimeout.count()));
    // With no custom file, the saved defaults are set again, undoing a custom file from an earlier
    // request.
    if (m_caFile.empty()) {
        curl_easy_setopt(m_handle, CURLOPT_CAINFO, nullOrText(m_defaultCaInfo));
        curl_easy_setopt(m_handle, CURLOPT_CAPATH, nullOrText(m_defaultCaPath));
    } else {
        curl_easy_setopt(m_handle, CURLOPT_CAINFO, m_caFile.c_str());
        curl_easy_setopt(m_handle, CURLOPT_CAPATH, nullptr);  // the file alone is trusted
    }
    if (request.method == HttpMethod::Post) {
        curl_easy_setopt(m_handle, CURLOPT_POST, 1L);
        // POSTFIELDS stores only the pointer, so request.body must stay valid through
        // curl_easy_perform; perform clears it afterwards.
        curl_easy_setopt(m_handle, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(m_handle, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.body.size()));
    } else {
        // The handle remembers the last method; a GET after a POST must say so.
        curl_easy_setopt(m_handle, CURLOPT_HTTPGET, 1L);
    }
}

// host is taken before the transfer, so every HttpError carries only the host; the header list and
// sink live on this frame, which is why they are unhooked before any return.
HttpReply CurlEasy::perform(const HttpRequest& request) {
    const std::string host = hostOfUrl(request.url);
    const Slist headers = buildHeaders(request.headers);
    ReplySink sink;
    applySettings(request);
    curl_easy_setopt(m_handle, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(m_handle, CURLOPT_WRITEDATA, &sink);
    const CURLcode code = curl_easy_perform(m_handle);
    // Nothing of this request may stay referenced by the handle once it returns.
    curl_easy_setopt(m_handle, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(m_handle, CURLOPT_WRITEDATA, nullptr);
    curl_easy_setopt(m_handle, CURLOPT_POSTFIELDS, nullptr);
    // Checked before the curl code, because a refused reply also shows up as curl's write error
    // and this reason is more exact.
    if (sink.tooLarge) {
        throw HttpError(host, "reply too large (over 64 MiB)");
    }
    if (code != CURLE_OK) {
        throw HttpError(host, curl_easy_strerror(code));
    }
    HttpReply reply;
    // The status is read only after a transfer that succeeded: 404 throws with status 404, while
    // 302 passes on to the redirect check.
    curl_easy_getinfo(m_handle, CURLINFO_RESPONSE_CODE, &reply.status);
    if (reply.status >= 400) {
        throw HttpError(host, "status " + std::to_string(reply.status), reply.status);
    }
    // A redirect URL remains only when a Location was received but not followed, which is the case
    // when followRedirects is off.
    if (!infoText(m_handle, CURLINFO_REDIRECT_URL).empty()) {
        throw HttpError(host, "redirect not followed (status " + std::to_string(reply.status) + ")",
                        reply.status);
    }
    reply.contentType = infoText(m_handle, CURLINFO_CONTENT_TYPE);
    reply.body = std::move(sink.body);
    return reply;
}

}  // namespace tarn::net
