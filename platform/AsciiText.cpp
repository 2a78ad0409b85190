// ASCII case, trimming and quotes (see AsciiText.h).
#include "platform/AsciiText.h"

#include <algorithm>

namespace tarn::platform {
namespace {

// Only the bytes 'A' to 'Z' change; every other byte, including those above 127, passes through,
// so the output keeps the input's length.
char lowerByte(char c) noexcept {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string asciiLower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), lowerByte);
    return out;
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept {
    // The size check comes first because std::equal reads b only as far as a's length.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return lowerByte(x) == lowerByte(y);
           });
}

std::string_view trimmed(std::string_view text, std::string_view blanks) noexcept {
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    // Once a non-blank exists, last is found too and is at least first; e.g. "  ab " with blanks "
    // " gives first 2, last 3, substr(2, 2) = "ab".
    const auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

std::u16string_view trimmed(std::u16string_view text) noexcept {
    // Any code unit at or below space counts as blank, control characters included; an all-blank
    // text ends empty.
    while (!text.empty() && text.front() <= u' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() <= u' ') {
        text.remove_suffix(1);
    }
    return text;
}

std::string_view unquoted(std::string_view value) noexcept {
    // Only a matching pair of quotes is removed: "'a'" gives "a", while "\"a'" and a lone quote
    // stay unchanged.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

}  // namespace tarn::platform
