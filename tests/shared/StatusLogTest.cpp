// The panel's log rule: three lines per datagram, cleared after more than 200 lines.
#include <gtest/gtest.h>

#include "shared/StatusLog.h"

namespace tarn {
namespace {

TEST(StatusLogTest, AppendsTextTimeAndSeparatorAndShowsTheBalloon) {
    const StatusLogEntry entry =
        statusLogEntry("\xD8\xAA\xD8\xA7\xD8\xB1\xD9\x86", 3, u"2026-12-12 10:00:00");
    EXPECT_FALSE(entry.clearLogFirst);
    EXPECT_EQ(entry.lines, (std::vector<std::u16string>{u"تارن", u"2026-12-12 10:00:00",
                                                        u"-------------------------"}));
    // The balloon shows only the decoded datagram, without the time or the separator.
    EXPECT_EQ(entry.balloonText, u"تارن");
}

TEST(StatusLogTest, EmptyDatagramGivesAnEmptyLineAndBalloon) {
    const StatusLogEntry entry = statusLogEntry("", 0, u"t");
    EXPECT_EQ(entry.lines[0], u"");
    EXPECT_EQ(entry.balloonText, u"");
}

TEST(StatusLogTest, ClearsOnlyAfterMoreThan200Lines) {
    // A count of exactly 200 keeps the log; only 201 or more clears it before the new lines are
    // added.
    EXPECT_FALSE(statusLogEntry("x", 200, u"t").clearLogFirst);
    EXPECT_TRUE(statusLogEntry("x", 201, u"t").clearLogFirst);
}

TEST(StatusLogTest, InvalidUtf8IsReplaced) {
    // An invalid byte becomes U+FFFD instead of being dropped or ending the decode.
    EXPECT_EQ(decodeStatusPayload("ok\xFF"), u"ok\uFFFD");
}

}  // namespace
}  // namespace tarn
