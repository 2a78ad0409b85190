// Literals and operators as compiled nodes: typed fast paths where both sides' kinds are known
// numbers, the value rules of Operators.h for everything else.
#pragma once

#include <vector>

#include "engine/script/ExprNode.h"
#include "engine/value/Operators.h"

namespace tarn::script {

ExprNodePtr makeLiteral(const Value& value);
ExprNodePtr makeBinaryNode(BinaryOp op, ExprNodePtr left, ExprNodePtr right);
ExprNodePtr makeUnaryNode(UnaryOp op, ExprNodePtr operand);
ExprNodePtr makeLogicalNode(bool isAnd, ExprNodePtr left, ExprNodePtr right);
// Pascal `and`/`or`: short-circuit on booleans, bitwise on integers.
ExprNodePtr makePascalLogicalNode(bool isAnd, ExprNodePtr left, ExprNodePtr right);
ExprNodePtr makeConditionalNode(ExprNodePtr condition, ExprNodePtr whenTrue, ExprNodePtr whenFalse);

// One member of a set constructor: a value, or a range when `high` is set.
struct SetItem {
    ExprNodePtr low;
    ExprNodePtr high;
};
// x in [items]
ExprNodePtr makeInListNode(ExprNodePtr value, std::vector<SetItem> items);
// x in expr, where expr gives an array
ExprNodePtr makeInArrayNode(ExprNodePtr value, ExprNodePtr set);
// [items] as an array value (ranges expand to their members)
ExprNodePtr makeArrayNode(std::vector<SetItem> items);
// Whether value lies in the item (equal, or within the range).
bool matchesItem(Frame& f, const Value& value, const SetItem& item);

}  // namespace tarn::script
