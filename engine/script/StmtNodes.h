// Factories of the compiled statements: blocks (which count steps and place errors), control
// flow, jumps, exceptions and declarations.
#pragma once

#include <vector>

#include "engine/script/OperatorNodes.h"
#include "engine/script/StmtNode.h"
#include "engine/script/VariableNodes.h"

namespace tarn::script {

StmtNodePtr makeBlock(ast::Position at, std::vector<StmtNodePtr> statements);
StmtNodePtr makeEmpty(ast::Position at);
StmtNodePtr makeExpressionStatement(ast::Position at, ExprNodePtr expr);
StmtNodePtr makeStore(ast::Position at, TargetNodePtr target, ExprNodePtr value);
StmtNodePtr makeIf(ast::Position at, ExprNodePtr condition, StmtNodePtr then,
                   StmtNodePtr otherwise);
StmtNodePtr makeWhile(ast::Position at, ExprNodePtr condition, StmtNodePtr body);
StmtNodePtr makeDoWhile(ast::Position at, StmtNodePtr body, ExprNodePtr condition, bool untilTrue);
StmtNodePtr makeFor(ast::Position at, std::vector<StmtNodePtr> init, ExprNodePtr condition,
                    std::vector<StmtNodePtr> step, StmtNodePtr body);
// for (init; counter OP limit; counter += delta) with an integer counter of the current frame
// or the globals and OP one of < <= > >= !=.
struct CountedLoop {
    int slot = 0;
    bool global = false;
    bool narrow = false;  // an Int32 counter
    BinaryOp op = BinaryOp::Less;
    ExprNodePtr limit;  // of an integer kind
    std::int64_t delta = 1;
};
StmtNodePtr makeCountedFor(ast::Position at, std::vector<StmtNodePtr> init, CountedLoop loop,
                           StmtNodePtr body);
// Pascal for: `counter` is a variable load (its cell is written each round).
StmtNodePtr makeForRange(ast::Position at, ExprNodePtr counter, VariableRef counterRef,
                         ExprNodePtr from, ExprNodePtr to, bool downTo, StmtNodePtr body);

struct CompiledArm {
    std::vector<SetItem> labels;
    bool isDefault = false;
    StmtNodePtr body;
};
StmtNodePtr makeSwitch(ast::Position at, ExprNodePtr value, std::vector<CompiledArm> arms,
                       bool fallsThrough);
StmtNodePtr makeJump(ast::Position at, Flow flow);
// Stores the value into the result cell (when any) and leaves the routine.
StmtNodePtr makeReturn(ast::Position at, int resultSlot, CellWriterPtr value);
// The same for an integer value (of an integer kind) into an Int32 (narrow) or Int64 result.
StmtNodePtr makeIntegerReturn(ast::Position at, int resultSlot, ExprNodePtr value, bool narrow);
StmtNodePtr makeTryCatch(ast::Position at, StmtNodePtr body, StmtNodePtr handler);
StmtNodePtr makeTryFinally(ast::Position at, StmtNodePtr body, StmtNodePtr handler);
StmtNodePtr makeDelete(ast::Position at, ExprNodePtr object);
// raise value: a script error with the value's Message (an exception object) or text; with
// no value, the error being handled is raised again.
StmtNodePtr makeRaise(ast::Position at, ExprNodePtr value);
StmtNodePtr makeWith(ast::Position at, int slot, ExprNodePtr object, StmtNodePtr body);

// A declared array: dimension sizes (and lowest indices) evaluated when the declaration runs.
struct ArrayShape {
    std::vector<ExprNodePtr> counts;
    DeclaredType elementType = DeclaredType::Variant;
    ExprNodePtr element;  // when set, each element is a fresh value of it (arrays of records)
};
// A declaration without initial value: the variable's zero (or a fresh array).
StmtNodePtr makeInitVariable(ast::Position at, VariableRef ref, Value zero, ArrayShape shape);

}  // namespace tarn::script
