// Aggregate calls in memo expressions.
#include "engine/report/AggregateCalls.h"

#include <optional>
#include <vector>

#include "engine/report/ReportObject.h"
#include "platform/AsciiText.h"
#include "platform/TextCodec.h"

namespace tarn::engine {
namespace {

using platform::trimmed;

// Only ASCII letters, digits and underscore count here. skipQuotedToken and isBandName accept
// characters above 0x7f separately.
bool isNameChar(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c == u'_';
}

// Where the token starting at `at` ends when it is a string literal or a `<Set."Field">` name;
// `at` itself otherwise.
std::size_t skipQuotedToken(std::u16string_view text, std::size_t at) {
    // A quote runs to the next quote of the same kind. An unclosed one takes the rest of the text,
    // so nothing after it is searched for calls.
    const char16_t c = text[at];
    if (c == u'\'' || c == u'"') {
        auto end = text.find(c, at + 1);
        return end == std::u16string_view::npos ? text.size() : end + 1;
    }
    // A '<' followed by a name character or non-ASCII is skipped as a name only if '>' is reached
    // through name characters, spaces, dots, quotes, '#' or non-ASCII. In `x<5)` the ')' stops the
    // search, so the '<' stays an ordinary character.
    if (c == u'<' && at + 1 < text.size() && (isNameChar(text[at + 1]) || text[at + 1] > 0x7f)) {
        for (std::size_t i = at + 1; i < text.size(); ++i) {
            const char16_t d = text[i];
            if (d == u'>') {
                return i + 1;
            }
            if (!isNameChar(d) && d != u' ' && d != u'.' && d != u'"' && d != u'#' && d <= 0x7f) {
                break;  // a comparison, not a name
            }
        }
    }
    return at;
}

// The arguments of the call whose opening parenthesis is at `open`, and the position after its
// closing one; nullopt when the parentheses do not close.
std::optional<std::pair<std::vector<std::u16string_view>, std::size_t>> splitArguments(
    std::u16string_view text, std::size_t open) {
    std::vector<std::u16string_view> arguments;
    // The scan starts on the opening '(' itself, which raises depth to 1. Only commas at depth 1
    // split arguments, so `(a, f(b, c))` gives "a" and "f(b, c)". '[' and ']' count as
    // parentheses.
    int depth = 0;
    std::size_t start = open + 1;
    for (std::size_t i = open; i < text.size();) {
        if (auto end = skipQuotedToken(text, i); end != i) {
            i = end;
            continue;
        }
        const char16_t c = text[i];
        if (c == u'(' || c == u'[') {
            ++depth;
        } else if (c == u')' || c == u']') {
            if (--depth == 0) {
                arguments.push_back(trimmed(text.substr(start, i - start)));
                return std::pair{arguments, i + 1};
            }
        } else if (c == u',' && depth == 1) {
            arguments.push_back(trimmed(text.substr(start, i - start)));
            start = i + 1;
        }
        ++i;
    }
    return std::nullopt;
}

// Names are matched with sameObjectName; aggregateName searches the same table in reverse.
constexpr std::pair<std::u16string_view, AggregateFunction> kNames[] = {
    {u"SUM", AggregateFunction::Sum},
    {u"COUNT", AggregateFunction::Count},
    {u"AVG", AggregateFunction::Avg},
    {u"MIN", AggregateFunction::Min},
    {u"MAX", AggregateFunction::Max}};

std::optional<AggregateFunction> aggregateNamed(std::u16string_view name) {
    for (const auto& [known, function] : kNames) {
        if (sameObjectName(name, known)) {
            return function;
        }
    }
    return std::nullopt;
}

bool isBandName(std::u16string_view text) {
    // A band name must be nonempty and must not start with a digit, so `COUNT(1)` names no band.
    if (text.empty() || (text[0] >= u'0' && text[0] <= u'9')) {
        return false;
    }
    for (char16_t c : text) {
        if (!isNameChar(c) && c <= 0x7f) {
            return false;
        }
    }
    return true;
}

std::optional<int> flagsOf(std::u16string_view text) {
    // Flags are 1 to 3 decimal digits, at most 999; signs or other characters reject the call.
    if (text.empty() || text.size() > 3) {
        return std::nullopt;
    }
    int flags = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        flags = flags * 10 + (c - u'0');
    }
    return flags;
}

// The call's meaning from its arguments: COUNT(band[, flags]), the others
// (expression[, band[, flags]]).
std::optional<AggregateCall> callOf(AggregateFunction function,
                                    std::vector<std::u16string_view> arguments) {
    // splitArguments returns one empty argument for `()`. Clearing it lets COUNT take no
    // arguments, while the others then fail.
    if (arguments.size() == 1 && arguments[0].empty()) {
        arguments.clear();  // COUNT()
    }
    AggregateCall call;
    call.function = function;
    std::size_t next = 0;
    // For example, SUM(x, MasterData1, 2) gives expression x, band MasterData1 and flags 2, with
    // `next` ending at 3 equal to the size. COUNT starts at the band. Any argument left over
    // rejects the call.
    if (function != AggregateFunction::Count) {
        if (arguments.empty() || arguments[0].empty()) {
            return std::nullopt;
        }
        call.expression = std::u16string(arguments[0]);
        next = 1;
    }
    if (next < arguments.size()) {
        if (!isBandName(arguments[next])) {
            return std::nullopt;
        }
        call.bandName = std::u16string(arguments[next++]);
    }
    if (next < arguments.size()) {
        auto flags = flagsOf(arguments[next++]);
        if (!flags) {
            return std::nullopt;
        }
        call.flags = *flags;
    }
    if (next != arguments.size()) {
        return std::nullopt;
    }
    return call;
}

}  // namespace

