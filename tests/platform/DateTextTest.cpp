// Short date and long time texts in pinned locale formats.
#include <gtest/gtest.h>

#include "fakes/FixedClock.h"
#include "platform/Clock.h"
#include "platform/DateText.h"
#include "platform/LocaleFormats.h"

namespace tarn::platform {
namespace {

// Locale formats are process-wide, so each test resets them in TearDown; without it a pinned
// day-first format would carry into later tests of the same run.
class DateTextTest : public ::testing::Test {
protected:
    void TearDown() override { resetLocaleFormats(); }
};

TEST_F(DateTextTest, CLocaleFormats) {
    // A default LocaleFormats gives year-month-day with hyphens, as the expectations below show.
    setLocaleFormatsForTesting(LocaleFormats{});
    EXPECT_EQ(formatShortDate({2022, 12, 11}), u"2022-12-11");
    EXPECT_EQ(formatLongTime({9, 5, 7, 0}), u"09:05:07");
    EXPECT_EQ(formatDateTime({{2022, 12, 11}, {13, 45, 0, 0}}), u"2022-12-11 13:45:00");
    // A time of all zeros counts as midnight, and the text drops the time part.
    EXPECT_EQ(formatDateTime({{2022, 12, 11}, {}}), u"2022-12-11");  // midnight: date alone
}

TEST_F(DateTextTest, DayFirstFormatWithDots) {
    LocaleFormats f;
    f.shortDate = u"dd/mm/yyyy";
    // The separator shapes output only; the parses below still accept dots or slashes and
    // one-digit day and month.
    f.dateSeparator = u'.';
    setLocaleFormatsForTesting(f);
    EXPECT_EQ(formatShortDate({2024, 3, 5}), u"05.03.2024");
    EXPECT_EQ(parseShortDate(u"5.3.2024"), (CivilDate{2024, 3, 5}));
    EXPECT_EQ(parseShortDate(u"05/03/2024"), (CivilDate{2024, 3, 5}));
}

TEST_F(DateTextTest, ParsesShortDates) {
    setLocaleFormatsForTesting(LocaleFormats{});
    struct Case {
        std::u16string text;
        std::optional<CivilDate> expected;
    };
    // Leap days depend on the year (2024 yes, 2023 no), month 13 is refused, surrounding blanks
    // and slashes are accepted, and trailing text such as a time makes the whole parse fail rather
    // than being ignored.
    const Case cases[] = {
        {u"2022-12-11", CivilDate{2022, 12, 11}},
        {u" 2022/1/2 ", CivilDate{2022, 1, 2}},
        {u"2024-02-29", CivilDate{2024, 2, 29}},
        {u"2023-02-29", std::nullopt},
        {u"2022-13-01", std::nullopt},
        {u"", std::nullopt},
        {u"abc", std::nullopt},
        {u"2022-12", std::nullopt},
        {u"2022-12-11 10:00", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseShortDate(c.text), c.expected);
    }
}

// Twelve am maps to hour 0 and one pm to 13; digits after a dot become milliseconds; hour 24 and a
// lone hour are refused.
TEST_F(DateTextTest, ParsesTimes) {
    EXPECT_EQ(parseTime(u"13:05"), (CivilTime{13, 5, 0, 0}));
    EXPECT_EQ(parseTime(u"1:02:03 pm"), (CivilTime{13, 2, 3, 0}));
    EXPECT_EQ(parseTime(u"12:00 am"), (CivilTime{0, 0, 0, 0}));
    EXPECT_EQ(parseTime(u"10:30:15.250"), (CivilTime{10, 30, 15, 250}));
    EXPECT_EQ(parseTime(u"24:00"), std::nullopt);
    EXPECT_EQ(parseTime(u"10"), std::nullopt);
}

// The clock is passed in, so the result is fixed; the 120 milliseconds do not appear, since the
// text stops at seconds.
TEST_F(DateTextTest, NowTextUsesTheGivenClock) {
    setLocaleFormatsForTesting(LocaleFormats{});
    EXPECT_EQ(nowText(fakes::FixedClock({{2026, 12, 12}, {21, 30, 5, 120}})),
              u"2026-12-12 21:30:05");
}

}  // namespace
}  // namespace tarn::platform
