// Sets as arrays of members: each operation builds a new array, so a set behaves as a value
// even where two variables hold the same array. Sets are small: a linear search is enough.
#include "engine/builtins/SetFunctions.h"

#include "engine/value/ExceptionClasses.h"
#include "engine/value/Operators.h"
#include "engine/value/ScriptError.h"

namespace tarn::script {
namespace {

// An unassigned value is the empty set (a set variable before its first assignment).
std::span<const Value> membersOf(const Value& set) {
    // The array's own items are the members, taken as they stand. Building a set goes through
    // addMember, so sets made by these functions carry no repeated members.
    if (set.type() == ValueType::Array) {
        return set.items();
    }
    // A null also reads as the empty set, so every operation below treats it as an operand with no
    // members.
    if (set.isUnassigned() || set.isNull()) {
        return {};
    }
    // Any other type is an error, not a one-member set. A bare number passed where a set belongs
    // fails here.
    throw ScriptError("A set was expected, not a value of type (" +
                      std::string(Value::typeName(set.type())) + ")");
}

// Keeps the built array free of repeats. Whatever inSet counts as equal is stored once, at its
// first position.
void addMember(ValueArray& members, const Value& member) {
    if (!inSet(member, members)) {
        members.push_back(member);
    }
}

// The members of `left` that are (or, with keep false, are not) in `right`.
Value filtered(const Value& left, const Value& right, bool keep) {
    // A left member stays when its presence in right equals keep. Left [1,2,3] and right [2,5]
    // give [2] with keep true (intersection) and [1,3] with keep false (difference).
    const std::span<const Value> others = membersOf(right);
    ValueArray members;
    for (const Value& member : membersOf(left)) {
        if (inSet(member, others) == keep) {
            addMember(members, member);
        }
    }
    return Value::array(std::move(members));
}

// Order and repeats do not matter. Equality is this test both ways, so [1,2] equals [2,1,1].
bool isSubset(const Value& left, const Value& right) {
    const std::span<const Value> others = membersOf(right);
    for (const Value& member : membersOf(left)) {
        if (!inSet(member, others)) {
            return false;
        }
    }
    return true;
}

// Booleans step only within 0..1, so Succ(True) and Pred(False) raise a range error. A text must
// be one character whose code moves by `by` within 0..0xFFFF.
Value stepped(const Value& v, int by) {
    if (v.type() == ValueType::Boolean) {
        const int next = (v.booleanUnchecked() ? 1 : 0) + by;
        if (next < 0 || next > 1) {
            throw ScriptError(exception_class::kRangeError, "Range check error");
        }
        return Value(next == 1);
    }
    if (v.isText()) {
        const std::u16string& text = v.text();
        // 'a' (0x61) with by 1 gives 'b'. An empty or longer text gets -1 and so raises the same
        // range error, not "Ordinal type required".
        const int next = text.size() == 1 ? static_cast<int>(text[0]) + by : -1;
        if (next < 0 || next > 0xFFFF) {
            throw ScriptError(exception_class::kRangeError, "Range check error");
        }
        return Value(std::u16string(1, static_cast<char16_t>(next)));
    }
    if (v.type() == ValueType::Int64) {
        return binaryOp(BinaryOp::Add, v, Value(by));
    }
    if (v.type() != ValueType::Int32) {
        throw ScriptError("Ordinal type required");
    }
    // An Int32 is stepped by binaryOp and converted back to Integer, so the result is
    // Integer-typed whatever type the sum carried.
    return binaryOp(BinaryOp::Add, v, Value(by)).convertedTo(DeclaredType::Integer);
}

}  // namespace

// The first set's members come first, then those of the second not yet present. [1,2] + [2,3]
// gives [1,2,3].
Value setUnionFunction(BuiltinContext&, std::span<Value> args) {
    ValueArray members;
    for (const Value& member : membersOf(args[0])) {
        addMember(members, member);
    }
    for (const Value& member : membersOf(args[1])) {
        addMember(members, member);
    }
    return Value::array(std::move(members));
}

Value setDifferenceFunction(BuiltinContext&, std::span<Value> args) {
    return filtered(args[0], args[1], false);
}

Value setIntersectionFunction(BuiltinContext&, std::span<Value> args) {
    return filtered(args[0], args[1], true);
}

Value setEqualFunction(BuiltinContext&, std::span<Value> args) {
    return Value(isSubset(args[0], args[1]) && isSubset(args[1], args[0]));
}

Value setSubsetFunction(BuiltinContext&, std::span<Value> args) {
    return Value(isSubset(args[0], args[1]));
}

// Include changes nothing in place: it writes a new union array into args[0]. The change reaches
// the script only through that argument slot.
Value includeFunction(BuiltinContext& context, std::span<Value> args) {
    Value single[] = {args[0], Value::array(ValueArray{args[1]})};
    args[0] = setUnionFunction(context, single);
    return Value();
}

Value excludeFunction(BuiltinContext&, std::span<Value> args) {
    // Excluding a member that is absent still yields a fresh array with the same members.
    args[0] = filtered(args[0], Value::array(ValueArray{args[1]}), false);
    return Value();
}

Value succFunction(BuiltinContext&, std::span<Value> args) {
    return stepped(args[0], 1);
}

Value predFunction(BuiltinContext&, std::span<Value> args) {
    return stepped(args[0], -1);
}

}  // namespace tarn::script
