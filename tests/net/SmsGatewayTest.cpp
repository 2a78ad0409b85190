// SmsGateway: the reply mapping, and sends to a real local gateway checked byte for byte.
#include <gtest/gtest.h>

#include "ClosedLoopbackPort.h"
#include "LoopbackHttpServer.h"
#include "RawHttpServer.h"
#include "net/SmsGateway.h"

namespace tarn::net {
namespace {

// The system's texts, written out here on their own so a change in the module shows.
const std::u16string kFailed = u"خطا در ارسال";
const std::u16string k201 = u"خطا پیام ارسال ";  // with its trailing space
const std::u16string k202 = u"خطا شماره خط";
const std::u16string k203 = u"نبود شارژ کافی";
const std::u16string k204 = u"خطا رمز کاربری";

// The gateway answers with an XML string element: the payload, then "</string>" (9 bytes).
std::string gatewayReply(std::string_view payload) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<string xmlns=\"http://tempuri.org/\">" +
           std::string(payload) + "</string>";
}

std::u16string u16(std::string_view ascii) {
    return test::asciiText(ascii);
}

TEST(SmsGatewayTest, ResultTextOfReplies) {
    struct Case {
        std::u16string reply;
        std::u16string result;
    };
    const Case cases[] = {
        {u16(gatewayReply("-201")), k201},
        {u16(gatewayReply("-202")), k202},
        {u16(gatewayReply("-203")), k203},
        {u16(gatewayReply("-204")), k204},
        {u16(gatewayReply(" -204")), k204},
        {u16(gatewayReply("-205")), u"-205"},
        {u16(gatewayReply("0")), u"0"},
        {u16(gatewayReply("-0201")), k201},
        {u16(gatewayReply("-12345")), u"-12345"},
        {u16(gatewayReply("-201 ")), u"-201 "},
        {u16(gatewayReply("abc")), u"abc"},
        {u16(gatewayReply("123456789012")), u"123456789012"},
        {u16(gatewayReply("")), u""},
        {u"x/\">123456789", u""},
        {u"/\">12", u""},
        {u"/\">", u""},
        {u"a/\">-203/\">123456789", u"-203/\">"},
        {u"<string>-203</string>", kFailed},
        {u"no marker here", kFailed},
        {u"", kFailed},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SmsGateway::smsResultText(c.reply), c.result)
            << std::string(c.reply.begin(), c.reply.end());
    }
}

TEST(SmsGatewayTest, SendPostsTheFormExactly) {
    test::RawHttpServer gateway(
        test::httpReply(200, "text/xml; charset=utf-8", gatewayReply("77001122")));
    SmsGateway sms(gateway.base());
    EXPECT_EQ(sms.sendSms(u"3000", u"user", u"p=w", u" \u0633\u0644\u0627\u0645\r\nx ", u"0912",
                          u"5", true),
              u"77001122");
    const std::string form =
        "password=p%3Dw&smsNumber=3000&destination=0912&username=user&"
        "message=+%D8%B3%D9%84%D8%A7%D9%85%0D%0Ax+&min1=5&isFlash=true";
    const auto requests = gateway.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0],
              "POST /api/SMSsendList HTTP/1.1\r\n"
              "Host: 127.0.0.1:" +
                  std::to_string(gateway.port()) +
                  "\r\n"
                  "User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"
                  "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"
                  "Content-Type: application/x-www-form-urlencoded\r\n"
                  "Content-Length: " +
                  std::to_string(form.size()) +
                  "\r\n"
                  "\r\n" +
                  form);
}

// The form's lines and their encoding are SmsRequestFormTest's; here only the address.
TEST(SmsGatewayTest, ATrailingSlashOfTheAddressIsNotDoubled) {
    test::RawHttpServer gateway(test::httpReply(200, "text/xml", gatewayReply("-203")));
    SmsGateway sms(gateway.base() + "/");
    EXPECT_EQ(sms.sendSms(u"1", u"u", u"p", u"b", u"2", u"5", false), k203);
    const auto requests = gateway.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].substr(0, 32), "POST /api/SMSsendList HTTP/1.1\r\n");
}

