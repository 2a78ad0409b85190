// HttpClient against real HTTP and HTTPS servers on 127.0.0.1: what arrives, byte for
// byte, and how replies and failures come back.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <set>

#include "ClosedLoopbackPort.h"
#include "LoopbackHttpServer.h"
#include "RawHttpServer.h"
#include "TestTls.h"
#include "net/HttpClient.h"

namespace tarn::net {
namespace {

using test::headerValue;
using test::RecordedRequest;

// The exact Accept value the client must send on every request; the tests compare it byte for
// byte.
constexpr const char* kAccept = "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";
// The exact User-Agent the client sends on GET and on both kinds of POST.
constexpr const char* kAgent = "Mozilla/3.0 (compatible; Indy Library)";

// Collects the distinct header names so a test can compare the full set that was sent, which
// catches an extra header as well as a missing one; repeated names collapse into one entry.
std::set<std::string> headerNames(const RecordedRequest& request) {
    std::set<std::string> names;
    for (const auto& entry : request.headers) {
        names.insert(entry.first);
    }
    return names;
}

// A minimal one-field form whose third argument is true, for tests that only need some form body
// to post.
FormFields oneField() {
    FormFields fields;
    fields.AddFormField(u"f", u"v", true);
    return fields;
}

// Runs the call and returns the HttpError's message so tests can compare whole messages. A call
// that returns normally yields a marker text that no expected message equals, and any other
// exception type propagates and fails the test.
std::string errorText(const std::function<void()>& call) {
    try {
        call();
    } catch (const HttpError& error) {
        return error.what();
    }
    return "(no HttpError)";
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reply names iso-8859-1 but carries UTF-8 bytes, which lets the GET test show that
        // the charset is ignored.
        server.recordGet("/lines", "text/plain; charset=iso-8859-1", "\xD8\xB3\nb");
        // Multipart bodies go through the server's own parser; only the request is recorded.
        server.routes().Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
            // The request is recorded with an empty body because this handler takes the parsed
            // request and never reads the raw content.
            server.record(req, "");
            res.set_content("\xD8\xB3 ok", "text/plain; charset=utf-8");
        });
        server.recordPost("/json", "application/json", "{\"r\":\"\xD8\xB3\"}");
        // The 404 carries a body, which must not come back as returned text.
        server.routes().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("gone", "text/plain");
        });
        // A 500 with no body, used by both kinds of POST.
        server.routes().Post(
            "/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        // Holds the server thread until TearDown releases it or 60 seconds pass, so the timeout
        // test gets no reply at all.
        server.routes().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(slowMutex);
            // The predicate covers spurious wake-ups and a release that happened before the wait
            // began.
            slowDone.wait_for(lock, std::chrono::seconds(60), [this] { return slowReleased; });
            res.set_content("late", "text/plain");
        });
        server.start();
    }

    // Releases any /slow handler that is still waiting. TearDown runs before the members are
    // destroyed, so the server's destructor can stop without waiting out the 60 seconds.
    void TearDown() override {
        {
            // The flag is set under the mutex so the handler cannot check it, miss the change and
            // then sleep through the notification.
            const std::lock_guard lock(slowMutex);
            slowReleased = true;
        }
        slowDone.notify_all();
    }

    test::LoopbackHttpServer server;
    HttpClient module;
    std::mutex slowMutex;
    std::condition_variable slowDone;
    bool slowReleased = false;
};

// The reply body is two UTF-8 bytes, a line feed and "b". getText returns the lines joined by CR
// LF, with one after the last line as well, so a body without a final newline still ends in
// "\r\n".
TEST_F(HttpClientTest, GetSendsTheFixedHeadersAndRejoinsLines) {
    // The reply's charset is not consulted: GET bodies are UTF-8.
    EXPECT_EQ(module.getText(server.url("/lines")), u"\u0633\r\nb\r\n");
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const RecordedRequest& get = requests[0];
    EXPECT_EQ(get.method, "GET");
    // A GET carries Content-Encoding and Content-Type even though it has no body, and it has no
    // Content-Length. The set comparison also rules out a Cookie or any other header.
    EXPECT_EQ(headerNames(get), (std::set<std::string>{"Accept", "Content-Encoding", "Content-Type",
                                                       "Host", "User-Agent"}));
    EXPECT_EQ(headerValue(get, "Accept"), kAccept);
    EXPECT_EQ(headerValue(get, "User-Agent"), kAgent);
    EXPECT_EQ(headerValue(get, "Content-Encoding"), "utf-8");
    EXPECT_EQ(headerValue(get, "Content-Type"), "text/html");
    EXPECT_EQ(get.body, "");
}

