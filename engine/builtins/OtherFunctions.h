// Built-ins outside the text, number and date groups: IIF, ShowMessage and Abort.
#pragma once

#include <span>

#include "engine/builtins/Builtins.h"

namespace tarn::script {

Value iifFunction(BuiltinContext& context, std::span<Value> args);
Value showMessageFunction(BuiltinContext& context, std::span<Value> args);
// Raises EAbort, Delphi's silent exception, with its message.
Value abortFunction(BuiltinContext& context, std::span<Value> args);

}  // namespace tarn::script
