// Built-ins outside the text, number and date groups: IIF and ShowMessage.
#pragma once

#include <span>

#include "engine/builtins/Builtins.h"

namespace tarn::script {

Value iifFunction(BuiltinContext& context, std::span<Value> args);
Value showMessageFunction(BuiltinContext& context, std::span<Value> args);

}  // namespace tarn::script
