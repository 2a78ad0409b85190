// Built-in routines that change or inspect a variable as a whole: Inc/Dec, SetLength,
// FreeAndNil (var parameters), and Assigned, High, Low.
#pragma once

#include <span>

#include "engine/builtins/Builtins.h"

namespace tarn::script {

Value incFunction(BuiltinContext& context, std::span<Value> args);         // var x[, step]
Value decFunction(BuiltinContext& context, std::span<Value> args);         // var x[, step]
Value setLengthFunction(BuiltinContext& context, std::span<Value> args);   // var array or text
Value freeAndNilFunction(BuiltinContext& context, std::span<Value> args);  // var object
Value assignedFunction(BuiltinContext& context, std::span<Value> args);
Value highFunction(BuiltinContext& context, std::span<Value> args);
Value lowFunction(BuiltinContext& context, std::span<Value> args);

}  // namespace tarn::script