// Uses the raw server because it keeps the request exactly as it was sent, including header order,
// which the loopback server's parsed headers cannot show.
TEST(HttpClientRawTest, FormPostSendsTheFieldListExactly) {
    test::RawHttpServer server(test::httpReply(200, "text/plain; charset=utf-8", "\xD8\xB3 ok"));
    // A fixed boundary makes the expected body predictable.
    FormFields fields("b0undary");
    // With the third argument true, the part is labelled UTF-8 with 8bit coding and the text goes
    // out as UTF-8 bytes.
    fields.AddFormField(u"cmd", u"\u0633\u0644\u0627\u0645", true);
    // With the third argument false, the part gets plain text/plain with quoted-printable coding,
    // and the non-ASCII character is sent as "?" while the ASCII spaces stay as they are.
    fields.AddFormField(u"mab", u"12 500 \u0628", false);
    HttpClient module;
    // The query string must reach the request line unchanged.
    EXPECT_EQ(module.postForm(test::asciiText(server.base() + "/form?a=1"), fields), u"\u0633 ok");
    const std::string body =
        "--b0undary\r\n"
        "Content-Disposition: form-data; name=\"cmd\"\r\n"
        "Content-Type: text/plain; charset=utf-8\r\n"
        "Content-Transfer-Encoding: 8bit\r\n"
        "\r\n"
        "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85\r\n"
        "--b0undary\r\n"
        "Content-Disposition: form-data; name=\"mab\"\r\n"
        "Content-Type: text/plain\r\n"
        "Content-Transfer-Encoding: quoted-printable\r\n"
        "\r\n"
        "12 500 ?\r\n"
        "--b0undary--\r\n";
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0],
              "POST /form?a=1 HTTP/1.1\r\n"
              "Host: 127.0.0.1:" +
                  std::to_string(server.port()) +
                  "\r\n"
                  "User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"
                  "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"
                  "Content-Encoding: utf-8\r\n"
                  "Content-Type: multipart/form-data; boundary=b0undary\r\n"
                  "Content-Length: 295\r\n"
                  "\r\n" +
                  body);
}

// httplib's own multipart parser must accept the body and give back each field's name, content and
// type.
TEST_F(HttpClientTest, ServerSideMultipartParserReadsTheFields) {
    std::multimap<std::string, std::string> received;
    // The lambda captures the local map by reference, and the test reads the map only after
    // postForm returns.
    server.routes().Post("/parsed", [&received](const httplib::Request& req, httplib::Response&) {
        // req.files is a multimap keyed by field name, so the fields come out sorted by name
        // rather than in sending order, which is why the expected map is ordered this way.
        for (const auto& [name, file] : req.files) {
            received.emplace(name, file.content + "|" + file.content_type);
        }
    });
    FormFields fields;
    // A value containing CR LF and "=" checks that an 8bit part passes through untouched and that
    // its line break is not taken as the end of the part.
    fields.AddFormField(u"sharh", u"\u0633\r\n=x", true);
    fields.AddFormField(u"cmd", u"a", true);
    // The handler sets no content, so the returned text is empty.
    EXPECT_EQ(module.postForm(server.url("/parsed"), fields), u"");
    EXPECT_EQ(received, (std::multimap<std::string, std::string>{
                            {"cmd", "a|text/plain; charset=utf-8"},
                            {"sharh", "\xD8\xB3\r\n=x|text/plain; charset=utf-8"}}));
}

