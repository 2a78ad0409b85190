// PascalScript's sets: a set is an array of its members (enumeration ordinals, integers or
// characters), in no particular order. The operators on sets (+ - * = <> <= >=) become calls of
// the hidden functions here; Include, Exclude, Succ and Pred are the routines scripts call.
#pragma once

#include <span>

#include "engine/builtins/Builtins.h"

namespace tarn::script {

Value setUnionFunction(BuiltinContext& context, std::span<Value> args);
Value setDifferenceFunction(BuiltinContext& context, std::span<Value> args);
Value setIntersectionFunction(BuiltinContext& context, std::span<Value> args);
Value setEqualFunction(BuiltinContext& context, std::span<Value> args);
Value setSubsetFunction(BuiltinContext& context, std::span<Value> args);  // args[0] <= args[1]
Value includeFunction(BuiltinContext& context, std::span<Value> args);
Value excludeFunction(BuiltinContext& context, std::span<Value> args);
// The next and the previous ordinal: of an integer, a character or a boolean.
Value succFunction(BuiltinContext& context, std::span<Value> args);
Value predFunction(BuiltinContext& context, std::span<Value> args);

}  // namespace tarn::script
