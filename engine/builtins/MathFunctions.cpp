// Built-in number functions. Floating-point faults (square root of a negative number, overflow)
// are script errors with the original's texts instead of NaN or infinity.
#include "engine/builtins/MathFunctions.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "engine/value/ExceptionClasses.h"
#include "engine/value/NumberText.h"
#include "engine/value/ScriptError.h"

namespace tarn::script {
namespace {

[[noreturn]] void invalidOperation() {
    throw ScriptError(exception_class::kInvalidOp, "Invalid floating point operation");
}

bool isInteger(const Value& v) {
    return v.type() == ValueType::Int32 || v.type() == ValueType::Int64;
}

// A whole double as Int32 when it fits, else Int64; beyond 64 bits it is an error.
Value wholeNumber(double whole) {
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    // The negated test also rejects NaN. Accepted wholes lie in [-2^63, 2^63): -5.0 becomes Int32
    // and 3e9 becomes Int64.
    if (!(whole >= -kLimit && whole < kLimit)) {
        invalidOperation();
    }
    const auto v = static_cast<std::int64_t>(whole);
    if (v >= std::numeric_limits<std::int32_t>::min() &&
        v <= std::numeric_limits<std::int32_t>::max()) {
        return Value(static_cast<std::int32_t>(v));
    }
    return Value(v);
}

// Checks a result of the C library: NaN is an invalid operation, infinity an overflow.
Value checked(double result) {
    // Square roots and logarithms of negative numbers give NaN, which is reported here as an
    // invalid operation.
    if (std::isnan(result)) {
        invalidOperation();
    }
    if (std::isinf(result)) {
        throw ScriptError(exception_class::kOverflow, "Floating point overflow");
    }
    return Value(result);
}

double real(const Value& v) {
    return v.toNumber().toDouble();
}

}  // namespace

Value roundFunction(BuiltinContext&, std::span<Value> args) {
    const Value n = args[0].toNumber();
    // Integers pass through unchanged. Other values are rounded by roundHalfEven and must fit in
    // 64 bits.
    return isInteger(n) ? n : wholeNumber(roundHalfEven(n.toDouble()));
}

Value truncFunction(BuiltinContext&, std::span<Value> args) {
    const Value n = args[0].toNumber();
    return isInteger(n) ? n : wholeNumber(std::trunc(n.toDouble()));
}

Value intFunction(BuiltinContext&, std::span<Value> args) {
    // Int returns a double with no range check, so Int(1e30) stays 1e30, where Trunc raises an
    // invalid operation.
    return Value(std::trunc(real(args[0])));
}

Value fracFunction(BuiltinContext&, std::span<Value> args) {
    const double x = real(args[0]);
    // The fraction keeps the sign: Frac(-2.5) is -0.5.
    return Value(x - std::trunc(x));
}

Value absFunction(BuiltinContext&, std::span<Value> args) {
    const Value n = args[0].toNumber();
    if (n.type() == ValueType::Int32) {
        const std::int64_t v = n.int32Unchecked();
        // Computing in 64 bits lets Abs of the smallest Int32 give 2147483648, which wholeNumber
        // returns as Int64.
        return wholeNumber(static_cast<double>(v < 0 ? -v : v));
    }
    if (n.type() == ValueType::Int64) {
        const std::int64_t v = n.int64Unchecked();
        // The smallest Int64 has no positive Int64 counterpart, so its absolute value comes back
        // as a double.
        if (v == std::numeric_limits<std::int64_t>::min()) {
            return Value(-static_cast<double>(v));
        }
        return Value(v < 0 ? -v : v);
    }
    return Value(std::fabs(n.toDouble()));
}

Value sqrtFunction(BuiltinContext&, std::span<Value> args) {
    return checked(std::sqrt(real(args[0])));
}

Value sinFunction(BuiltinContext&, std::span<Value> args) {
    return checked(std::sin(real(args[0])));
}

Value cosFunction(BuiltinContext&, std::span<Value> args) {
    return checked(std::cos(real(args[0])));
}

Value arcTanFunction(BuiltinContext&, std::span<Value> args) {
    return checked(std::atan(real(args[0])));
}

Value expFunction(BuiltinContext&, std::span<Value> args) {
    return checked(std::exp(real(args[0])));
}

Value lnFunction(BuiltinContext&, std::span<Value> args) {
    const double x = real(args[0]);
    // Ln(0) is reported as a division by zero. Negative arguments reach checked as NaN.
    if (x == 0) {
        throw ScriptError(exception_class::kZeroDivide, "Floating point division by zero");
    }
    return checked(std::log(x));
}

Value piFunction(BuiltinContext&, std::span<Value>) {
    return Value(std::numbers::pi);
}

Value powerFunction(BuiltinContext&, std::span<Value> args) {
    const double base = real(args[0]);
    const double exponent = real(args[1]);
    // 0 raised to a negative power is caught before pow is called.
    if (base == 0 && exponent < 0) {
        throw ScriptError(exception_class::kZeroDivide, "Floating point division by zero");
    }
    return checked(std::pow(base, exponent));
}

namespace {

Value pick(std::span<Value> args, bool wantMax) {
    const Value a = args[0].toNumber();
    const Value b = args[1].toNumber();
    if (isInteger(a) && isInteger(b)) {
        // Ties return the first argument. Mixed integer and double arguments compare as doubles
        // and return a double: Max(3, 2.5) gives 3.0.
        const bool first = wantMax ? a.toInt64() >= b.toInt64() : a.toInt64() <= b.toInt64();
        return first ? a : b;
    }
    const double x = a.toDouble();
    const double y = b.toDouble();
    return Value(wantMax ? (x >= y ? x : y) : (x <= y ? x : y));
}

}  // namespace

Value minFunction(BuiltinContext&, std::span<Value> args) {
    return pick(args, false);
}

Value maxFunction(BuiltinContext&, std::span<Value> args) {
    return pick(args, true);
}

Value oddFunction(BuiltinContext&, std::span<Value> args) {
    const Value n = args[0].toNumber();
    if (!isInteger(n)) {
        throw ScriptError("Ordinal type required");
    }
    // n % 2 is -1 for negative odd values, which still counts as odd.
    return Value(n.toInt64() % 2 != 0);
}

Value ceilFunction(BuiltinContext&, std::span<Value> args) {
    const Value n = args[0].toNumber();
    return isInteger(n) ? n : wholeNumber(std::ceil(n.toDouble()));
}

Value floorFunction(BuiltinContext&, std::span<Value> args) {
    const Value n = args[0].toNumber();
    return isInteger(n) ? n : wholeNumber(std::floor(n.toDouble()));
}

// Sqr keeps an integer an integer (widening to 64 bits), as Pascal's Sqr keeps the type.
Value sqrFunction(BuiltinContext&, std::span<Value> args) {
    const Value n = args[0].toNumber();
    constexpr std::int64_t kLargestRoot = 3037000499;  // its square still fits in 64 bits
    if (isInteger(n) && n.toInt64() >= -kLargestRoot && n.toInt64() <= kLargestRoot) {
        const std::int64_t square = n.toInt64() * n.toInt64();
        // A square is never negative, so only the upper Int32 bound is tested: 46340 squared
        // (2147395600) stays Int32, and 46341 squared (2147488281) becomes Int64.
        if (square <= std::numeric_limits<std::int32_t>::max()) {
            return Value(static_cast<std::int32_t>(square));
        }
        return Value(square);
    }
    // Doubles, and integers beyond the root, are squared as doubles, where an infinite result
    // raises an overflow.
    return checked(n.toDouble() * n.toDouble());
}

Value randomFunction(BuiltinContext& context, std::span<Value> args) {
    if (args.empty()) {
        const double v = std::generate_canonical<double, 53>(context.random());
        return Value(v < 1.0 ? v : std::nextafter(1.0, 0.0));  // [0, 1) even where it rounds up
    }
    const std::int64_t range = args[0].toInt64();
    // A range of zero or less returns 0 without drawing a number.
    if (range <= 0) {
        return Value(0);
    }
    // Draws uniformly from 0 to range - 1. Results that fit come back as Int32.
    std::uniform_int_distribution<std::int64_t> pickOne(0, range - 1);
    const std::int64_t v = pickOne(context.random());
    return v <= std::numeric_limits<std::int32_t>::max() ? Value(static_cast<std::int32_t>(v))
                                                         : Value(v);
}

Value randomizeFunction(BuiltinContext& context, std::span<Value>) {
    std::random_device device;
    // The device's 32 bits fill the upper half of the seed and are XORed with the steady clock's
    // milliseconds. Randomize returns an empty Value.
    context.random().seed((std::uint64_t{device()} << 32) ^ context.clock().steadyMilliseconds());
    return Value();
}

}  // namespace tarn::script
