// Type names of both script languages and of host function declarations, mapped to the kind
// of value a variable of that type holds.
#pragma once

#include <optional>
#include <string_view>

#include "engine/value/Value.h"

namespace tarn::script {

// The declared type for a built-in type name (int, string, Integer, TDateTime, ...), without
// regard to case; nullopt for other names (class names).
std::optional<DeclaredType> builtinTypeFromName(std::u16string_view name);

}  // namespace tarn::script
