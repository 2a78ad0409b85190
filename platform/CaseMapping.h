// Upper- and lower-case mapping of single UTF-16 characters: ASCII for UpperCase/LowerCase,
// the simple Unicode mapping of the alphabetic scripts for AnsiUpperCase/AnsiLowerCase.
#pragma once

#include <string>
#include <string_view>

namespace tarn::platform {

char16_t asciiUpper(char16_t c) noexcept;
char16_t asciiLower(char16_t c) noexcept;
// Latin (with Latin-1, Extended-A/B and Extended Additional), Greek, Cyrillic, Armenian,
// Georgian-free simple mapping; characters without case (Persian, digits) are unchanged.
char16_t unicodeUpper(char16_t c) noexcept;
char16_t unicodeLower(char16_t c) noexcept;

std::u16string asciiUpper(std::u16string_view text);
std::u16string asciiLower(std::u16string_view text);
std::u16string unicodeUpper(std::u16string_view text);
std::u16string unicodeLower(std::u16string_view text);

// Simple case folding: two texts that differ only by letter case fold to the same text (the
// Unicode mapping, with dotless i and long s folded like i and s).
char16_t foldCase(char16_t c) noexcept;
std::u16string foldCase(std::u16string_view text);

// Case-insensitive ordering by the Unicode mapping (TStringList's sort and search).
int compareIgnoringCase(std::u16string_view a, std::u16string_view b) noexcept;

}  // namespace tarn::platform
