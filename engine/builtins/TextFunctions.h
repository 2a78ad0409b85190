// Built-in text functions: 1-based Copy/Pos/Delete/Insert, trimming, case, quoting.
#pragma once

#include <span>

#include "engine/builtins/Builtins.h"

namespace tarn::script {

// Arrays give their element count, anything else the UTF-16 length of its text.
Value lengthFunction(BuiltinContext& context, std::span<Value> args);
Value copyFunction(BuiltinContext& context, std::span<Value> args);
Value posFunction(BuiltinContext& context, std::span<Value> args);
// Writes the shortened text back into the first argument.
Value deleteFunction(BuiltinContext& context, std::span<Value> args);  // var text
// Inserts the first argument into the second, clamping the position to the text's ends.
Value insertFunction(BuiltinContext& context, std::span<Value> args);  // var text (second)
Value trimFunction(BuiltinContext& context, std::span<Value> args);
Value trimLeftFunction(BuiltinContext& context, std::span<Value> args);
Value trimRightFunction(BuiltinContext& context, std::span<Value> args);
Value upperCaseFunction(BuiltinContext& context, std::span<Value> args);
Value lowerCaseFunction(BuiltinContext& context, std::span<Value> args);
Value ansiUpperCaseFunction(BuiltinContext& context, std::span<Value> args);
Value ansiLowerCaseFunction(BuiltinContext& context, std::span<Value> args);
// Compares with ASCII case folded; only the sign of the result is meaningful.
Value compareTextFunction(BuiltinContext& context, std::span<Value> args);
Value stringOfCharFunction(BuiltinContext& context, std::span<Value> args);
Value chrFunction(BuiltinContext& context, std::span<Value> args);
Value ordFunction(BuiltinContext& context, std::span<Value> args);
Value quotedStrFunction(BuiltinContext& context, std::span<Value> args);
Value nameCaseFunction(BuiltinContext& context, std::span<Value> args);

// LeftStr and RightStr clip the count to the text's length.
Value leftStrFunction(BuiltinContext& context, std::span<Value> args);
Value rightStrFunction(BuiltinContext& context, std::span<Value> args);
// Behaves exactly as Copy, start clipping included.
Value midStrFunction(BuiltinContext& context, std::span<Value> args);
// StringReplace(S, Old, New, Flags): Flags is a set constructor of the two flags below or the
// sum of their values.
Value stringReplaceFunction(BuiltinContext& context, std::span<Value> args);
// Returns 1, the bit that makes StringReplace replace every match.
Value replaceAllFlag(BuiltinContext& context, std::span<Value> args);  // rfReplaceAll
// Returns 2, the bit that makes StringReplace ignore case.
Value ignoreCaseFlag(BuiltinContext& context, std::span<Value> args);  // rfIgnoreCase

}  // namespace tarn::script
