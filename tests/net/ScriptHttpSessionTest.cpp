// ScriptHttpSession: lastResponse, the kept form-field list and failures as the script sees them.
#include <gtest/gtest.h>

#include <mutex>

#include "ClosedLoopbackPort.h"
#include "LoopbackHttpServer.h"
#include "net/ScriptHttpSession.h"

namespace tarn::net {
namespace {

class ScriptHttpSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.recordGet("/get", "text/plain", "got");
        server.recordPost("/json", "application/json", "\"posted\"");
        server.routes().Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
            std::string fields;
            for (const auto& [name, file] : req.files) {
                fields += name + "=" + file.content + ";";
            }
            const std::lock_guard lock(receivedMutex);
            received.push_back(fields);
            res.set_content("n" + std::to_string(received.size()), "text/plain");
        });
        server.start();
    }

    std::u16string unreachable() const {
        return test::asciiText("http://127.0.0.1:" + std::to_string(closed.port()) + "/");
    }

    test::LoopbackHttpServer server;
    test::ClosedLoopbackPort closed;
    std::mutex receivedMutex;
    std::vector<std::string> received;  // written by the server thread
    ScriptHttpSession http;
};

TEST_F(ScriptHttpSessionTest, StartsEmpty) {
    EXPECT_EQ(http.lastResponse, u"");
    EXPECT_TRUE(http.formFields->empty());
    ASSERT_NE(http.client, nullptr);
}

TEST_F(ScriptHttpSessionTest, FormFieldSizesGrowAndClearGivesZero) {
    EXPECT_EQ(http.ClearFormField(), 0);
    const std::int64_t one = http.AddFormField(u"cmd", u"1", 1);
    EXPECT_GT(one, 0);
    const std::int64_t two = http.AddFormField(u"mab", u"\u0633", 0);
    EXPECT_GT(two, one);
    EXPECT_EQ(two, static_cast<std::int64_t>(http.formFields->body().size()));
    EXPECT_EQ(http.ClearFormField(), 0);
    // Any non-zero Utf8 is the UTF-8 mode.
    EXPECT_EQ(http.AddFormField(u"cmd", u"1", 2), one);
    EXPECT_NE(http.formFields->body().find("charset=utf-8"), std::string::npos);
}

TEST_F(ScriptHttpSessionTest, PostFieldsSendsTheSameFieldsAgainUntilCleared) {
    http.AddFormField(u"cmd", u"\u0633", 1);
    http.AddFormField(u"sharh", u"x y", 1);
    EXPECT_EQ(http.postFields(server.url("/form")), u"n1");
    EXPECT_EQ(http.postFields(server.url("/form")), u"n2");
    EXPECT_EQ(http.lastResponse, u"n2");
    const std::lock_guard lock(receivedMutex);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], "cmd=\xD8\xB3;sharh=x y;");
    EXPECT_EQ(received[1], received[0]);
}

TEST_F(ScriptHttpSessionTest, SuccessfulRequestsSetLastResponse) {
    EXPECT_EQ(http.getUrl(server.url("/get")), u"got\r\n");
    EXPECT_EQ(http.lastResponse, u"got\r\n");
    EXPECT_EQ(http.sendJson(server.url("/json"), u"{}"), u"\"posted\"");
    EXPECT_EQ(http.lastResponse, u"\"posted\"");
}

TEST_F(ScriptHttpSessionTest, FailuresPropagateOrGiveTheEmptyText) {
    http.getUrl(server.url("/get"));
    EXPECT_THROW(http.getUrl(unreachable()), HttpError);
    EXPECT_EQ(http.lastResponse, u"got\r\n");
    EXPECT_THROW(http.sendJson(unreachable(), u"{}"), HttpError);
    EXPECT_EQ(http.lastResponse, u"got\r\n");
    http.AddFormField(u"a", u"b", 1);
    EXPECT_EQ(http.postFields(unreachable()), u"");
    EXPECT_EQ(http.lastResponse, u"");
    EXPECT_FALSE(http.formFields->empty());
}

}  // namespace
}  // namespace tarn::net
