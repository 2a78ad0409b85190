// Built-in number functions: rounding (Round half to even), elementary functions, random.
#pragma once

#include <span>

#include "engine/builtins/Builtins.h"

namespace tarn::script {

// Every built-in declared here has the same shape: the shared BuiltinContext, the arguments as a
// span of Values, and one Value as the result. The declarations fix only that calling form, so
// each function's behaviour, argument checks and result type live in its definition.
Value roundFunction(BuiltinContext& context, std::span<Value> args);
Value truncFunction(BuiltinContext& context, std::span<Value> args);
Value intFunction(BuiltinContext& context, std::span<Value> args);
Value fracFunction(BuiltinContext& context, std::span<Value> args);
Value absFunction(BuiltinContext& context, std::span<Value> args);
Value sqrtFunction(BuiltinContext& context, std::span<Value> args);
Value sinFunction(BuiltinContext& context, std::span<Value> args);
Value cosFunction(BuiltinContext& context, std::span<Value> args);
Value arcTanFunction(BuiltinContext& context, std::span<Value> args);
Value expFunction(BuiltinContext& context, std::span<Value> args);
Value lnFunction(BuiltinContext& context, std::span<Value> args);
Value piFunction(BuiltinContext& context, std::span<Value> args);
Value powerFunction(BuiltinContext& context, std::span<Value> args);
Value minFunction(BuiltinContext& context, std::span<Value> args);
Value maxFunction(BuiltinContext& context, std::span<Value> args);
Value oddFunction(BuiltinContext& context, std::span<Value> args);
Value ceilFunction(BuiltinContext& context, std::span<Value> args);
Value floorFunction(BuiltinContext& context, std::span<Value> args);
Value sqrFunction(BuiltinContext& context, std::span<Value> args);
Value randomFunction(BuiltinContext& context, std::span<Value> args);
Value randomizeFunction(BuiltinContext& context, std::span<Value> args);

}  // namespace tarn::script