// The mapping itself is ResultTextOfReplies; here only what the transport adds: the reply's
// bytes as they came, and statuses other than 200.
TEST(SmsGatewayTest, RepliesThroughTheGateway) {
    struct Case {
        std::string reply;
        std::u16string result;
    };
    const Case cases[] = {
        {test::httpReply(200, "text/xml", gatewayReply("-201")), k201},
        // Read byte for byte: the nine-byte cut counts bytes, not UTF-8 characters.
        {test::httpReply(200, "text/xml",
                         gatewayReply("\xD8\xB3"
                                      "abcd")),
         u"\u00D8\u00B3abcd"},
        {test::httpReply(200, "text/plain", ""), kFailed},
        {test::httpReply(500, "text/xml", gatewayReply("-203")), kFailed},
        {test::httpReply(404, "", ""), kFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        test::RawHttpServer gateway(c.reply);
        SmsGateway sms(gateway.base());
        EXPECT_EQ(sms.sendSms(u"1", u"u", u"p", u"b", u"2", u"0", false), c.result);
        EXPECT_EQ(gateway.requests().size(), 1u);
    }
}

TEST(SmsGatewayTest, EachSendUsesAConnectionOfItsOwn) {
    test::LoopbackHttpServer gateway;
    std::mutex mutex;
    std::vector<std::string> peers;
    gateway.routes().Post("/api/SMSsendList",
                          [&](const httplib::Request& req, httplib::Response& res) {
                              const std::lock_guard lock(mutex);
                              peers.push_back(req.get_header_value("REMOTE_PORT"));
                              res.set_content(gatewayReply("-202"), "text/xml");
                          });
    gateway.start();
    SmsGateway sms(gateway.urlUtf8(""));
    EXPECT_EQ(sms.sendSms(u"1", u"u", u"p", u"b", u"2", u"0", false), k202);
    EXPECT_EQ(sms.sendSms(u"1", u"u", u"p", u"b", u"2", u"0", false), k202);
    const std::lock_guard lock(mutex);
    ASSERT_EQ(peers.size(), 2u);
    EXPECT_NE(peers[0], peers[1]);
}

TEST(SmsGatewayTest, ARedirectIsNotFollowed) {
    test::LoopbackHttpServer gateway;
    gateway.recordPost("/elsewhere", "text/xml", gatewayReply("77001122"));
    for (const int status : {301, 302, 307, 308}) {
        const std::string path = "/" + std::to_string(status) + "/api/SMSsendList";
        gateway.routes().Post(
            path, [&gateway, status](const httplib::Request& req, httplib::Response& res) {
                gateway.record(req, req.body);
                // A reply that would count as sent, were the redirect's body taken for the answer.
                res.set_content(gatewayReply("-203"), "text/xml");
                res.set_redirect("/elsewhere", status);
            });
    }
    gateway.start();
    for (const int status : {301, 302, 307, 308}) {
        SmsGateway sms(gateway.urlUtf8("/" + std::to_string(status)));
        EXPECT_EQ(sms.sendSms(u"1", u"u", u"secret", u"b", u"2", u"0", false), kFailed) << status;
    }
    const auto requests = gateway.requests();
    ASSERT_EQ(requests.size(), 4u);
    for (const auto& request : requests) {
        EXPECT_NE(request.path, "/elsewhere");
    }
}

TEST(SmsGatewayTest, UnreachableOrSilentGatewayGivesTheFailureText) {
    const test::ClosedLoopbackPort closed;
    SmsGateway refused("http://127.0.0.1:" + std::to_string(closed.port()));
    EXPECT_EQ(refused.sendSms(u"1", u"u", u"p", u"b", u"2", u"0", false), kFailed);

    test::LoopbackHttpServer silent;
    std::mutex mutex;
    std::condition_variable released;
    bool done = false;
    silent.routes().Post("/api/SMSsendList", [&](const httplib::Request&, httplib::Response&) {
        std::unique_lock lock(mutex);
        released.wait_for(lock, std::chrono::seconds(60), [&] { return done; });
    });
    silent.start();
    SmsGateway sms(silent.urlUtf8(""));
    sms.setTimeoutsForTesting(std::chrono::seconds(10), std::chrono::milliseconds(300));
    EXPECT_EQ(sms.sendSms(u"1", u"u", u"p", u"b", u"2", u"0", false), kFailed);
    {
        const std::lock_guard lock(mutex);
        done = true;
    }
    released.notify_all();
}

TEST(SmsGatewayTest, ProcessInstanceIsCreatedOnceAndCanBeReplaced) {
    setProcessSmsGateway(nullptr);
    SmsGateway& first = processSmsGateway();
    EXPECT_EQ(&processSmsGateway(), &first);
    // The address the build gives unless TARN_SMS_BASE_URL is set otherwise.
    EXPECT_EQ(first.baseUrl(), "http://sms.tarnsoft.ir");
    EXPECT_EQ(defaultSmsBaseUrl(), "http://sms.tarnsoft.ir");

    test::RawHttpServer gateway(test::httpReply(200, "text/xml", gatewayReply("-204")));
    setProcessSmsGateway(std::make_unique<SmsGateway>(gateway.base()));
    EXPECT_EQ(processSmsGateway().sendSms(u"1", u"u", u"p", u"b", u"2", u"0", false), k204);
    EXPECT_EQ(gateway.requests().size(), 1u);
    setProcessSmsGateway(nullptr);
}

}  // namespace
}  // namespace tarn::net
