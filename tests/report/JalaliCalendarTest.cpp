// Tests of the Jalali calendar arithmetic and the script's date texts, with pinned formats.
#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>

#include "fakes/FixedClock.h"
#include "platform/LocaleFormats.h"
#include "report/JalaliCalendar.h"

namespace tarn::report {
namespace {

// A clock standing at 10:30 of the given day.
fakes::FixedClock clockOn(platform::CivilDate date) {
    return fakes::FixedClock({date, {10, 30, 0, 0}});
}

// The short date and its separator are set together, since date texts are both read and written
// through them.
platform::LocaleFormats isoFormats() {
    platform::LocaleFormats f;
    f.shortDate = u"yyyy-mm-dd";
    f.dateSeparator = u'-';
    return f;
}

platform::LocaleFormats dayFirstFormats() {
    platform::LocaleFormats f;
    f.shortDate = u"dd/mm/yyyy";
    f.dateSeparator = u'/';
    return f;
}

class JalaliCalendarTest : public ::testing::Test {
protected:
    // Every test starts on ISO texts. A test may swap in other formats, and TearDown resets them
    // so they never reach the next test.
    void SetUp() override { platform::setLocaleFormatsForTesting(isoFormats()); }
    void TearDown() override { platform::resetLocaleFormats(); }
};

struct TextCase {
    std::u16string_view input;
    std::u16string_view expected;
};

// Converts each UTF-16 unit to one char, so only ASCII comes out as written. It is used just to
// label failures.
std::string narrow(std::u16string_view text) {
    return std::string(text.begin(), text.end());
}

// --- day numbers ---

TEST_F(JalaliCalendarTest, DayNumberAnchorsAndSixteenBitWrap) {
    // Both day counts share one anchor: day 0 is 1992-03-20 in the Gregorian count and 1370/12/30,
    // the same day, in the Jalali one.
    EXPECT_EQ(dayNumberOfDate(1992, 3, 20, true), 0);
    EXPECT_EQ(dayNumberOfDate(1992, 3, 21, true), 1);
    EXPECT_EQ(dayNumberOfDate(1370, 12, 30, false), 0);
    EXPECT_EQ(dayNumberOfDate(1371, 1, 1, false), 1);
    // The count is 16 bits. 32767 is its largest value, and the next day wraps to -32768, the same
    // value 1902-07-03 reaches from below.
    EXPECT_EQ(dayNumberOfDate(2081, 12, 5, true), 32767);
    EXPECT_EQ(dayNumberOfDate(2081, 12, 6, true), -32768);  // wraps to the lowest value
    EXPECT_EQ(dayNumberOfDate(1902, 7, 3, true), -32768);
    // Jalali dates pack their year less 1300 (70 for 1370); Gregorian ones pack their year less
    // 2000, which is negative here.
    EXPECT_EQ(dateOfDayNumber(0, false), packDate(70, 12, 30));
    EXPECT_EQ(dateOfDayNumber(1, false), packDate(71, 1, 1));
    EXPECT_EQ(dateOfDayNumber(0, true), packDate(1992 - 2000, 3, 20));
    EXPECT_EQ(dateOfDayNumber(1, true), packDate(1992 - 2000, 3, 21));
}

TEST_F(JalaliCalendarTest, MonthsOutsideTheYearStayInsideTheTable) {
    struct Case {
        std::int16_t month, day;
        std::int16_t sameMonth, sameDay, yearOffset;
    };
    // A month below 1 counts as 1; above 12 as 13, the first month of the next year.
    const Case cases[] = {{13, 1, 1, 1, 1}, {99, 1, 1, 1, 1}, {14, 5, 1, 5, 1},
                          {0, 5, 1, 5, 0},  {-3, 5, 1, 5, 0}, {1, 32, 2, 1, 0}};
    for (const Case& c : cases) {
        for (bool gregorian : {false, true}) {
            const std::int16_t year = gregorian ? 2022 : 1401;
            // Compared as day numbers in both calendars. Day 32 of month 1 must equal day 1 of
            // month 2, as the first month has 31 days in each.
            EXPECT_EQ(dayNumberOfDate(year, c.month, c.day, gregorian),
                      dayNumberOfDate(static_cast<std::int16_t>(year + c.yearOffset), c.sameMonth,
                                      c.sameDay, gregorian))
                << "month " << c.month << " day " << c.day << (gregorian ? " G" : " J");
        }
    }
}

TEST_F(JalaliCalendarTest, LeapYearsOfTheCycle) {
    // One full 33-year cycle. Each year's length is the difference between the day numbers of its
    // first day and of the next year's first day.
    for (int year = 1380; year < 1380 + 33; ++year) {
        const int r = year % 33;
        const bool leap =
            r == 1 || r == 5 || r == 9 || r == 13 || r == 17 || r == 22 || r == 26 || r == 30;
        EXPECT_EQ(isJalaliLeapYear(year), leap) << year;
        const int length = dayNumberOfDate(static_cast<std::int16_t>(year + 1), 1, 1, false) -
                           dayNumberOfDate(static_cast<std::int16_t>(year), 1, 1, false);
        EXPECT_EQ(length, leap ? 366 : 365) << year;
    }
    EXPECT_TRUE(isJalaliLeapYear(1399));
    EXPECT_TRUE(isJalaliLeapYear(1403));
    EXPECT_FALSE(isJalaliLeapYear(1400));
    EXPECT_FALSE(isJalaliLeapYear(1401));
    EXPECT_FALSE(isJalaliLeapYear(1402));
    // 12053 days is one whole cycle: 33 × 365 plus the 8 leap days.
    EXPECT_EQ(dayNumberOfDate(1387, 1, 1, false) - dayNumberOfDate(1354, 1, 1, false), 12053);
    // 1403 is a leap year, so its 12/30 exists. 1402 is not, so its 12/30 runs on into 1403/01/01.
    EXPECT_EQ(dateOfDayNumber(dayNumberOfDate(1403, 12, 30, false), false), packDate(103, 12, 30));
    EXPECT_EQ(dateOfDayNumber(dayNumberOfDate(1402, 12, 30, false), false), packDate(103, 1, 1));
}

// --- Dat_m_sh ---

TEST_F(JalaliCalendarTest, DatMShConvertsGregorianTexts) {
    const fakes::FixedClock clock = clockOn({2000, 1, 1});
    // The cases cross a year's start (1992-03-20 and 21), reach both ends of the ICU-checked
    // range, include the last day of leap year 1403, and show that a one-digit month and day are
    // read too.
    const TextCase cases[] = {
        {u"2022-12-11", u"1401/09/20"}, {u"1992-03-20", u"1370/12/30"},
        {u"1992-03-21", u"1371/01/01"}, {u"2024-03-20", u"1403/01/01"},
        {u"2025-03-20", u"1403/12/30"}, {u"2000-01-01", u"1378/10/11"},
        {u"1975-03-21", u"1354/01/01"}, {u"2049-03-19", u"1427/12/29"},
        {u"2022-3-5", u"1400/12/14"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(Dat_m_sh(c.input, clock), c.expected) << narrow(c.input);
    }
}

TEST_F(JalaliCalendarTest, DatMShOfAnUnreadableTextIsToday) {
    const fakes::FixedClock clock = clockOn({2022, 12, 11});
    // An empty text, a non-date, an impossible month and day, and a date with a trailing character
    // all fall back to the clock's day, 2022-12-11, which is 1401/09/20.
    for (std::u16string_view text : {u"", u"not a date", u"2022-13-45", u"11/12/2022x"}) {
        EXPECT_EQ(Dat_m_sh(text, clock), u"1401/09/20") << narrow(text);
    }
}

TEST_F(JalaliCalendarTest, DatMShAndDatSMiFollowTheHostsDayFirstFormat) {
    // Overrides the ISO formats from SetUp for this test only; TearDown resets them.
    platform::setLocaleFormatsForTesting(dayFirstFormats());
    const fakes::FixedClock clock = clockOn({2000, 1, 1});
    EXPECT_EQ(Dat_m_sh(u"11/12/2022", clock), u"1401/09/20");
    // DAT_S_MI writes its result in the same day-first layout, with a two-digit day and month.
    EXPECT_EQ(DAT_S_MI(u"1401/09/20"), u"11/12/2022");
    EXPECT_EQ(DAT_S_MI(u"1403/12/30"), u"20/03/2025");
}

// --- DAT_S_MI ---

TEST_F(JalaliCalendarTest, DatSMiConvertsTenCharacterJalaliTexts) {
    // Only texts of exactly ten characters are converted. A month or day without Latin digits
    // reads as 1: Persian digits in the day give 1401/09/01, which is 2022-11-22, and letters give
    // 1401/01/01, which is 2022-03-21. Month 0 counts as month 1, so 1401/00/05 is 2022-03-25.
    const TextCase cases[] = {
        {u"1401/09/20", u"2022-12-11"},
        {u"1403/12/30", u"2025-03-20"},
        {u"1401-09-20", u"2022-12-11"},
        {u"1401x09y20", u"2022-12-11"},  // characters 5 and 8 are not examined
        {u"1402/12/30", u"2024-03-20"},
        {u"1403/01/01", u"2024-03-20"},
        {u"1378/10/11", u"2000-01-01"},
        {u"1444/06/26", u"2065-09-16"},
        {u"1401/09/\u06F2\u06F0", u"2022-11-22"},  // Persian digits are not read: day 1
        {u"1401/ab/cd", u"2022-03-21"},
        {u"1401/13/01", u"2023-03-21"},  // month 13: the first month of the next year
        {u"1401/00/05", u"2022-03-25"},
        // Gregorian years 1976..1999 (year fields 104..127) map back into that range.
        {u"1354/10/11", u"1976-01-01"},
        {u"1370/12/30", u"1992-03-20"},
        {u"1378/10/10", u"1999-12-31"},
        // Texts of any other length come back unchanged.
        {u"1401/9/20", u"1401/9/20"},
        {u"1401/09/20 ", u"1401/09/20 "},
        {u"", u""},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(DAT_S_MI(c.input), c.expected) << narrow(c.input);
    }
}

// Year fields 0..99 stand for 2000..2099, and 100..127 for 1972..1999 (the field plus 1872). A
// month of 0 or 13 reads as January of the same year, and a day of 0 as the 1st.
TEST_F(JalaliCalendarTest, GregorianFromPackedMapsYearFieldsAndRejectsImpossibleDates) {
    struct Case {
        PackedGregorianDate packed;
        platform::CivilDate date;
    };
    const Case cases[] = {
        {packDate(22, 12, 11), {2022, 12, 11}}, {packDate(99, 12, 31), {2099, 12, 31}},
        {packDate(104, 1, 1), {1976, 1, 1}},    {packDate(127, 12, 31), {1999, 12, 31}},
        {packDate(100, 6, 1), {1972, 6, 1}},    {packDate(24, 0, 0), {2024, 1, 1}},
        {packDate(24, 13, 5), {2024, 1, 5}}};
    for (const Case& c : cases) {
        EXPECT_EQ(gregorianFromPacked(c.packed), c.date) << c.packed;
    }
    // The inner catch checks the message, which names the date unpadded, then rethrows so
    // EXPECT_THROW still sees std::invalid_argument.
    EXPECT_THROW(
        {
            try {
                gregorianFromPacked(packDate(23, 2, 30));
            } catch (const std::invalid_argument& error) {
                EXPECT_STREQ(error.what(), "not a valid date: 2023-2-30");
                throw;
            }
        },
        std::invalid_argument);
}

// Whether "yyyy-mm-dd" names a day of the Gregorian calendar.
bool isRealGregorianDate(std::string_view text) {
    int year = 0;
    int month = 0;
    int day = 0;
    char tail = 0;
    // sscanf needs a NUL-terminated string, which a string_view does not promise, hence the copy.
    const std::string copy(text);
    // A return of exactly 3 means %c found nothing after the day. With the length fixed at 10,
    // only the yyyy-mm-dd layout passes, and the month table then rejects days such as 2023-02-30.
    if (text.size() != 10 ||
        std::sscanf(copy.c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &tail) != 3 || month < 1 ||
        month > 12 || day < 1) {
        return false;
    }
    // The Gregorian leap rule: 2000 is a leap year, 1900 is not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int lengths[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return day <= lengths[month - 1];
}

TEST_F(JalaliCalendarTest, DatSMiGivesADateForAnyDigitsOutsideTheSupportedRange) {
    // Worked out from the calendar rules apart from this code: the 16-bit day number wraps, the
    // year field keeps 7 bits, months past 12 count as 13.
    const TextCase cases[] = {
        {u"0000/00/00", u"2057-08-31"}, {u"0001/01/01", u"2057-09-01"},
        {u"1300/01/01", u"2050-01-03"}, {u"1500/12/30", u"2071-01-19"},
        {u"2000/40/70", u"2033-01-12"}, {u"5000/06/15", u"2033-01-18"},
        {u"9999/99/99", u"2008-10-09"}, {u"0013/00/98", u"2019-01-12"},
        {u"abcd/99/00", u"2023-01-07"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(DAT_S_MI(c.input), c.expected) << narrow(c.input);
    }
    // Every other text of digits gives a real day too, and never reads outside the tables (the
    // sanitizer build checks the latter).
    char buffer[48];
    // Steps of 13, 3 and 7 sample 770 years, 34 months and 15 days, which is 392,700 texts spread
    // across the whole four-digit and two-digit ranges.
    for (int year = 0; year <= 9999; year += 13) {
        for (int month = 0; month <= 99; month += 3) {
            for (int day = 0; day <= 99; day += 7) {
                std::snprintf(buffer, sizeof buffer, "%04d/%02d/%02d", year, month, day);
                // Every field fits its width, so snprintf writes exactly the ten characters taken
                // here.
                const std::string result = narrow(DAT_S_MI(std::u16string(buffer, buffer + 10)));
                // ASSERT stops at the first bad result rather than reporting thousands of them.
                ASSERT_TRUE(isRealGregorianDate(result)) << buffer << " gives " << result;
            }
        }
    }
}

// --- latinDigits and parseJalaliDateText ---

TEST_F(JalaliCalendarTest, LatinDigitsConvertsOnlyExtendedArabicIndicDigits) {
    EXPECT_EQ(latinDigits(u"\u06F0\u06F1\u06F2\u06F3\u06F4\u06F5\u06F6\u06F7\u06F8\u06F9"),
              u"0123456789");
    // Other digit forms, here Arabic-Indic zero and nine, and letters pass through unchanged.
    EXPECT_EQ(latinDigits(u"\u0660\u0669 a\u06F5b"), u"\u0660\u0669 a5b");
}

struct ParseCase {
    std::u16string_view text;
    PackedJalaliDate expected;
};

// The packed cases agree with year offset × 512 + month × 32 + day; 52020 is 101 × 512 + 9 × 32 +
// 20, i.e. 1401/09/20. Besides the slashed form, eight and six digits are read. Surrounding
// whitespace and a trailing time are dropped, and Persian digits are made Latin first. 0 marks a
// text of no readable form, such as 1401/9/20 or five or seven digits.
TEST_F(JalaliCalendarTest, ParseShDateForms) {
    const ParseCase cases[] = {
        {u"1401/09/20", 52020},
        {u"14010920", 52020},
        {u"010920", 52020},
        {u"\u06F1\u06F4\u06F0\u06F1/\u06F0\u06F9/\u06F2\u06F0", 52020},
        {u"  1401/09/20  ", 52020},
        {u"\t1401/09/20\r\n", 52020},
        {u"1401/09/20 10:30", 52020},
        {u"990920", packDate(99, 9, 20)},
        {u"260920", packDate(126, 9, 20)},
        {u"270920", packDate(27, 9, 20)},
        {u"13050920", packDate(105, 9, 20)},
        {u"13270920", packDate(27, 9, 20)},
        {u"00000920", packDate(80, 9, 20)},  // -1300: remainder -20 with the dividend's sign
        {u"abcd0920", packDate(100, 9, 20)},
        {u"abcd/09/20", packDate(92, 9, 20)},
        {u"1401/xx/yy", packDate(101, 1, 1)},
        {u"\u0661\u0664\u0660\u0661/\u0660\u0669/\u0662\u0660", packDate(92, 1, 1)},
        {u"1401/13/40", packDate(101, 13, 40)},  // not validated, masked to the field widths
        {u"1401/9/20", 0},
        {u"abcdef", 0},
        {u"000000", 0},
        {u"", 0},
        {u"12345", 0},
        {u"1234567", 0},
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(parseJalaliDateText(c.text), c.expected) << narrow(c.text);
    }
}

}  // namespace
}  // namespace tarn::report
