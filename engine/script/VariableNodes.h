// Reading and writing variables: where a cell lives (locator), typed loads, and writers that
// convert a value into a cell's storage with the unboxed fast paths.
#pragma once

#include "engine/script/ExprNode.h"
#include "engine/script/StmtNode.h"

namespace tarn::script {

// Where a variable's cell is, as the resolver decided.
struct VariableRef {
    ast::NameKind where = ast::NameKind::Local;  // Local, Outer or Global
    int slot = 0;
    int depth = 0;             // Outer
    bool byReference = false;  // a by-reference parameter: the cell holds the caller's cell
    Storage storage = Storage::Value;
    DeclaredType type = DeclaredType::Variant;
};

// Writes an expression's value into a cell, converting it to the cell's storage and type.
class CellWriter {
public:
    virtual ~CellWriter() = default;
    virtual void write(Frame& f, Cell& cell) const = 0;
    virtual const ExprNode& source() const = 0;
};
using CellWriterPtr = std::unique_ptr<CellWriter>;

// Something a value can be stored into: a variable, a property, an element, a dynamic name.
class TargetNode {
public:
    virtual ~TargetNode() = default;
    virtual void store(Frame& f, const Value& value) const = 0;
};
using TargetNodePtr = std::unique_ptr<TargetNode>;

ExprNodePtr makeLoad(const VariableRef& ref);
CellWriterPtr makeWriter(Storage storage, DeclaredType type, ExprNodePtr value);
TargetNodePtr makeVariableTarget(const VariableRef& ref);
// The cell a variable reference names in frame f.
Cell& locateCell(const VariableRef& ref, Frame& f);

// variable = value
StmtNodePtr makeAssignVariable(ast::Position at, const VariableRef& ref, ExprNodePtr value);
// The value of `value` with its arrays copied `levels` deep: a declared array is a value, so
// assigning one copies it (arrays held in a variant stay shared).
ExprNodePtr makeArrayCopy(ExprNodePtr value, int levels);
// variable += delta on an Int32 or Int64 variable.
StmtNodePtr makeIncrementVariable(ast::Position at, const VariableRef& ref, std::int64_t delta);
// x = x + value (or x - value) on an integer variable; value of an integer kind.
StmtNodePtr makeAccumulateVariable(ast::Position at, const VariableRef& ref, ExprNodePtr value,
                                   bool subtract);
// x += delta on an integer cell (narrow: an Int32 one), with the overflow errors of `+`.
[[noreturn]] void stepIntegerOverflow(std::int64_t result, bool narrow);
inline void stepInteger(Cell& cell, std::int64_t delta, bool narrow) {
    std::int64_t result = 0;
    if (__builtin_add_overflow(cell.raw.i, delta, &result) || (narrow && !fitsInt32(result))) {
        stepIntegerOverflow(result, narrow);
    }
    cell.raw.i = result;
}
// variable = variable + part1 + part2 ...: appends in place while the variable holds text, so
// that building a text in a loop stays linear. The parts must not call script routines.
StmtNodePtr makeAppendVariable(ast::Position at, const VariableRef& ref,
                               std::vector<ExprNodePtr> parts);

}  // namespace tarn::script
