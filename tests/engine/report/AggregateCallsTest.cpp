// Aggregate calls found in memo expressions: what is replaced, what each call means, and what is
// left for the script to report.
#include <gtest/gtest.h>

#include "engine/report/AggregateCalls.h"
#include "platform/TextCodec.h"

namespace tarn::engine {
namespace {

// The rewritten expression, each call shown as {function|expression|band|flags}.
std::string rewritten(std::u16string_view expression) {
    return platform::utf16ToUtf8(replaceAggregateCalls(expression, [](const AggregateCall& c) {
        static constexpr const char16_t* kNames[] = {u"SUM", u"COUNT", u"AVG", u"MIN", u"MAX"};
        return u"{" + std::u16string(kNames[static_cast<int>(c.function)]) + u"|" + c.expression +
               u"|" + c.bandName + u"|" + static_cast<char16_t>(u'0' + c.flags) + u"}";
    }));
}

TEST(AggregateCallsTest, ReplacesEachCallAndLeavesTheRest) {
    const struct {
        const char16_t* expression;
        const char* expected;
    } cases[] = {
        {u"SUM(<Sales.\"Amount\">, MasterData1)", "{SUM|<Sales.\"Amount\">|MasterData1|0}"},
        {u"count(Rows, 1) + 1", "{COUNT||Rows|1} + 1"},
        {u"COUNT()", "{COUNT|||0}"},
        {u"FormatFloat('#,##0', Sum(<A.\"X\"> * (2 + 1), Rows, 2))",
         "FormatFloat('#,##0', {SUM|<A.\"X\"> * (2 + 1)|Rows|2})"},
        {u"AVG(<a.\"b\">) / MAX(<a.\"b\">, Rows)", "{AVG|<a.\"b\">||0} / {MAX|<a.\"b\">|Rows|0}"},
        // Inside strings, names and other words, nothing is a call.
        {u"'SUM(1, Rows)' + \"MIN(2)\"", "'SUM(1, Rows)' + \"MIN(2)\""},
        {u"MySum(1, Rows) + SUMMARY", "MySum(1, Rows) + SUMMARY"},
        {u"<Totals.\"SUM(x)\">", "<Totals.\"SUM(x)\">"},
        // Calls of the wrong shape stay for the script to report.
        {u"SUM()", "SUM()"},
        {u"SUM(1, 2)", "SUM(1, 2)"},
        {u"SUM(1, Rows, x)", "SUM(1, Rows, x)"},
        {u"SUM(1, Rows", "SUM(1, Rows"},
        // A comparison is not taken for a name in angle brackets.
        {u"MIN(<a.\"b\">, Rows) < 3 + MAX(<a.\"b\">, Rows)",
         "{MIN|<a.\"b\">|Rows|0} < 3 + {MAX|<a.\"b\">|Rows|0}"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rewritten(c.expression), c.expected) << platform::utf16ToUtf8(c.expression);
    }
}

}  // namespace
}  // namespace tarn::engine
