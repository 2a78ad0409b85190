// The dispatch of the report module's script functions: names, conversions, results and
// the "Error" answer, with HTTP and SMS calls against real servers on loopback.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "ClosedLoopbackPort.h"
#include "LoopbackHttpServer.h"
#include "RawHttpServer.h"
#include "fakes/TempFolder.h"
#include "net/ScriptHttpSession.h"
#include "net/SmsGateway.h"
#include "platform/CaseMapping.h"
#include "platform/LocaleFormats.h"
#include "report/AccountingData.h"
#include "report/ReportFunctions.h"

namespace tarn::report {
namespace {

using script::Value;
using script::ValueType;

// Each test gets the default locale formats and restores the process's formats afterwards. The
// script functions work on this fixture's HTTP session and sum table.
class ReportFunctionsTest : public ::testing::Test {
protected:
    void SetUp() override { platform::setLocaleFormatsForTesting(platform::LocaleFormats{}); }
    void TearDown() override { platform::resetLocaleFormats(); }

    // Calls go through the same name lookup and argument conversion the reports use.
    Value call(std::u16string_view name, std::vector<Value> args) {
        return dispatchScriptFunction(m_state, name, args);
    }

    net::ScriptHttpSession m_http;
    SumTable m_sums;
    // Declared after m_http and m_sums, because members are initialised in declaration order and
    // m_state is built from both.
    ScriptFunctionState m_state{m_http, m_sums};
};

TEST_F(ReportFunctionsTest, TableHasTheFifteenDeclarationsInOrder) {
    EXPECT_EQ(kScriptFunctions.front().declaration, u"function Is_Update(path:String;): Integer;");
    EXPECT_EQ(kScriptFunctions[2].description,
              u"Get SUM atf  [d=0 befor dat]   [d=1 in dat]   [d=2 after dat]");
    EXPECT_EQ(kScriptFunctions.back().declaration, u"function Date_tarn(dat:Integer): String;");
    // Each row is matched by the upper-cased name of its own declaration.
    for (const auto& function : kScriptFunctions) {
        // "function " is nine characters long, so the name runs from index 9 up to the opening
        // parenthesis. For example, "function Is_Update(" gives "Is_Update".
        const auto name = function.declaration.substr(9, function.declaration.find(u'(') - 9);
        EXPECT_EQ(function.upperName, platform::unicodeUpper(name));
    }
}

// The three spellings must reach the same row and read the value placed at values[1][5].
TEST_F(ReportFunctionsTest, NamesMatchWithoutRegardToCase) {
    m_sums.values[1][5] = 2.5;
    for (auto name : {u"Get_Data", u"GET_DATA", u"get_data"}) {
        const Value v = call(name, {Value(1), Value(5)});
        // The name's length is printed to tell the cases apart, since a char16_t string is not
        // streamed directly.
        ASSERT_EQ(v.type(), ValueType::Double) << std::u16string(name).size();
        EXPECT_EQ(v.toDouble(), 2.5);
    }
}

TEST_F(ReportFunctionsTest, ResultsAndFailures) {
    struct Case {
        const char16_t* name;
        std::vector<Value> args;
        Value expected;
    };
    // An unknown name answers the empty text, not "Error", and Is_Update with no path answers
    // "Error". Column 100 gives an Int32 zero, while column 74 gives a Double zero. StringReplace
    // is case-sensitive and leaves the text alone when Old is empty. Encoding_UTF8 escapes the
    // space, the percent sign and non-ASCII bytes, but leaves & and = as they are.
    const Case cases[] = {
        {u"Get_Data", {Value(u"abc"), Value(1)}, Value(u"Error")},
        {u"Get_Data", {Value(1), Value(100)}, Value(std::int32_t{0})},
        {u"Get_Data", {Value(1), Value(74)}, Value(0.0)},
        {u"Get_Data", {Value(1)}, Value(u"Error")},  // a position the call did not supply
        {u"StringReplace", {Value(u"aAa"), Value(u"a"), Value(u"x")}, Value(u"xAx")},
        {u"StringReplace", {Value(u"abc"), Value(u""), Value(u"x")}, Value(u"abc")},
        {u"Encoding_UTF8", {Value(u"a b%&=ب")}, Value(u"a%20b%25&=%D8%A8")},
        {u"Day_To_Date", {Value(10), Value(u"1401/01/01")}, Value(u"")},
        {u"Date_tarn", {Value(1)}, Value(u"")},
        {u"NoSuchFunction", {}, Value(u"")},
        {u"Dat_m_sh", {Value(u"2022-12-11")}, Value(u"1401/09/20")},
        {u"DAT_S_MI", {Value(u"1401/09/20")}, Value(u"2022-12-11")},
        {u"Is_Update", {}, Value(u"Error")},
    };
    for (const auto& c : cases) {
        const Value v = call(c.name, c.args);
        // The type is compared as well, because the text alone may not separate an integer zero
        // from a double zero.
        EXPECT_EQ(v.type(), c.expected.type()) << std::u16string(c.name).size();
        EXPECT_EQ(v.toText(), c.expected.toText());
    }
}

// ClearFormField answers an Int64 zero, and each AddFormField answers a larger Int64. A size that
// is not a number makes the call answer "Error".
TEST_F(ReportFunctionsTest, FormFieldSizesAreGrowing64BitIntegers) {
    const Value cleared = call(u"ClearFormField", {});
    ASSERT_EQ(cleared.type(), ValueType::Int64);
    EXPECT_EQ(cleared.toInt64(), 0);
    const Value one = call(u"AddFormField", {Value(u"cmd"), Value(u"1"), Value(1)});
    const Value two = call(u"AddFormField", {Value(u"mab"), Value(u"جمع"), Value(2)});
    ASSERT_EQ(two.type(), ValueType::Int64);
    EXPECT_GT(one.toInt64(), 0);
    EXPECT_GT(two.toInt64(), one.toInt64());
    EXPECT_EQ(call(u"AddFormField", {Value(u"x"), Value(u"y"), Value(u"not a number")}).toText(),
              u"Error");
}

// Each record is 75 bytes: the kind in byte 0, the packed date little-endian in bytes 1 and 2, and
// the amount as a double at offset 30. Both bounds are empty, so every record falls in row 1.
TEST_F(ReportFunctionsTest, LoadDataWithoutBoundsPutsEveryRecordInPeriodOne) {
    fakes::TempFolder temp;
    const auto& folder = temp.path();
    std::string record(75, '\0');
    record[0] = 1;
    record[1] = 0x34;  // 1401/09/20 packed as 52020 = 0xCB34
    record[2] = static_cast<char>(0xCB);
    const double amount = 1234.75;
    std::memcpy(record.data() + 30, &amount, sizeof amount);
    // The same record is written twice, so the expected total is 2 × 1234.75 = 2469.5.
    std::ofstream(folder / "raz.dat", std::ios::binary) << record << record;
    const Value total =
        call(u"LOAD_DATA", {Value(folder.u16string()), Value(0), Value(0), Value(u""), Value(u"")});
    ASSERT_EQ(total.type(), ValueType::Double);
    EXPECT_EQ(total.toDouble(), 2469.0);
    // The table keeps the fraction, while the returned total above is rounded down to 2469.0.
    EXPECT_EQ(m_sums.values[1][1], 2469.5);
    // A later bound puts both records before the range.
    call(u"Load_Data",
         {Value(folder.u16string()), Value(0), Value(0), Value(u"1401/09/21"), Value(u"")});
    // A lower bound after the record's date moves both records to row 0.
    EXPECT_EQ(m_sums.values[0][1], 2469.5);
}

// Every argument is converted before the operation starts, so a call with an argument that
// cannot be converted, or one that is missing, changes nothing: the totals of the previous
// Load_Data stay.
TEST_F(ReportFunctionsTest, LoadDataWithABadArgumentKeepsThePreviousTotals) {
    // The bad calls are a text where an integer is expected, a number with an unfinished exponent,
    // and a call with only four of the five arguments.
    fakes::TempFolder temp;
    std::string record(75, '\0');
    record[0] = 1;
    const double amount = 40.5;
    std::memcpy(record.data() + 30, &amount, sizeof amount);
    std::ofstream(temp.path() / "raz.dat", std::ios::binary) << record;
    const Value path(temp.path().u16string());
    call(u"Load_Data", {path, Value(0), Value(0), Value(u""), Value(u"")});
    const SumTable before = m_sums;
    ASSERT_EQ(before.at(1, 1), 40.5);
    const std::vector<Value> badCalls[] = {
        {path, Value(u"x"), Value(0), Value(u""), Value(u"")},
        {path, Value(0), Value(u"1.5e"), Value(u""), Value(u"")},
        {path, Value(0), Value(0), Value(u"")},
    };
    for (const auto& args : badCalls) {
        EXPECT_EQ(call(u"Load_Data", args).toText(), u"Error");
        // The whole table is compared, and the argument count identifies the failing call.
        EXPECT_EQ(m_sums.values, before.values) << args.size();
    }
}

// The raw server answers the form posts, and the recording server answers the JSON post and the
// GET.
TEST_F(ReportFunctionsTest, HttpRowsAgainstALoopbackServer) {
    net::test::RawHttpServer formServer(
        net::test::httpReply(200, "text/plain; charset=utf-8", "posted"));
    net::test::LoopbackHttpServer server;
    server.recordPost("/json", "application/json", "{\"ok\":1}");
    server.recordGet("/get", "text/plain", "a\nb");
    server.start();
    const std::u16string form = net::test::asciiText(formServer.base() + "/form");
    call(u"ClearFormField", {});
    call(u"AddFormField", {Value(u"sharh"), Value(u"سلام"), Value(1)});
    EXPECT_EQ(call(u"http_Post", {Value(form)}).toText(), u"posted");
    EXPECT_EQ(call(u"HTTP_POST", {Value(form)}).toText(), u"posted");
    EXPECT_EQ(call(u"http_Send_json", {Value(server.url("/json")), Value(u"{}")}).toText(),
              u"{\"ok\":1}");
    // The GET body "a\nb" comes back with each line ended by CR LF, including the last one.
    EXPECT_EQ(call(u"http_get", {Value(server.url("/get"))}).toText(), u"a\r\nb\r\n");
    // The recording server must have seen exactly the JSON post and the GET.
    EXPECT_EQ(server.requests().size(), 2u);
    const auto posts = formServer.requests();
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0], posts[1]);  // the fields stay in the list after a post
    EXPECT_NE(posts[0].find("\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85"), std::string::npos);
    // Unreachable: GET and JSON answer "Error", the form post the empty text.
    const net::test::ClosedLoopbackPort closedPort;
    const std::u16string closed =
        net::test::asciiText("http://127.0.0.1:" + std::to_string(closedPort.port()) + "/");
    EXPECT_EQ(call(u"http_get", {Value(closed)}).toText(), u"Error");
    EXPECT_EQ(call(u"http_Send_json", {Value(closed), Value(u"{}")}).toText(), u"Error");
    // Unlike GET and JSON, a form post that cannot connect answers the empty text.
    EXPECT_EQ(call(u"http_Post", {Value(closed)}).toText(), u"");
}