// The character outside the BMP must go out as its four UTF-8 bytes, so the UTF-16 surrogate pair
// has to be combined before it is encoded.
TEST_F(HttpClientTest, JsonPostSendsUtf8AndDecodesTheReplyAsUtf8) {
    EXPECT_EQ(module.postJson(server.url("/json"), u"{\"t\":\"\u0633 \U0001F600\"}"),
              u"{\"r\":\"\u0633\"}");
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const RecordedRequest& post = requests[0];
    // Unlike the GET, a JSON post includes Content-Length.
    EXPECT_EQ(headerNames(post),
              (std::set<std::string>{"Accept", "Content-Encoding", "Content-Length", "Content-Type",
                                     "Host", "User-Agent"}));
    // JSON posts send "UTF-8" in capitals, where GET and form posts send "utf-8".
    EXPECT_EQ(headerValue(post, "Content-Encoding"), "UTF-8");
    EXPECT_EQ(headerValue(post, "Content-Type"), "application/json");
    EXPECT_EQ(headerValue(post, "User-Agent"), kAgent);
    EXPECT_EQ(post.body, "{\"t\":\"\xD8\xB3 \xF0\x9F\x98\x80\"}");
}

// The client keeps state between calls, and after two POSTs a GET must not carry a body, a
// Content-Length or the form's Content-Type.
TEST_F(HttpClientTest, GetAfterPostOnTheSameClientIsAGet) {
    module.postJson(server.url("/json"), u"{}");
    module.postForm(server.url("/form"), oneField());
    module.getText(server.url("/lines"));
    const auto requests = server.requests();
    // There are three entries because /json, /form and /lines all record.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[2].method, "GET");
    EXPECT_EQ(headerValue(requests[2], "Content-Type"), "text/html");
    EXPECT_EQ(test::headerCount(requests[2], "Content-Length"), 0u);
}

// Reply decoding for both kinds of POST: a charset parameter is used when present. XML and JSON
// without one are read as UTF-8. Any other type without a charset, or no type at all, maps each
// byte to the code point of equal value. For example, "text/plain" with bytes D8 B3 gives U+00D8
// U+00B3.
TEST_F(HttpClientTest, RepliesAreDecodedByTheirCharset) {
    struct Case {
        const char* contentType;
        std::string body;
        std::u16string text;
    };
    const Case cases[] = {
        {"text/plain; charset=windows-1256", "\xD3\xE1\xC7\xE3", u"\u0633\u0644\u0627\u0645"},
        {"application/xml", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\xD8\xB3",
         u"<?xml version=\"1.0\" encoding=\"utf-8\"?>\u0633"},
        {"application/json", "\"\xD8\xB3\"", u"\"\u0633\""},
        {"text/plain", "\xD8\xB3", u"\u00D8\u00B3"},
        {"", "\xE9", u"\u00E9"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Each case gets its own path. The lambda holds a reference to its case, which stays valid
        // while the test body runs.
        server.routes().Post("/cs" + std::to_string(i),
                             [&c = cases[i]](const httplib::Request&, httplib::Response& res) {
                                 res.body = c.body;
                                 // An empty contentType means no Content-Type header at all,
                                 // because set_content would always add one.
                                 if (*c.contentType != '\0') {
                                     res.set_header("Content-Type", c.contentType);
                                 }
                             });
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(std::string("Content-Type \"") + cases[i].contentType + "\"");
        const std::u16string url = server.url("/cs" + std::to_string(i));
        EXPECT_EQ(module.postJson(url, u"{}"), cases[i].text);
        // Both calls go to the same POST route, and the handler ignores the form body.
        EXPECT_EQ(module.postForm(url, oneField()), cases[i].text);
    }
}

TEST_F(HttpClientTest, RedirectsAreFollowed) {
    server.routes().Get("/old", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("/lines", 302);
    });
    server.routes().Post("/moved", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("/json", 307);  // 307 keeps the method and the body
    });
    EXPECT_EQ(module.getText(server.url("/old")), u"\u0633\r\nb\r\n");
    EXPECT_EQ(module.postJson(server.url("/moved"), u"[1]"), u"{\"r\":\"\u0633\"}");
    const auto requests = server.requests();
    // Only /lines and /json record, so the two entries are the redirect targets; /old and /moved
    // leave no trace.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].path, "/json");
    // The body of the redirected POST reaches the new target unchanged.
    EXPECT_EQ(requests[1].body, "[1]");
}

TEST_F(HttpClientTest, RedirectsToOtherSchemesAreRefused) {
    server.routes().Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("file:///etc/hostname", 302);
    });
    EXPECT_EQ(errorText([&] { module.getText(server.url("/to-file")); }),
              "HTTP request to 127.0.0.1 failed: Unsupported protocol");
    EXPECT_EQ(errorText([&] { module.getText(u"ftp://127.0.0.1/x"); }),
              "HTTP request to 127.0.0.1 failed: Unsupported protocol");
}

