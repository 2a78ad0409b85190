// The fifteen script functions that the report module adds to the engine, and the dispatch
// that turns a script's call into the operation and its result value.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "engine/value/Value.h"

namespace tarn::net {
class ScriptHttpSession;
}

namespace tarn::report {

struct SumTable;

// What the functions work on: the module's HTTP helper (with its form fields) and sum table.
struct ScriptFunctionState {
    net::ScriptHttpSession& http;
    SumTable& sums;
};

// One script function: the name a call is matched by (upper case), its declaration and
// description as report authors see them in the designer, and the operation; a function
// declared without an operation has none and answers "".
struct ScriptFunction {
    std::u16string_view upperName;
    std::u16string_view declaration;
    std::u16string_view description;
    script::Value (*operation)(ScriptFunctionState& state, std::span<const script::Value> args);
};

inline constexpr std::u16string_view kScriptFunctionCategory = u"Tarn";

// In the order they are registered.
extern const std::array<ScriptFunction, 15> kScriptFunctions;

// The module's user-function callback: upper-cases the name, converts the arguments in
// position order, runs the operation and returns its value; "Error" for every failure
// (earlier effects stay) and "" for a name without an operation.
script::Value dispatchScriptFunction(ScriptFunctionState& state, std::u16string_view methodName,
                                     std::span<const script::Value> args);

}  // namespace tarn::report
