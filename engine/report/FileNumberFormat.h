// Numbers as report files write them: either decimal separator when reading, a full stop when
// writing, so files saved on machines with a comma locale load anywhere.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarn::engine {

// "3,77953", "3.77953", "-13", "1E5"; nullopt for anything else (blanks around are allowed).
std::optional<double> parseNumberText(std::u16string_view text);
// The shortest text that reads back as the same double, with a full stop and no exponent.
std::u16string formatNumberText(double value);
// A colour or other integer attribute; nullopt when the text is not a whole number.
std::optional<long long> parseIntegerText(std::u16string_view text);

}  // namespace tarn::engine
