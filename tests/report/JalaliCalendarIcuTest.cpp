// The calendar checked against an independent implementation: every day of the supported
// ranges compared with ICU's Persian calendar.
#include <gtest/gtest.h>
#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "platform/DateText.h"
#include "platform/LocaleFormats.h"
#include "report/JalaliCalendar.h"

namespace tarn::report {
namespace {

// Milliseconds in one day. Both calendars run on GMT, so no day has a daylight shift and adding
// this to a noon always lands on the next day's noon.
constexpr double kDayMillis = 86400000.0;

struct Calendars {
    std::unique_ptr<icu::Calendar> gregorian;
    std::unique_ptr<icu::Calendar> persian;
};

// Both calendars share GMT, so one UDate names the same civil day in each. The single status
// collects a failure from either creation, and the pair is useless then, so it throws.
Calendars makeCalendars() {
    UErrorCode status = U_ZERO_ERROR;
    Calendars c;
    c.gregorian.reset(icu::Calendar::createInstance(
        icu::TimeZone::getGMT()->clone(), icu::Locale("en_US@calendar=gregorian"), status));
    c.persian.reset(icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(),
                                                  icu::Locale("fa_IR@calendar=persian"), status));
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("ICU calendars: ") + u_errorName(status));
    }
    // Proleptic Gregorian throughout, as the conversions count.
    if (auto* g = dynamic_cast<icu::GregorianCalendar*>(c.gregorian.get())) {
        // -8.64e15 ms is 100,000,000 days before 1970, far before any tested date, so the Julian
        // rules never apply to a tested day.
        g->setGregorianChange(-8.64e15, status);
    }
    return c;
}

// clear() drops the fields left from the previous call, so only these count. ICU months start at
// 0, hence month - 1. Noon keeps each instant clear of the midnight edges.
UDate noonOf(icu::Calendar& gregorian, int year, int month, int day) {
    UErrorCode status = U_ZERO_ERROR;
    gregorian.clear();
    gregorian.set(year, month - 1, day, 12, 0, 0);
    return gregorian.getTime(status);
}

struct Fields {
    int year, month, day;
};

Fields fieldsAt(icu::Calendar& calendar, UDate when) {
    UErrorCode status = U_ZERO_ERROR;
    calendar.setTime(when, status);
    // ICU's month is 0-based; adding 1 gives the 1-based month the date texts use.
    return {calendar.get(UCAL_YEAR, status), calendar.get(UCAL_MONTH, status) + 1,
            calendar.get(UCAL_DATE, status)};
}

// Formats the three fields with a printf pattern and widens each ASCII byte to one UTF-16 unit,
// e.g. "%04d/%02d/%02d" with {1401, 9, 20} gives u"1401/09/20".
std::u16string text(const char* format, const Fields& f) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, f.year, f.month, f.day);
    return std::u16string(buffer, buffer + std::char_traits<char>::length(buffer));
}

class JalaliCalendarIcuTest : public ::testing::Test {
protected:
    // Pins the short date to yyyy-mm-dd, so Dat_m_sh reads and DAT_S_MI writes ISO texts whatever
    // the host's locale. TearDown puts the host formats back.
    void SetUp() override {
        platform::LocaleFormats f;
        f.shortDate = u"yyyy-mm-dd";
        f.dateSeparator = u'-';
        platform::setLocaleFormatsForTesting(f);
    }
    void TearDown() override { platform::resetLocaleFormats(); }

    // Every Gregorian day from first to last (inclusive) with ICU's Persian date of it.
    template <typename Check>
    void eachDay(Fields first, Fields last, Check check) {
        Calendars c = makeCalendars();
        const UDate end = noonOf(*c.gregorian, last.year, last.month, last.day);
        // Steps whole days from the first noon to the last one inclusive, handing check the
        // Gregorian and Persian fields of the same instant.
        for (UDate at = noonOf(*c.gregorian, first.year, first.month, first.day); at <= end;
             at += kDayMillis) {
            check(fieldsAt(*c.gregorian, at), fieldsAt(*c.persian, at));
        }
    }
};

TEST_F(JalaliCalendarIcuTest, DatMShAgreesOnEveryDayOfItsRange) {
    int days = 0, mismatches = 0;
    // From 1975-03-21, which is 1354/01/01, to 2049-03-19, which is 1427/12/29.
    eachDay({1975, 3, 21}, {2049, 3, 19}, [&](const Fields& g, const Fields& p) {
        ++days;
        const std::u16string got = Dat_m_sh(text("%04d-%02d-%02d", g));
        // The count grows only on a mismatch. Only the first five are reported, while counting
        // goes on to the end.
        if (got != text("%04d/%02d/%02d", p) && ++mismatches <= 5) {
            ADD_FAILURE() << "Dat_m_sh " << g.year << "-" << g.month << "-" << g.day;
        }
    });
    std::cout << "Dat_m_sh: " << days << " days checked, " << mismatches << " mismatches\n";
    RecordProperty("days_checked", days);
    // Pinning the number of days catches a loop that quietly covers fewer days than the range.
    EXPECT_EQ(days, 27028);
    EXPECT_EQ(mismatches, 0);
}

TEST_F(JalaliCalendarIcuTest, DatSMiAgreesOnEveryDayOfItsRange) {
    int days = 0, mismatches = 0;
    // Here ICU's Persian fields form the input, from 1378/10/11 (2000-01-01) to 1444/06/26
    // (2065-09-16).
    eachDay({2000, 1, 1}, {2065, 9, 16}, [&](const Fields& g, const Fields& p) {
        ++days;
        const std::u16string got = DAT_S_MI(text("%04d/%02d/%02d", p));
        if (got != text("%04d-%02d-%02d", g) && ++mismatches <= 5) {
            ADD_FAILURE() << "DAT_S_MI " << p.year << "/" << p.month << "/" << p.day;
        }
    });
    std::cout << "DAT_S_MI: " << days << " days checked, " << mismatches << " mismatches\n";
    RecordProperty("days_checked", days);
    EXPECT_EQ(days, 24001);
    EXPECT_EQ(mismatches, 0);
}

// The Gregorian years 1976..1999 that the packed year field cannot tell apart from 2104..2127
// are read as 1976..1999.
TEST_F(JalaliCalendarIcuTest, DatSMiAgreesFrom1976On) {
    int days = 0, mismatches = 0;
    eachDay({1976, 1, 1}, {1999, 12, 31}, [&](const Fields& g, const Fields& p) {
        ++days;
        if (DAT_S_MI(text("%04d/%02d/%02d", p)) != text("%04d-%02d-%02d", g) && ++mismatches <= 5) {
            ADD_FAILURE() << "DAT_S_MI " << p.year << "/" << p.month << "/" << p.day;
        }
    });
    std::cout << "DAT_S_MI 1976..1999: " << days << " days checked, " << mismatches
              << " mismatches\n";
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace tarn::report
