// The table of the functions' texts to translate. Keep in step with the categories and
// descriptions of engine/builtins/Builtins.cpp and report/ReportFunctions.cpp (a test finds any
// function whose texts have no translation).
#include "engine/ui/FunctionTexts.h"

#include <algorithm>
#include <array>

#include "engine/ui/UiTranslation.h"

namespace tarn::ui {
namespace {

// Builds the QString from the view's pointer and length, so the view need not end in a null
// character. An empty view gives an empty QString, which equals no entry of either table and so
// comes back as it is.
QString qs(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The source text of the table that matches the English text; null when none does.
template <std::size_t N>
const char* sourceOf(const std::array<const char*, N>& sources, const QString& english) {
    // A linear search in table order; the first entry equal to the text is taken. Tables of a few
    // dozen or more entries are scanned on each call, with nothing cached between calls.
    const auto found = std::find_if(sources.begin(), sources.end(), [&](const char* source) {
        // The comparison is exact and case-sensitive over the whole text, so "dates" or "Dates "
        // with a trailing space does not find "Dates". The engine's English must match an entry
        // character for character, doubled spaces and punctuation included.
        return english == QLatin1String(source);
    });
    // Hands back the table's own literal rather than the caller's text, because tr() takes a const
    // char* and finds the translation by that source text. Null tells the caller that nothing
    // matched.
    return found != sources.end() ? *found : nullptr;
}

}  // namespace

// The whole category name is the key: u"Dates" equals an entry, so the result is tr("Dates"). Qt
// returns the source text itself when the loaded translations lack it, so an uninstalled language
// still shows "Dates". A name outside the table, such as u"Misc", comes back exactly as the engine
// gave it.
QString FunctionTexts::category(std::u16string_view english) {
    // QT_TR_NOOP leaves each literal unchanged and only marks it for extraction into the
    // translation files. The array is a function-local static built once. tr() runs in the
    // FunctionTexts context, so these strings are found only under that class name; an entry moved
    // to another class's table would be looked up elsewhere.
    static constexpr std::array kSources = {
        QT_TR_NOOP("Text"),  QT_TR_NOOP("Conversion"), QT_TR_NOOP("Numbers"),
        QT_TR_NOOP("Dates"), QT_TR_NOOP("Variables"),  QT_TR_NOOP("Other"),
        QT_TR_NOOP("Tarn"),
    };
    const QString text = qs(english);
    const char* source = sourceOf(kSources, text);
    // A category comes back without UiTranslation::sentence, whether translated or not; only
    // description() passes its translation through that step.
    return source != nullptr ? tr(source) : text;
}

// Uses the same lookup as category() but over the description table, keyed on the exact English
// description. A text that differs in any character, such as u"The absolute value." with a final
// full stop against the entry "The absolute value", falls through and stays English.
QString FunctionTexts::description(std::u16string_view english) {
    // Many descriptions open with a parameter's name: the sentence still starts from the right.
    static constexpr std::array kSources = {
        QT_TR_NOOP("Number of characters of a text, or of elements of an array"),
        QT_TR_NOOP("Count characters of S from position Index (1-based); the rest without Count"),
        QT_TR_NOOP("Position of the first Part in S (1-based), 0 when absent"),
        QT_TR_NOOP("Removes Count characters of S from position Index"),
        QT_TR_NOOP("Inserts Part into S before position Index"),
        QT_TR_NOOP("S without leading and trailing blanks and control characters"),
        QT_TR_NOOP("S without leading blanks and control characters"),
        QT_TR_NOOP("S without trailing blanks and control characters"),
        QT_TR_NOOP("S with the ASCII letters in upper case"),
        QT_TR_NOOP("S with the ASCII letters in lower case"),
        QT_TR_NOOP("S with every letter in upper case"),
        QT_TR_NOOP("S with every letter in lower case"),
        QT_TR_NOOP("Compares ignoring ASCII case: below 0, 0 or above 0"),
        QT_TR_NOOP("The character C repeated Count times"),
        QT_TR_NOOP("The character with the given code"),
        QT_TR_NOOP("The code of a character, or the ordinal of a value"),
        QT_TR_NOOP("S in single quotes, inner quotes doubled"),
        QT_TR_NOOP("S with the first letter of each word in upper case"),
        QT_TR_NOOP("The first Count characters of S"),
        QT_TR_NOOP("The last Count characters of S"),
        QT_TR_NOOP("Count characters of S from position Start, as Copy"),
        QT_TR_NOOP("S with Old replaced by New; Flags: [rfReplaceAll, rfIgnoreCase] or []"),
        QT_TR_NOOP("StringReplace flag: replace every occurrence, not only the first"),
        QT_TR_NOOP("StringReplace flag: match without regard to case"),
        QT_TR_NOOP("An integer as text"),
        QT_TR_NOOP("A text as an integer; an error when it is none"),
        QT_TR_NOOP("A text as an integer, Default when it is none"),
        QT_TR_NOOP("Reads S into N; True when S is an integer"),
        QT_TR_NOOP("An integer in hexadecimal, at least Digits digits"),
        QT_TR_NOOP("A number as text, up to 15 significant digits"),
        QT_TR_NOOP("A number as text in ffGeneral, ffExponent, ffFixed or ffNumber format"),
        QT_TR_NOOP("FloatToStrF format: the shorter of fixed and scientific"),
        QT_TR_NOOP("FloatToStrF format: scientific, Digits digits of exponent at least"),
        QT_TR_NOOP("FloatToStrF format: fixed point with Digits decimals"),
        QT_TR_NOOP("FloatToStrF format: fixed point with thousands separators"),
        QT_TR_NOOP("FloatToStrF format: as ffNumber (no currency symbol)"),
        QT_TR_NOOP("A text as a number; an error when it is none"),
        QT_TR_NOOP("A text as a number, Default when it is none"),
        QT_TR_NOOP("Reads S into X; True when S is a number"),
        QT_TR_NOOP("Any value as text"),
        QT_TR_NOOP("The date in the short date format"),
        QT_TR_NOOP("The time in the long time format"),
        QT_TR_NOOP("Date and time in the short date and long time formats"),
        QT_TR_NOOP("A text in the short date format as a date"),
        QT_TR_NOOP("A text in the time format as a time"),
        QT_TR_NOOP("A text with a date and a time as a date-time"),
        QT_TR_NOOP("True when S is an integer"),
        QT_TR_NOOP("True when S is a number"),
        QT_TR_NOOP("True when V is a date (text in the short date format, or a date value)"),
        QT_TR_NOOP("The same as IsValidDate"),
        QT_TR_NOOP("Values placed into a pattern: %d %s %f %.2f %x"),
        QT_TR_NOOP("A number by a pattern such as #,##0.00"),
        QT_TR_NOOP("A date-time by a pattern such as yyyy-mm-dd hh:nn"),
        QT_TR_NOOP("The nearest integer, halves to the even one"),
        QT_TR_NOOP("The integer part as an integer"),
        QT_TR_NOOP("The integer part as a floating-point number"),
        QT_TR_NOOP("The fractional part"),
        QT_TR_NOOP("The smallest integer not below X"),
        QT_TR_NOOP("The largest integer not above X"),
        QT_TR_NOOP("The absolute value"),
        QT_TR_NOOP("X times X (an integer stays an integer)"),
        QT_TR_NOOP("The square root"),
        QT_TR_NOOP("The sine of X radians"),
        QT_TR_NOOP("The cosine of X radians"),
        QT_TR_NOOP("The arc tangent in radians"),
        QT_TR_NOOP("e to the power X"),
        QT_TR_NOOP("The natural logarithm"),
        QT_TR_NOOP("3.14159265358979"),
        QT_TR_NOOP("Base to the power Exponent"),
        QT_TR_NOOP("The smaller of two numbers"),
        QT_TR_NOOP("The larger of two numbers"),
        QT_TR_NOOP("True when the integer N is odd"),
        QT_TR_NOOP("A random number in [0, 1), or an integer in [0, Range)"),
        QT_TR_NOOP("Seeds the random numbers from the clock"),
        QT_TR_NOOP("The current date and time"),
        QT_TR_NOOP("Today's date"),
        QT_TR_NOOP("The current time of day"),
        QT_TR_NOOP("The date of the given day"),
        QT_TR_NOOP("Splits a date into year, month and day"),
        QT_TR_NOOP("The time of day given"),
        QT_TR_NOOP("Splits a time into its parts"),
        QT_TR_NOOP("The year of a date"),
        QT_TR_NOOP("The month of a date (1 to 12)"),
        QT_TR_NOOP("The day of the month of a date"),
        QT_TR_NOOP("The weekday: 1 for Sunday to 7 for Saturday"),
        QT_TR_NOOP("The weekday: 1 for Monday to 7 for Sunday"),
        QT_TR_NOOP("The date-time Days days later (1 without Days)"),
        QT_TR_NOOP("The date-time Months months later, the day clipped to the month"),
        QT_TR_NOOP("The date-time Years years later, 29 February becoming the 28th"),
        QT_TR_NOOP("Whole days between two date-times"),
        QT_TR_NOOP("The first day of the month at 00:00"),
        QT_TR_NOOP("The last day of the month at 23:59:59.999"),
        QT_TR_NOOP("The number of days of the month"),
        QT_TR_NOOP("True for a leap year"),
        QT_TR_NOOP("Adds N (1 without N) to an integer or character variable"),
        QT_TR_NOOP("Subtracts N (1 without N) from an integer or character variable"),
        QT_TR_NOOP("The last index of an array, or the length of a text"),
        QT_TR_NOOP("The first index of an array (0), or of a text (1)"),
        QT_TR_NOOP("Gives a dynamic array or a text a new length, keeping what fits"),
        QT_TR_NOOP("The next value of an ordinal: integer, character, boolean or enumeration"),
        QT_TR_NOOP("The previous value of an ordinal: integer, character, boolean or enumeration"),
        QT_TR_NOOP("Adds X to the set S"),
        QT_TR_NOOP("Takes X out of the set S"),
        QT_TR_NOOP("True when an object reference is not nil (or an array not empty)"),
        QT_TR_NOOP("Frees the object and sets the variable to nil"),
        QT_TR_NOOP("A when Condition is true, else B"),
        QT_TR_NOOP("Shows a message (a line on standard error outside the panel)"),
        QT_TR_NOOP("Stops what runs with the silent exception EAbort, which try can catch"),
        // The report module's functions whose descriptions are English.
        QT_TR_NOOP("Chek Update raz"),
        QT_TR_NOOP("Laad Tarn All Data"),
        QT_TR_NOOP("Get SUM atf  [d=0 befor dat]   [d=1 in dat]   [d=2 after dat]"),
        QT_TR_NOOP("call http:// with GET"),
        QT_TR_NOOP("UTF_8 Convert"),
        QT_TR_NOOP("call http:// jsone"),
        QT_TR_NOOP("Clear Data For Post"),
        QT_TR_NOOP("Add  Data For Post   1=UTF8  0=ASCII"),
        QT_TR_NOOP("call http:// with POST   With Data"),
    };
    const QString text = qs(english);
    // Null here means no entry equals the description, and the caller's text is used as it stands;
    // otherwise source is the table's literal, ready for tr().
    const char* source = sourceOf(kSources, text);
    // Only a matched text goes through UiTranslation::sentence, the same step
    // EngineMessages::translated applies to a changed message. An unmatched description is
    // returned as plain English without it, so English text never receives the mark a translated
    // sentence gets.
    return source != nullptr ? UiTranslation::sentence(tr(source)) : text;
}

}  // namespace tarn::ui
