// Calls as compiled nodes: script routines (with frames on the cell stack), built-ins, host
// functions, methods of objects and constructors of built-in classes.
#pragma once

#include <vector>

#include "engine/script/ExprNode.h"
#include "engine/script/VariableNodes.h"

namespace tarn::script {

struct BuiltinFunction;
struct BuiltinClass;

// One argument of a routine call. By value: `writer` converts into the parameter's cell.
// By reference: `variable` (when the argument is a variable of the parameter's storage) is
// pointed at directly; otherwise `writer` fills a shadow cell and `target` receives it back.
struct RoutineArgument {
    CellWriterPtr writer;
    ExprNodePtr variable;
    TargetNodePtr target;
};

// `hops`: how many static links to follow from the caller's frame to the callee's parent
// frame; -1 for top-level routines, which need none.
ExprNodePtr makeRoutineCall(const CompiledRoutine& routine, std::vector<RoutineArgument> args,
                            int hops, DeclaredType resultType);
// Runs a routine with argument values (event handlers, callProcedure); the result's Value.
Value callRoutine(Runtime& rt, const CompiledRoutine& routine, std::span<const Value> args);
// The same, handing the values of `var` parameters back in args.
Value callRoutineWithVarArgs(Runtime& rt, const CompiledRoutine& routine, std::span<Value> args);

// `targets[i]`, when set, receives argument i back after the call (var parameters).
ExprNodePtr makeBuiltinCall(const BuiltinFunction& builtin, std::vector<ExprNodePtr> args,
                            std::vector<TargetNodePtr> targets);
ExprNodePtr makeHostCall(int index, std::vector<ExprNodePtr> args);
ExprNodePtr makeMethodCall(ExprNodePtr object, std::u16string name, std::vector<ExprNodePtr> args);
ExprNodePtr makeNewObject(const BuiltinClass& cls, std::vector<ExprNodePtr> args);

// The object a value refers to; ScriptError naming the member when there is none.
ObjectRef objectFor(const Value& value, std::u16string_view member);

}  // namespace tarn::script