TEST_F(HttpClientTest, CookiesCarryOverToLaterRequests) {
    server.routes().Get("/login", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Set-Cookie", "sid=42; Path=/");
    });
    module.getText(server.url("/login"));
    module.getText(server.url("/lines"));
    module.postJson(server.url("/json"), u"{}");
    const auto requests = server.requests();
    // /login does not record, so the two entries are the GET /lines and the POST /json sent after
    // the cookie was set.
    ASSERT_EQ(requests.size(), 2u);
    // Only name=value goes out; the Path attribute stays in the store.
    EXPECT_EQ(headerValue(requests[0], "Cookie"), "sid=42");
    EXPECT_EQ(headerValue(requests[1], "Cookie"), "sid=42");
    HttpClient other;  // each module has a cookie store of its own
    other.getText(server.url("/lines"));
    // The second client's request carries no Cookie header.
    EXPECT_EQ(test::headerCount(server.requests().back(), "Cookie"), 0u);
}

// The messages name only the host and the status, so neither the "password=secret" query nor the
// JSON body appears in them.
TEST_F(HttpClientTest, ErrorStatusesFailWithoutNamingWhatWasSent) {
    EXPECT_EQ(errorText([&] { module.getText(server.url("/missing?password=secret")); }),
              "HTTP request to 127.0.0.1 failed: status 404");
    EXPECT_EQ(errorText([&] { module.postJson(server.url("/missing"), u"{\"pw\":1}"); }),
              "HTTP request to 127.0.0.1 failed: status 500");
    FormFields fields;
    fields.AddFormField(u"a", u"b", true);
    // postForm does not throw on an error status; it returns empty text instead.
    EXPECT_EQ(module.postForm(server.url("/missing"), fields), u"");
    try {
        // HttpError also gives the status and host as separate values.
        module.getText(server.url("/missing"));
        ADD_FAILURE() << "no HttpError for status 404";
    } catch (const HttpError& error) {
        EXPECT_EQ(error.status(), 404);
        EXPECT_EQ(error.host(), "127.0.0.1");
    }
}

TEST_F(HttpClientTest, UnreachableAddressFails) {
    // A port that is bound but not listening, so a connection to it fails.
    const test::ClosedLoopbackPort closed;
    const std::u16string url =
        test::asciiText("http://127.0.0.1:" + std::to_string(closed.port()) + "/x");
    const std::string expected = "HTTP request to 127.0.0.1 failed: Couldn't connect to server";
    EXPECT_EQ(errorText([&] { module.getText(url); }), expected);
    EXPECT_EQ(errorText([&] { module.postJson(url, u"{}"); }), expected);
    // postForm reports the failure by returning empty text rather than by throwing.
    EXPECT_EQ(module.postForm(url, FormFields()), u"");
}

TEST_F(HttpClientTest, AServerThatNeverAnswersTimesOut) {
    // The 300 ms limit is far below the /slow handler's 60-second wait, so the client gives up
    // first; TearDown releases the handler afterwards.
    module.setTimeoutsForTesting(std::chrono::seconds(10), std::chrono::milliseconds(300));
    EXPECT_EQ(errorText([&] { module.getText(server.url("/slow")); }),
              "HTTP request to 127.0.0.1 failed: Timeout was reached");
}

class HttpClientTlsTest : public ::testing::Test {
protected:
    // The TLS material is created once for the whole suite and shared by its tests.
    static void SetUpTestSuite() { tls = std::make_unique<test::TestTls>(); }
    static void TearDownTestSuite() { tls.reset(); }

    static std::unique_ptr<test::TestTls> tls;
};
std::unique_ptr<test::TestTls> HttpClientTlsTest::tls;

