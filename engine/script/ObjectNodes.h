// Names and members looked up while the script runs: properties, indexed properties, array
// elements, global objects and report variables, and the members of Pascal `with` objects.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/script/ExprNode.h"
#include "engine/script/VariableNodes.h"

namespace tarn::script {

ExprNodePtr makePropertyGet(ExprNodePtr object, std::u16string name);
TargetNodePtr makePropertyTarget(ExprNodePtr object, std::u16string name);
// obj.Name[i] (an indexed property) when `property` is set, else base[i] on the base's value
// (array element, default indexed property, character of a text). `lows` are the array's
// declared low bounds, already taken off the indices, for messages. `textVariable`, when set,
// is the variable the base reads, so that s[i] := c can write a character into its text.
ExprNodePtr makeIndexGet(ExprNodePtr base, std::u16string property, std::vector<ExprNodePtr> index,
                         bool isProperty, std::vector<std::int64_t> lows);
TargetNodePtr makeIndexTarget(ExprNodePtr base, std::u16string property,
                              std::vector<ExprNodePtr> index, bool isProperty,
                              DeclaredType elementType, std::vector<std::int64_t> lows,
                              TargetNodePtr textVariable);

// A name the resolver could not bind: members of the `with` objects in `withSlots` first,
// then `fallback` when set, else a global object or a report variable of that name.
ExprNodePtr makeDynamicName(std::u16string name, std::vector<int> withSlots, ExprNodePtr fallback);
TargetNodePtr makeDynamicTarget(std::u16string name, std::vector<int> withSlots,
                                TargetNodePtr fallback);
// Name[i] inside `with`: the indexed property of the first `with` object that has one of that
// name (Strings[0] inside `with list do`), else `fallback`.
ExprNodePtr makeWithIndexGet(std::u16string name, std::vector<int> withSlots,
                             std::vector<ExprNodePtr> index, ExprNodePtr fallback);
TargetNodePtr makeWithIndexTarget(std::u16string name, std::vector<int> withSlots,
                                  std::vector<ExprNodePtr> index, TargetNodePtr fallback);
// A call by a name that may be a method of a `with` object.
ExprNodePtr makeWithCall(std::u16string name, std::vector<int> withSlots,
                         std::vector<ExprNodePtr> args, ExprNodePtr fallback);

ExprNodePtr makeReportVariable(std::u16string name);
ExprNodePtr makeDataField(std::u16string set, std::u16string field);
// The message of the exception whose handler is running (ExceptionMessage).
ExprNodePtr makeExceptionText();
// The exception whose handler is running, as an object of its class.
ExprNodePtr makeHandledException();

}  // namespace tarn::script
