// FormatFloat: the original's number patterns ('0', '#', ',', '.', ';' sections, E+/E-, quoted
// text), rounding half away from zero, separators from the host's formats.
#pragma once

#include <string>
#include <string_view>

namespace tarn::script {

std::u16string formatFloat(std::u16string_view pattern, double value);

}  // namespace tarn::script