TEST_F(HttpClientTlsTest, TrustedCertificateWorks) {
    test::LoopbackHttpServer server(tls->serverCert(), tls->serverKey());
    server.recordGet("/lines", "text/plain", "a\nb");
    server.recordPost("/json", "application/json", "{}");
    server.routes().Post("/form", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.files.begin()->second.content, "text/plain");
    });
    server.start();
    HttpClient module;
    // Without this the client rejects the server, as the untrusted-certificate test shows.
    module.setCaFile(tls->caFile());
    EXPECT_EQ(module.getText(server.url("/lines")), u"a\r\nb\r\n");
    EXPECT_EQ(module.postJson(server.url("/json"), u"[]"), u"{}");
    EXPECT_EQ(module.postForm(server.url("/form"), oneField()), u"v");
    // There are two entries because the /form route here echoes the first part's content and does
    // not record.
    EXPECT_EQ(server.requests().size(), 2u);
}

// An https to http redirect is refused for both GET and a 307 POST, while https to https and http
// to https redirects are followed.
TEST_F(HttpClientTlsTest, ARedirectFromHttpsToHttpIsRefusedAndTheOtherWayFollowed) {
    test::LoopbackHttpServer plain;
    plain.recordGet("/lines", "text/plain", "plain");
    plain.recordPost("/json", "application/json", "{\"plain\":1}");
    test::LoopbackHttpServer secure(tls->serverCert(), tls->serverKey());
    secure.recordGet("/lines", "text/plain", "secure");
    // The handlers capture the other server by reference; both servers live until the test ends.
    plain.routes().Get("/up", [&secure](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(secure.urlUtf8("/lines"), 302);
    });
    secure.routes().Get("/down", [&plain](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(plain.urlUtf8("/lines"), 302);
    });
    secure.routes().Post("/down", [&plain](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(plain.urlUtf8("/json"), 307);
    });
    secure.routes().Get("/stay", [&secure](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(secure.urlUtf8("/lines"), 301);
    });
    plain.start();
    secure.start();
    HttpClient module;
    module.setCaFile(tls->caFile());
    const std::string refused = "HTTP request to 127.0.0.1 failed: Unsupported protocol";
    EXPECT_EQ(errorText([&] { module.getText(secure.url("/down")); }), refused);
    EXPECT_EQ(errorText([&] { module.postJson(secure.url("/down"), u"{\"pw\":1}"); }), refused);
    // The refusal happens before any request reaches the plain server.
    EXPECT_TRUE(plain.requests().empty());
    // A 301 that stays on https is followed.
    EXPECT_EQ(module.getText(secure.url("/stay")), u"secure\r\n");
    EXPECT_EQ(module.getText(plain.url("/up")), u"secure\r\n");
}

// getText and postJson throw the same message, and postForm returns empty text. Neither server
// records anything, because the handshake fails before any request is read.
TEST_F(HttpClientTlsTest, UntrustedCertificateFailsLikeAnUnreachableServer) {
    test::LoopbackHttpServer trusted(tls->serverCert(), tls->serverKey());
    test::LoopbackHttpServer untrusted(tls->untrustedCert(), tls->untrustedKey());
    for (test::LoopbackHttpServer* server : {&trusted, &untrusted}) {
        server->recordGet("/lines", "text/plain", "a");
        server->recordPost("/json", "application/json", "{}");
        server->start();
    }
    HttpClient pinned;
    pinned.setCaFile(tls->caFile());
    HttpClient systemStore;  // knows nothing of the test CA
    const std::string expected =
        "HTTP request to 127.0.0.1 failed: SSL peer certificate or SSH remote key was not OK";
    struct Case {
        const char* name;
        HttpClient* module;
        test::LoopbackHttpServer* server;
    };
    for (const Case& c : {Case{"test CA, untrusted server", &pinned, &untrusted},
                          Case{"system store, test CA's server", &systemStore, &trusted},
                          Case{"system store, untrusted server", &systemStore, &untrusted}}) {
        SCOPED_TRACE(c.name);
        HttpClient* const module = c.module;
        test::LoopbackHttpServer* const server = c.server;
        EXPECT_EQ(errorText([&] { module->getText(server->url("/lines")); }), expected);
        EXPECT_EQ(errorText([&] { module->postJson(server->url("/json"), u"{}"); }), expected);
        EXPECT_EQ(module->postForm(server->url("/json"), oneField()), u"");
    }
    EXPECT_TRUE(untrusted.requests().empty());
    EXPECT_TRUE(trusted.requests().empty());
}

}  // namespace
}  // namespace tarn::net
