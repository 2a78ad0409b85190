// Format(pattern, [values]): the original's printf-like directives %d %u %x %e %f %g %n %m %s
// with index, '-', width and precision, each argument checked against its directive.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/value/Value.h"

namespace tarn::script {

// ScriptError "Format 'PATTERN' invalid or incompatible with argument" or
// "No argument for format 'PATTERN'" on bad input.
std::u16string formatText(std::u16string_view pattern, std::span<const Value> args);

}  // namespace tarn::script
