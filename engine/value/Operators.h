// Operators on values with the engine's rules: what `+` does with text, `/` versus `div`, ...
#pragma once

#include "engine/value/Value.h"

namespace tarn::script {

enum class BinaryOp : std::uint8_t {
    Add,  // text on either side concatenates; otherwise numeric
    Subtract,
    Multiply,
    Divide,     // always floating point
    IntDivide,  // div
    Modulo,     // % and mod
    BitAnd,     // & and Pascal `and`: logical on booleans, bitwise on integers
    BitOr,      // | and Pascal `or`
    BitXor,     // ^ and xor
    ShiftLeft,
    ShiftRight,
    Equal,
    NotEqual,
    Less,
    Greater,
    LessEqual,
    GreaterEqual,
};

enum class UnaryOp : std::uint8_t {
    Negate,
    Plus,
    Not,         // Pascal `not` and C `~`: logical on booleans, bitwise on integers
    LogicalNot,  // C `!`: always the negated truth value
};

// ScriptError on values the operator cannot take (numeric text converts, other text fails)
// and on integer division by zero.
Value binaryOp(BinaryOp op, const Value& left, const Value& right);
// The same; when `left` is a text held only by the caller, `+` appends to it in place, so
// `s = s + t` costs the length of t (the interpreter moves the variable's value in).
Value binaryOp(BinaryOp op, Value&& left, const Value& right);
Value unaryOp(UnaryOp op, const Value& operand);

// Integer + - * (any other op multiplies) into result; false when it overflows.
template <typename Integer>
inline bool checkedArithmetic(BinaryOp op, Integer x, Integer y, Integer& result) {
    switch (op) {
        case BinaryOp::Add:
            return !__builtin_add_overflow(x, y, &result);
        case BinaryOp::Subtract:
            return !__builtin_sub_overflow(x, y, &result);
        default:
            return !__builtin_mul_overflow(x, y, &result);
    }
}
// `x in [a, b, c]` with set constructors: membership of x among the values.
bool inSet(const Value& x, std::span<const Value> members);

}  // namespace tarn::script
