// Numbers as report files write them.
#include "engine/report/FileNumberFormat.h"

#include <charconv>
#include <cmath>

namespace tarn::engine {
namespace {

// Only spaces and tabs are stripped, at both ends; any other blank stays and makes asciiNumber
// fail.
std::u16string_view trimmed(std::u16string_view text) {
    while (!text.empty() && (text.front() == u' ' || text.front() == u'\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == u' ' || text.back() == u'\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// Narrows to ASCII, turning the decimal comma into a full stop; nullopt on any other character.
std::optional<std::string> asciiNumber(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    // Every comma becomes a full stop, so "1,5" reads as 1.5, while "1,234.5" becomes "1.234.5",
    // which from_chars stops parsing at the second stop and the caller rejects.
    for (char16_t c : text) {
        if (c == u',') {
            out.push_back('.');
        } else if ((c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'+' || c == u'e' ||
                   c == u'E') {
            out.push_back(static_cast<char>(c));
        } else {
            return std::nullopt;
        }
    }
    return out;
}

}  // namespace

std::optional<double> parseNumberText(std::u16string_view text) {
    auto ascii = asciiNumber(trimmed(text));
    if (!ascii || ascii->empty()) {
        return std::nullopt;
    }
    const char* first = ascii->data();
    const char* last = first + ascii->size();
    // from_chars takes no leading plus, so one is skipped here.
    if (*first == '+') {
        ++first;
    }
    double value = 0;
    auto [end, ec] = std::from_chars(first, last, value);
    // The whole text must be consumed, and a value out of range or not finite gives nullopt.
    if (ec != std::errc() || end != last || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::u16string formatNumberText(double value) {
    if (!std::isfinite(value)) {
        return u"0";
    }
    // Negative zero compares equal to 0; assigning 0 makes it positive, so it prints as "0".
    if (value == 0) {
        value = 0;  // no "-0"
    }
    // Fixed notation of the largest double has about 309 integer digits, so 400 chars hold any
    // finite value; the shortest round-tripping digits are written, e.g. 0.1 as "0.1".
    char buffer[400];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (ec != std::errc()) {
        return u"0";
    }
    return std::u16string(buffer, end);
}

std::optional<long long> parseIntegerText(std::u16string_view text) {
    auto ascii = asciiNumber(trimmed(text));
    if (!ascii || ascii->empty()) {
        return std::nullopt;
    }
    const char* first = ascii->data();
    const char* last = first + ascii->size();
    if (*first == '+') {
        ++first;
    }
    long long value = 0;
    auto [end, ec] = std::from_chars(first, last, value);
    // A fraction or exponent ("1.5", "1e3") stops the parse early and fails, as does a value
    // outside long long.
    if (ec != std::errc() || end != last) {
        return std::nullopt;
    }
    return value;
}

}  // namespace tarn::engine
