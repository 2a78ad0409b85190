// FormatDateTime patterns as a table, with the host's separators pinned.
#include "BuiltinTestSupport.h"
#include "engine/builtins/FormatDateTime.h"
#include "engine/value/DateTimeValue.h"

namespace tarn::script {
namespace {

using testing::BuiltinTest;
using testing::utf8;

class FormatDateTimeTest : public BuiltinTest {
protected:
    void SetUp() override {
        platform::LocaleFormats formats;
        formats.shortDate = u"dd/mm/yyyy";
        formats.dateSeparator = u'/';
        formats.longTime = u"hh:nn:ss";
        formats.timeSeparator = u':';
        platform::setLocaleFormatsForTesting(formats);
    }
    // Friday 2024-03-01 14:05:09.250
    const double m_value = encodeDateTime({{2024, 3, 1}, {14, 5, 9, 250}});
};

// Rows show how letters are read. "mm" means minutes right after an hour and month otherwise. "z"
// prints the same three milliseconds digits as "zzz". Uppercase "Y", "M" and "D" behave like
// lowercase. An am/pm marker turns the hour to 12-hour and prints with the pattern's own case,
// while "ampm" gives "PM". Text in single or double quotes is copied as it is. An empty pattern
// gives the same result as "c". Letters with no meaning, such as "x", pass through.
TEST_F(FormatDateTimeTest, PatternTable) {
    struct Case {
        const char16_t* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {u"yyyy-mm-dd", "2024-03-01"},
        {u"yy/m/d", "24/3/1"},
        {u"Y/M/D", "24/3/1"},
        {u"hh:nn:ss", "14:05:09"},
        {u"h:n:s.zzz", "14:5:9.250"},
        {u"h:n:s.z", "14:5:9.250"},
        {u"hh:mm", "14:05"},
        {u"hh 'h' mm", "14 h 05"},
        {u"mm", "03"},
        {u"mmm mmmm", "Mar March"},
        {u"ddd dddd", "Fri Friday"},
        {u"h:nn am/pm", "2:05 pm"},
        {u"hh AM/PM", "02 PM"},
        {u"h a/p", "2 p"},
        {u"h ampm", "2 PM"},
        {u"\"Day\" d", "Day 1"},
        {u"'at' hh", "at 14"},
        {u"c", "01/03/2024 14:05:09"},
        {u"", "01/03/2024 14:05:09"},
        {u"ddddd", "01/03/2024"},
        {u"t", "14:05"},
        {u"tt", "14:05:09"},
        {u"yyyy.mm.dd - x", "2024.03.01 - x"},
    };
    // Streaming the pattern after the check names the failing row, since every row shares one
    // assertion line.
    for (const auto& c : cases) {
        EXPECT_EQ(utf8(formatDateTime(c.pattern, m_value)), c.expected) << utf8(c.pattern);
    }
}

TEST_F(FormatDateTimeTest, MidnightNoonAndSeparators) {
    // Half past midnight checks that hour 0 prints as 12 in 12-hour form, with a lowercase "am"
    // taken from the pattern.
    const double midnight = encodeDateTime({{2024, 3, 1}, {0, 30, 0, 0}});
    EXPECT_EQ(utf8(formatDateTime(u"h:nn am/pm", midnight)), "12:30 am");
    // A value with no time fraction makes "c" print only the short date, without a "00:00:00"
    // part.
    EXPECT_EQ(utf8(formatDateTime(u"c", 45352.0)), "01/03/2024");
    // A fresh formats object sets only the separators, so the pinned short date and long time from
    // SetUp are not restated here.
    platform::LocaleFormats formats;
    formats.dateSeparator = u'.';
    formats.timeSeparator = u'.';
    platform::setLocaleFormatsForTesting(formats);
    // The '/' and ':' in the pattern are not copied. They are replaced by the host's date and time
    // separators, here '.' for both.
    EXPECT_EQ(utf8(formatDateTime(u"yyyy/mm/dd hh:nn", m_value)), "2024.03.01 14.05");
}

TEST_F(FormatDateTimeTest, CalledAsBuiltin) {
    // The text helper calls the built-in by its script name and returns its result as text. The
    // second argument is a date-time value.
    EXPECT_EQ(text(u"FormatDateTime", {Value(u"dd mmm yyyy"), Value::dateTime(m_value)}),
              "01 Mar 2024");
    // A text argument is converted to a date-time before formatting.
    EXPECT_EQ(text(u"FormatDateTime", {Value(u"yyyy"), Value(u"01/03/2024")}), "2024");
}

}  // namespace
}  // namespace tarn::script