// The process-wide gateway points at the loopback server, which replies with code -203. The result
// must be that code's message, the integer 5 must reach the body as the text min1=5, and the
// nonzero 3 must arrive as isFlash=true.
TEST_F(ReportFunctionsTest, SendSmsPassesMinutesAsTextAndFlashAsBoolean) {
    net::test::LoopbackHttpServer gateway;
    gateway.recordPost("/api/SMSsendList", "text/html", "<string xmlns=\"x/\">-203</string>");
    gateway.start();
    net::setProcessSmsGateway(std::make_unique<net::SmsGateway>(gateway.urlUtf8("")));
    const Value result =
        call(u"Send_SmsSilent", {Value(u"3000"), Value(u"user"), Value(u"pw"), Value(u"body"),
                                 Value(u"0912"), Value(5), Value(3)});
    EXPECT_EQ(result.toText(), u"نبود شارژ کافی");
    const auto requests = gateway.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(requests[0].body.find("min1=5"), std::string::npos) << requests[0].body;
    EXPECT_NE(requests[0].body.find("isFlash=true"), std::string::npos) << requests[0].body;
    // One argument out of seven makes the call answer "Error" without a request.
    EXPECT_EQ(call(u"Send_SmsSilent", {Value(u"3000")}).toText(), u"Error");
    // Clearing the gateway keeps later tests from reaching this test's server.
    net::setProcessSmsGateway(nullptr);
}

}  // namespace
}  // namespace tarn::report
