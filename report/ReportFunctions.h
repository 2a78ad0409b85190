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

struct ScriptFunctionDeclaration {
    std::u16string_view declaration;
    std::u16string_view description;
};

inline constexpr std::u16string_view kScriptFunctionCategory = u"Tarn";

// In the order they are registered; the texts are what report authors see in the designer.
extern const std::array<ScriptFunctionDeclaration, 15> kScriptFunctions;

// What the functions work on: the module's HTTP helper (with its form fields) and sum table.
struct ScriptFunctionState {
    net::ScriptHttpSession& http;
    SumTable& sums;
};

// The module's user-function callback: upper-cases the name, converts the arguments in
// position order, runs the operation and returns its value; "Error" for every failure
// (earlier effects stay) and "" for a name without an operation.
script::Value dispatchScriptFunction(ScriptFunctionState& state, std::u16string_view methodName,
                                     std::span<const script::Value> args);

}  // namespace tarn::report
