// Operators on values: arithmetic, concatenation, integer division, bitwise and logical
// operations and comparisons, with the original engine's variant rules.
#include "engine/value/Operators.h"

#include <cmath>
#include <limits>

#include "engine/value/ExceptionClasses.h"
#include "engine/value/ScriptError.h"
#include "engine/value/ScriptObject.h"

namespace tarn::script {
namespace {

// Unordered stands for NaN and for references that are not the same; every ordering operator
// yields false for it and NotEqual yields true.
enum class Order : std::uint8_t { Less, Same, Greater, Unordered };

[[noreturn]] void invalidOperation() {
    throw ScriptError(exception_class::kVariantInvalidOp, "Invalid variant operation");
}

bool isInteger(ValueType t) {
    return t == ValueType::Int32 || t == ValueType::Int64;
}

bool fitsInt32(std::int64_t v) {
    return v >= std::numeric_limits<std::int32_t>::min() &&
           v <= std::numeric_limits<std::int32_t>::max();
}

// Int32 when the operands were 32-bit and the result fits, else Int64.
Value integerResult(std::int64_t v, bool wide) {
    // wide keeps Int64 operands Int64 even for small results; two Int32 operands giving 2147483648
    // also come out Int64.
    return !wide && fitsInt32(v) ? Value(static_cast<std::int32_t>(v)) : Value(v);
}

bool isReference(ValueType t) {
    return t == ValueType::Object || t == ValueType::Array;
}

Value concatenate(const Value& left, const Value& right) {
    // The left side is always converted; a text right side is appended as it is.
    std::u16string joined = left.toText();
    if (right.isText()) {
        joined += right.text();
    } else {
        joined += right.toText();
    }
    return Value(std::move(joined));
}

// Exact integer arithmetic, widening to Int64 and then to Double on overflow.
Value integerArithmetic(BinaryOp op, const Value& a, const Value& b) {
    const std::int64_t x = a.toInt64();
    const std::int64_t y = b.toInt64();
    const bool wide = a.type() == ValueType::Int64 || b.type() == ValueType::Int64;
    std::int64_t result = 0;
    // When checkedArithmetic reports failure the result is recomputed in double from x and y,
    // which may lose precision beyond 2^53; callers pass only Add, Subtract and Multiply.
    if (!checkedArithmetic(op, x, y, result)) {
        const double dx = static_cast<double>(x);
        const double dy = static_cast<double>(y);
        return Value(op == BinaryOp::Add ? dx + dy : op == BinaryOp::Subtract ? dx - dy : dx * dy);
    }
    return integerResult(result, wide);
}

// + - * on numbers; date-times stay date-times when one side is one (date + days).
Value arithmetic(BinaryOp op, const Value& left, const Value& right) {
    // Texts, booleans and the like are turned into numbers first, so the integer or double path is
    // chosen by the converted types.
    const Value a = left.toNumber();
    const Value b = right.toNumber();
    if (isInteger(a.type()) && isInteger(b.type())) {
        return integerArithmetic(op, a, b);
    }
    const double x = a.toDouble();
    const double y = b.toDouble();
    const bool dateA = a.type() == ValueType::DateTime;
    const bool dateB = b.type() == ValueType::DateTime;
    switch (op) {
        case BinaryOp::Add:
            // A date plus days stays a date-time; for subtraction only exactly one date-time side
            // gives a date-time, so date - date yields a plain number of days.
            return dateA || dateB ? Value::dateTime(x + y) : Value(x + y);
        case BinaryOp::Subtract:
            return dateA != dateB ? Value::dateTime(x - y) : Value(x - y);
        default:
            return Value(x * y);
    }
}

Value divide(const Value& left, const Value& right) {
    // Always computed in double, so 7 / 2 gives 3.5.
    const double x = left.toNumber().toDouble();
    const double y = right.toNumber().toDouble();
    if (y == 0) {
        // 0 / 0 and NaN / 0 raise the invalid-operation error; any other zero divisor raises the
        // division error.
        if (x == 0 || std::isnan(x)) {
            throw ScriptError(exception_class::kInvalidOp, "Invalid floating point operation");
        }
        throw ScriptError(exception_class::kZeroDivide, "Floating point division by zero");
    }
    return Value(x / y);
}

Value integerDivision(BinaryOp op, const Value& left, const Value& right) {
    const Value a = left.toNumber();
    const Value b = right.toNumber();
    const std::int64_t x = a.toInt64();
    const std::int64_t y = b.toInt64();
    // Integer division by zero always throws, before any type is chosen.
    if (y == 0) {
        throw ScriptError(exception_class::kDivByZero, "Division by zero");
    }
    const bool wide = a.type() == ValueType::Int64 || b.type() == ValueType::Int64;
    if (y == -1) {  // avoids the one overflowing case, INT64_MIN div -1
        // x mod -1 is 0 and x div -1 is -x; -INT64_MIN does not fit, so it comes back as the
        // double 9223372036854775808.
        return op == BinaryOp::Modulo                          ? integerResult(0, wide)
               : x == std::numeric_limits<std::int64_t>::min() ? Value(-static_cast<double>(x))
                                                               : integerResult(-x, wide);
    }
    // C++ division truncates toward zero: -7 div 2 is -3 and -7 mod 2 is -1.
    return integerResult(op == BinaryOp::Modulo ? x % y : x / y, wide);
}

bool isLogical(const Value& v) {
    return v.type() == ValueType::Boolean || v.isUnassigned() || v.isNull();
}

// and/or/xor: logical on booleans, bitwise on integers.
Value bitwise(BinaryOp op, const Value& left, const Value& right) {
    // Logical only when at least one side is Boolean and both are boolean, unassigned or null; two
    // nulls take the bitwise path.
    if ((left.type() == ValueType::Boolean || right.type() == ValueType::Boolean) &&
        isLogical(left) && isLogical(right)) {
        const bool x = left.toBoolean();
        const bool y = right.toBoolean();
        return Value(op == BinaryOp::BitAnd ? x && y : op == BinaryOp::BitOr ? x || y : x != y);
    }
    const Value a = left.toNumber();
    const Value b = right.toNumber();
    const std::int64_t x = a.toInt64();
    const std::int64_t y = b.toInt64();
    // A converted value outside 32 bits also forces Int64: 3000000000.0 and 1 give an Int64
    // result.
    const bool wide = !fitsInt32(x) || !fitsInt32(y) || a.type() == ValueType::Int64 ||
                      b.type() == ValueType::Int64;
    const std::int64_t result = op == BinaryOp::BitAnd  ? (x & y)
                                : op == BinaryOp::BitOr ? (x | y)
                                                        : (x ^ y);
    return integerResult(result, wide);
}

// shl/shr (and C << >>): on 32 bits for 32-bit values, shr is a logical shift as in the original.
Value shift(BinaryOp op, const Value& left, const Value& right) {
    const Value a = left.toNumber();
    const std::int64_t x = a.toInt64();
    const std::int64_t count = right.toNumber().toInt64();
    if (a.type() != ValueType::Int64 && fitsInt32(x)) {
        const auto bits = static_cast<std::uint32_t>(x);
        // Counts use their low 5 bits, so shl 33 shifts by 1; the unsigned shift makes shr
        // logical: -8 shr 1 gives 2147483644, and 1 shl 31 gives INT32_MIN.
        const auto n = static_cast<unsigned>(count & 31);
        const std::uint32_t r = op == BinaryOp::ShiftLeft ? bits << n : bits >> n;
        return Value(static_cast<std::int32_t>(r));
    }
    const auto bits = static_cast<std::uint64_t>(x);
    // 64-bit path: counts use their low 6 bits and shr is logical on the unsigned pattern.
    const auto n = static_cast<unsigned>(count & 63);
    const std::uint64_t r = op == BinaryOp::ShiftLeft ? bits << n : bits >> n;
    return Value(static_cast<std::int64_t>(r));
}

template <typename T>
Order orderOf(T x, T y) {
    if (x < y) {
        return Order::Less;
    }
    if (y < x) {
        return Order::Greater;
    }
    if (x == y) {
        return Order::Same;
    }
    return Order::Unordered;  // NaN
}

// Two integers compare exactly in 64 bits; any other pair compares as doubles, so an Int64 against
// a Double may lose precision beyond 2^53.
Order compareNumbers(const Value& a, const Value& b) {
    if (isInteger(a.type()) && isInteger(b.type())) {
        return orderOf(a.toInt64(), b.toInt64());
    }
    return orderOf(a.toDouble(), b.toDouble());
}

bool isEmptyish(const Value& v) {
    return v.isUnassigned() || v.isNull();
}

// Unassigned and null compare as the zero of the other side's kind.
Order compareWithEmpty(const Value& empty, const Value& other, bool emptyOnLeft) {
    // Computes the order of empty against other, then flips it when empty stands on the right.
    // Unassigned is below any non-empty text, equals an empty text and a nil object, is unordered
    // against a live object or an array, below true, and below 5 but above -5.
    Order order = Order::Same;
    switch (other.type()) {
        case ValueType::Unassigned:
        case ValueType::Null:
            break;
        case ValueType::Text:
            order = other.text().empty() ? Order::Same : Order::Less;
            break;
        case ValueType::Object:
            order = other.object() ? Order::Unordered : Order::Same;
            break;
        case ValueType::Array:
            order = Order::Unordered;
            break;
        case ValueType::Boolean:
            order = orderOf(0, other.booleanUnchecked() ? 1 : 0);
            break;
        default:
            order = compareNumbers(Value(0), other.toNumber());
            break;
    }
    (void)empty;
    // Swaps Less and Greater because the switch assumed empty on the left.
    if (!emptyOnLeft && order == Order::Less) {
        return Order::Greater;
    }
    if (!emptyOnLeft && order == Order::Greater) {
        return Order::Less;
    }
    return order;
}

// References never order: objects are equal only when they are the same object, arrays only when
// both items() refer to the same storage, so two arrays with equal contents are unequal.
Order compareReferences(const Value& left, const Value& right) {
    if (left.type() != right.type()) {
        return Order::Unordered;
    }
    if (left.type() == ValueType::Object) {
        return left.object() == right.object() ? Order::Same : Order::Unordered;
    }
    return &left.items() == &right.items() ? Order::Same : Order::Unordered;
}

Order compare(const Value& left, const Value& right) {
    const ValueType lt = left.type();
    const ValueType rt = right.type();
    // Null against 0 or an empty text is Unordered, so = gives false, <> true and every ordering
    // false.
    if (lt == ValueType::Null || rt == ValueType::Null) {
        // Null equals only null, unassigned and the empty reference.
        const Value& other = lt == ValueType::Null ? right : left;
        const bool equal =
            isEmptyish(other) || (other.type() == ValueType::Object && !other.object());
        return equal ? Order::Same : Order::Unordered;
    }
    // Only unassigned can reach here as the empty side, since null was handled above.
    if (isEmptyish(left) || isEmptyish(right)) {
        return isEmptyish(left) ? compareWithEmpty(left, right, true)
                                : compareWithEmpty(right, left, false);
    }
    // A reference beside any non-reference value is Unordered.
    if (isReference(lt) || isReference(rt)) {
        return compareReferences(left, right);
    }
    if (lt == ValueType::Text && rt == ValueType::Text) {
        // Code units compare one by one, so "B" is less than "a".
        const int c = left.text().compare(right.text());  // ordinal, case-sensitive
        return c < 0 ? Order::Less : c > 0 ? Order::Greater : Order::Same;
    }
    // Only boolean with boolean or text; a boolean against a number falls through to the numeric
    // comparison.
    if ((lt == ValueType::Boolean && (rt == ValueType::Boolean || rt == ValueType::Text)) ||
        (rt == ValueType::Boolean && lt == ValueType::Text)) {
        // A text beside a boolean reads as one ("True", "False" or a number).
        return orderOf(left.toBoolean() ? 1 : 0, right.toBoolean() ? 1 : 0);
    }
    // A date-time against any other kind, texts included, compares as date-times.
    if (lt == ValueType::DateTime || rt == ValueType::DateTime) {
        return orderOf(left.toDateTime(), right.toDateTime());
    }
    return compareNumbers(left.toNumber(), right.toNumber());
}

bool isOrdering(BinaryOp op) {
    return op == BinaryOp::Less || op == BinaryOp::Greater || op == BinaryOp::LessEqual ||
           op == BinaryOp::GreaterEqual;
}

Value comparison(BinaryOp op, const Value& left, const Value& right) {
    const Order order = compare(left, right);
    // Unordered references throw for <, >, <= and >= but still answer = and <>; NaN gives
    // Unordered without throwing, so NaN < 1 is false.
    if (order == Order::Unordered && isOrdering(op) &&
        (isReference(left.type()) || isReference(right.type()))) {
        invalidOperation();
    }
    switch (op) {
        case BinaryOp::Equal:
            return Value(order == Order::Same);
        case BinaryOp::NotEqual:
            return Value(order != Order::Same);
        case BinaryOp::Less:
            return Value(order == Order::Less);
        case BinaryOp::Greater:
            return Value(order == Order::Greater);
        case BinaryOp::LessEqual:
            return Value(order == Order::Less || order == Order::Same);
        default:
            return Value(order == Order::Greater || order == Order::Same);
    }
}

// Comparisons are answered directly; arithmetic tries checked 32-bit first and on failure redoes
// it through integerArithmetic, which widens to Int64 or double.
Value int32Fast(BinaryOp op, std::int32_t x, std::int32_t y) {
    switch (op) {
        case BinaryOp::Less:
            return Value(x < y);
        case BinaryOp::Greater:
            return Value(x > y);
        case BinaryOp::LessEqual:
            return Value(x <= y);
        case BinaryOp::GreaterEqual:
            return Value(x >= y);
        case BinaryOp::Equal:
            return Value(x == y);
        case BinaryOp::NotEqual:
            return Value(x != y);
        default: {
            std::int32_t r = 0;
            if (checkedArithmetic(op, x, y, r)) {
                return Value(r);
            }
            return integerArithmetic(op, Value(x), Value(y));
        }
    }
}

// Every operator whose BinaryOp value is at or past Equal takes the fast path, so int32Fast must
// answer each of them.
bool hasInt32Fast(BinaryOp op) {
    return op == BinaryOp::Add || op == BinaryOp::Subtract || op == BinaryOp::Multiply ||
           op >= BinaryOp::Equal;
}

}  // namespace

// Two Int32 operands skip all conversion; otherwise Add with a text on either side joins texts
// instead of adding.
Value binaryOp(BinaryOp op, const Value& left, const Value& right) {
    if (left.type() == ValueType::Int32 && right.type() == ValueType::Int32 && hasInt32Fast(op)) {
        return int32Fast(op, left.int32Unchecked(), right.int32Unchecked());
    }
    switch (op) {
        case BinaryOp::Add:
            if (left.isText() || right.isText()) {
                return concatenate(left, right);
            }
            return arithmetic(op, left, right);
        case BinaryOp::Subtract:
        case BinaryOp::Multiply:
            return arithmetic(op, left, right);
        case BinaryOp::Divide:
            return divide(left, right);
        case BinaryOp::IntDivide:
        case BinaryOp::Modulo:
            return integerDivision(op, left, right);
        case BinaryOp::BitAnd:
        case BinaryOp::BitOr:
        case BinaryOp::BitXor:
            return bitwise(op, left, right);
        case BinaryOp::ShiftLeft:
        case BinaryOp::ShiftRight:
            return shift(op, left, right);
        default:
            return comparison(op, left, right);
    }
}

// With a temporary text on the left, the right side is appended to that text in place and the same
// value is moved out.
Value binaryOp(BinaryOp op, Value&& left, const Value& right) {
    if (op == BinaryOp::Add && left.isText()) {
        if (right.isText()) {
            left.appendText(right.text());
        } else {
            left.appendText(right.toText());
        }
        return std::move(left);
    }
    return binaryOp(op, static_cast<const Value&>(left), right);
}

Value unaryOp(UnaryOp op, const Value& operand) {
    if (op == UnaryOp::LogicalNot) {
        return Value(!operand.toBoolean());
    }
    if (op == UnaryOp::Not) {
        // Not is logical for booleans, unassigned, null and the texts "True"/"False"; anything
        // else takes the bitwise complement, so not 5 gives -6.
        if (isLogical(operand) || (operand.isText() && (sameName(operand.text(), u"True") ||
                                                        sameName(operand.text(), u"False")))) {
            return Value(!operand.toBoolean());
        }
        const Value n = operand.toNumber();
        return integerResult(~n.toInt64(), n.type() == ValueType::Int64);
    }
    // Plus returns the operand as converted by toNumber.
    const Value n = operand.toNumber();
    if (op == UnaryOp::Plus) {
        return n;
    }
    switch (n.type()) {
        case ValueType::Int32:
            // Negated in 64 bits, so -(-2147483648) becomes the Int64 2147483648.
            return integerResult(-static_cast<std::int64_t>(n.int32Unchecked()), false);
        case ValueType::Int64:
            // -INT64_MIN does not fit, so the result is the double 9223372036854775808.
            if (n.int64Unchecked() == std::numeric_limits<std::int64_t>::min()) {
                return Value(-static_cast<double>(n.int64Unchecked()));
            }
            return Value(-n.int64Unchecked());
        case ValueType::DateTime:
            // A negated date-time keeps its date-time type.
            return Value::dateTime(-n.doubleUnchecked());
        default:
            return Value(-n.doubleUnchecked());
    }
}

bool inSet(const Value& x, std::span<const Value> members) {
    for (const Value& member : members) {
        try {
            // Membership uses compare, so it means equality: references never throw here, and NaN
            // is never a member.
            if (compare(x, member) == Order::Same) {
                return true;
            }
        } catch (const ScriptError&) {
            // A member that cannot be compared with x (a word against a number) is not x.
        }
    }
    return false;
}

}  // namespace tarn::script
