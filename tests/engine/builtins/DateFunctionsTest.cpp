// Date built-ins against a fixed clock: Now/Date/Time, encode/decode, weekdays, months.
#include "BuiltinTestSupport.h"
#include "engine/builtins/DateFunctions.h"
#include "engine/value/DateTimeValue.h"

namespace tarn::script {
namespace {

using testing::BuiltinTest;

class DateFunctionsTest : public BuiltinTest {};

// The FakeContext clock is fixed at 2024-03-01 14:05:09.250, day 45352. Now must equal Date plus
// Time exactly, and DateTimeToStr drops the milliseconds.
TEST_F(DateFunctionsTest, ClockFunctions) {
    EXPECT_EQ(text(u"DateTimeToStr", {call(u"Now", {})}), "2024-03-01 14:05:09");
    EXPECT_EQ(call(u"Date", {}).toDouble(), 45352.0);
    EXPECT_EQ(call(u"Date", {}).type(), ValueType::DateTime);
    const Value time = call(u"Time", {});
    EXPECT_EQ(decodeDateTime(time.toDouble()).time, (platform::CivilTime{14, 5, 9, 250}));
    EXPECT_EQ(call(u"Now", {}).toDouble(), 45352.0 + time.toDouble());
}

// EncodeDate rejects February 29 in a non-leap year and a year of 10000.
TEST_F(DateFunctionsTest, EncodeAndDecodeRoundTrip) {
    EXPECT_EQ(call(u"EncodeDate", {Value(2024), Value(2), Value(29)}).toDouble(), 45351.0);
    EXPECT_EQ(text(u"EncodeDate", {Value(2023), Value(2), Value(29)}),
              "error: Invalid argument to date encode");
    EXPECT_EQ(text(u"EncodeDate", {Value(10000), Value(1), Value(1)}),
              "error: Invalid argument to date encode");
    // Each serial from -693593 up to 2958465 is decoded into the three var arguments (the empty
    // Values are overwritten) and then re-encoded, which must give back the same day.
    for (const double day : {-693593.0, -1.0, 0.0, 36585.0, 45351.0, 2958465.0}) {
        call(u"DecodeDate", {Value::dateTime(day), Value(), Value(), Value()});
        const Value back = call(u"EncodeDate", {m_lastArgs[1], m_lastArgs[2], m_lastArgs[3]});
        EXPECT_EQ(back.toDouble(), day);
    }
    // A time is a fraction of a day: 18:00 is 18/24 = 0.75. Hour 24 is rejected.
    EXPECT_EQ(call(u"EncodeTime", {Value(18), Value(0), Value(0), Value(0)}).toDouble(), 0.75);
    EXPECT_EQ(text(u"EncodeTime", {Value(24), Value(0), Value(0), Value(0)}),
              "error: Invalid argument to time encode");
    const Value t = call(u"EncodeTime", {Value(23), Value(59), Value(58), Value(999)});
    call(u"DecodeTime", {t, Value(), Value(), Value(), Value()});
    EXPECT_EQ(m_lastArgs[1].toInt32(), 23);
    EXPECT_EQ(m_lastArgs[2].toInt32(), 59);
    EXPECT_EQ(m_lastArgs[3].toInt32(), 58);
    EXPECT_EQ(m_lastArgs[4].toInt32(), 999);
    // Bits 1 to 3 and 1 to 4 mark every argument after the date value as written back.
    EXPECT_EQ(findBuiltinFunction(u"DecodeDate")->byRefMask, 0b1110u);
    EXPECT_EQ(findBuiltinFunction(u"DecodeTime")->byRefMask, 0b11110u);
}

// DayOfWeek counts Sunday as 1. Day 0 is a Saturday, giving 7; 45352 is a Friday, giving 6; -1 is
// the Friday before day 0. The fraction in 45352.99 does not change the day.
TEST_F(DateFunctionsTest, DayOfWeekFromSundayToSaturday) {
    const std::pair<double, int> cases[] = {
        {0, 7}, {1, 1}, {45352, 6}, {45353, 7}, {45354, 1}, {-1, 6}, {45352.99, 6},
    };
    for (const auto& [day, expected] : cases) {
        EXPECT_EQ(call(u"DayOfWeek", {Value::dateTime(day)}).toInt32(), expected) << day;
    }
}

// IncMonth clamps the day to the target month's length, so January 31 plus one month is February
// 29 in 2024. The count defaults to 1, can cross years in either direction, and the time of day is
// kept.
TEST_F(DateFunctionsTest, MonthsAndYears) {
    const auto date = [](int y, int m, int d) {
        return Value::dateTime(*tryEncodeDate({y, m, d}));
    };
    EXPECT_EQ(text(u"DateToStr", {call(u"IncMonth", {date(2024, 1, 31), Value(1)})}), "2024-02-29");
    EXPECT_EQ(text(u"DateToStr", {call(u"IncMonth", {date(2024, 3, 31), Value(-1)})}),
              "2024-02-29");
    EXPECT_EQ(text(u"DateToStr", {call(u"IncMonth", {date(2024, 12, 15)})}), "2025-01-15");
    EXPECT_EQ(text(u"DateToStr", {call(u"IncMonth", {date(2024, 1, 15), Value(-13)})}),
              "2022-12-15");
    EXPECT_EQ(text(u"DateTimeToStr", {call(u"IncMonth", {Value::dateTime(45352.75), Value(2)})}),
              "2024-05-01 18:00:00");
    // DaysInMonth accepts either a date value or a year and a month.
    EXPECT_EQ(call(u"DaysInMonth", {date(2024, 2, 10)}).toInt32(), 29);
    EXPECT_EQ(call(u"DaysInMonth", {Value(2023), Value(2)}).toInt32(), 28);
    EXPECT_EQ(call(u"DaysInMonth", {Value(2023), Value(4)}).toInt32(), 30);
    // Leap years are divisible by 4, except centuries, unless the century is divisible by 400.
    EXPECT_TRUE(call(u"IsLeapYear", {Value(2000)}).toBoolean());
    EXPECT_FALSE(call(u"IsLeapYear", {Value(1900)}).toBoolean());
    EXPECT_TRUE(call(u"IsLeapYear", {Value(2024)}).toBoolean());
    EXPECT_FALSE(call(u"IsLeapYear", {Value(2023)}).toBoolean());
}

TEST_F(DateFunctionsTest, DateArithmeticIsOnTheDouble) {
    const Value tomorrow = Value::dateTime(call(u"Date", {}).toDouble() + 1);
    EXPECT_EQ(text(u"DateToStr", {tomorrow}), "2024-03-02");
}

// DayOfTheWeek counts Monday as 1, so this Wednesday gives 3 while DayOfWeek gives 4.
TEST_F(DateFunctionsTest, DateUtilsRoutines) {
    // 2024-01-31 13:30, a Wednesday.
    const Value d = Value::dateTime(45322.0 + 13.5 / 24);
    const auto shown = [this](const Value& v) {
        return text(u"FormatDateTime", {Value(u"yyyy-mm-dd hh:nn:ss.zzz"), v});
    };
    EXPECT_EQ(call(u"YearOf", {d}).toInt32(), 2024);
    EXPECT_EQ(call(u"MonthOf", {d}).toInt32(), 1);
    EXPECT_EQ(call(u"DayOf", {d}).toInt32(), 31);
    EXPECT_EQ(call(u"DayOfTheWeek", {d}).toInt32(), 3);
    EXPECT_EQ(call(u"DayOfWeek", {d}).toInt32(), 4);
    struct Case {
        const char16_t* function;
        std::vector<Value> args;
        const char* expected;
    };
    // IncDay and IncYear keep the time of day, and IncYear from 2024-02-29 clamps to February 28.
    // IncDay -1 on 0.25 yields 1899-12-29 06:00, so the time stays a positive fraction across day
    // 0 rather than being 0.25 minus 1 on the double.
    const Case cases[] = {
        {u"IncDay", {d}, "2024-02-01 13:30:00.000"},
        {u"IncDay", {d, Value(-40)}, "2023-12-22 13:30:00.000"},
        {u"IncDay", {Value::dateTime(0.25), Value(-1)}, "1899-12-29 06:00:00.000"},
        {u"IncMonth", {d}, "2024-02-29 13:30:00.000"},
        {u"IncYear", {Value::dateTime(45351.0)}, "2025-02-28 00:00:00.000"},
        {u"IncYear", {d, Value(-4)}, "2020-01-31 13:30:00.000"},
        {u"StartOfTheMonth", {d}, "2024-01-01 00:00:00.000"},
        {u"EndOfTheMonth", {d}, "2024-01-31 23:59:59.999"},
        {u"EndOfTheMonth", {Value::dateTime(45337.0)}, "2024-02-29 23:59:59.999"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shown(call(c.function, c.args)), c.expected) << testing::utf8(c.function);
    }
    // Stepping past the last encodable day, or 8000 years ahead, raises the date encode error.
    EXPECT_EQ(text(u"IncDay", {Value::dateTime(2958465.0)}),
              "error: Invalid argument to date encode");
    EXPECT_EQ(text(u"IncYear", {d, Value(8000)}), "error: Invalid argument to date encode");
}

// DaysBetween ignores argument order and truncates the elapsed time to whole days: 45292.9 to
// 45293.1 is 0.2 days, giving 0.
TEST_F(DateFunctionsTest, DaysBetweenCountsWholeDays) {
    const std::tuple<double, double, int> cases[] = {
        {45322.0 + 13.5 / 24, 45352.0, 29},
        {45352.0, 45322.0 + 13.5 / 24, 29},
        {45292.9, 45293.1, 0},
        {45292.0, 45294.0, 2},
        {-1.25, 0.75, 1},  // 1899-12-29 06:00 to 1899-12-30 18:00 is a day and a half
        {-2.5, 0.0, 1},    // 1899-12-28 12:00 to 1899-12-30 00:00
    };
    for (const auto& [a, b, days] : cases) {
        EXPECT_EQ(call(u"DaysBetween", {Value::dateTime(a), Value::dateTime(b)}).toInt32(), days)
            << a << " " << b;
    }
}

}  // namespace
}  // namespace tarn::script