std::u16string replaceAggregateCalls(
    std::u16string_view expression,
    const std::function<std::u16string(const AggregateCall&)>& standIn) {
    std::u16string result;
    std::size_t copied = 0;
    // `copied` marks where unappended text begins, so unchanged spans are appended once, in bulk,
    // with the tail added after the loop.
    for (std::size_t i = 0; i < expression.size();) {
        if (auto end = skipQuotedToken(expression, i); end != i) {
            i = end;
            continue;
        }
        // A name starts only where the previous character is not a name character, so `MYSUM(` is
        // not a call. Only spaces and tabs may stand between the name and '('.
        if (!isNameChar(expression[i]) || (i > 0 && isNameChar(expression[i - 1]))) {
            ++i;
            continue;
        }
        auto nameEnd = i;
        while (nameEnd < expression.size() && isNameChar(expression[nameEnd])) {
            ++nameEnd;
        }
        auto open = expression.find_first_not_of(u" \t", nameEnd);
        auto function = aggregateNamed(expression.substr(i, nameEnd - i));
        if (!function || open == std::u16string_view::npos || expression[open] != u'(') {
            i = nameEnd;
            continue;
        }
        auto split = splitArguments(expression, open);
        auto call = split ? callOf(*function, split->first) : std::nullopt;
        // When the name is no aggregate, or the call does not fit, the scan resumes after the
        // name, so calls inside its arguments can still be replaced.
        if (!call) {
            i = nameEnd;
            continue;
        }
        result.append(expression.substr(copied, i - copied));
        result += standIn(*call);
        // The scan resumes after the closing parenthesis, so calls nested in a replaced call's
        // arguments are not replaced separately.
        copied = i = split->second;
    }
    result.append(expression.substr(copied));
    return result;
}

std::optional<AggregateCall> aggregateCallOf(std::u16string_view name,
                                             std::span<const std::u16string> arguments) {
    auto function = aggregateNamed(name);
    if (!function) {
        return std::nullopt;
    }
    // The arguments go through the same checks as a call found in an expression; they are not
    // trimmed here.
    return callOf(*function, {arguments.begin(), arguments.end()});
}

std::string aggregateName(AggregateFunction function) {
    for (const auto& [name, known] : kNames) {
        if (known == function) {
            return platform::utf16ToUtf8(name);
        }
    }
    // Reached only for a function missing from kNames; the result is then empty.
    return {};
}

}  // namespace tarn::engine
