// Small text helpers for protocol words and switches, where only ASCII letters have case, and
// the platform's trimming of user texts. Defined once here for every library above.
#pragma once

#include <string>
#include <string_view>

namespace tarn::platform {

// ASCII letters to lower case; every other byte (UTF-8 sequences too) unchanged.
std::string asciiLower(std::string_view text);
// Equal when only ASCII letters differ in case.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept;

// `text` without the characters of `blanks` at either end.
std::string_view trimmed(std::string_view text, std::string_view blanks = " \t\r\n") noexcept;
// The platform's Trim: spaces and control characters (up to U+0020) off both ends.
std::u16string_view trimmed(std::u16string_view text) noexcept;

// The value inside one pair of matching double or single quotes; otherwise as it stands.
std::string_view unquoted(std::string_view value) noexcept;

}  // namespace tarn::platform
