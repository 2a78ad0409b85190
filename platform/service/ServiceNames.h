// The names under which the service program is registered and controlled.
#pragma once

#include <string_view>

namespace tarn::platform {

inline constexpr std::u16string_view kTarnServiceName = u"Tarn_Backup";
inline constexpr std::u16string_view kTarnServiceDisplayName = u"Tarn_Auto_Backup";

}  // namespace tarn::platform
