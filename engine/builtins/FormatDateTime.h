// FormatDateTime: the original's date-time patterns (y, m, d, h, n, s, z, am/pm, c, t, quoted
// text, '/' and ':' as the host's separators) with English month and day names.
#pragma once

#include <string>
#include <string_view>

namespace tarn::script {

std::u16string formatDateTime(std::u16string_view pattern, double value);

}  // namespace tarn::script
