// Operator nodes. The fast paths give the same results as binaryOp/unaryOp for their kinds;
// the one difference is an Int64 sum that overflows, which is an error here rather than a
// double (the typed variable it goes to could not hold it either).
#include "engine/script/OperatorNodes.h"

#include <cmath>

#include "engine/value/ExceptionClasses.h"

namespace tarn::script {
namespace {

// An integer constant that keeps the kind it was made with, Int32 or Int64 from makeLiteral, so
// integerBinary can tell whether sums of it must be wide.
class IntLiteral final : public IntNode {
public:
    IntLiteral(Kind kind, std::int64_t v) : IntNode(kind), m_value(v) {}
    std::int64_t evalInt(Frame&) const override { return m_value; }
    // Reporting How::Constant lets withIntOperand fold this literal into a ConstInt, so operators
    // built on it never make a virtual call to read it; the slot field is unused for constants.
    IntOperand intOperand() const override { return {IntOperand::How::Constant, 0, m_value}; }

private:
    std::int64_t m_value;
};

// A Double constant that evalDouble returns without boxing it into a Value.
class DoubleLiteral final : public DoubleNode {
public:
    explicit DoubleLiteral(double v) : m_value(v) {}
    double evalDouble(Frame&) const override { return m_value; }

private:
    double m_value;
};

class BoolLiteral final : public BoolNode {
public:
    explicit BoolLiteral(bool v) : m_value(v) {}
    bool evalBool(Frame&) const override { return m_value; }

private:
    bool m_value;
};

// Any other constant (text, arrays and the rest) is held as a Value, and each eval returns a copy
// of it; its kind is Text for text so makeBinaryNode can give `+` with a text side the Text kind.
class ValueLiteral final : public ExprNode {
public:
    explicit ValueLiteral(const Value& v)
        : ExprNode(v.isText() ? Kind::Text : Kind::Value), m_value(v) {}
    Value eval(Frame&) const override { return m_value; }

private:
    Value m_value;
};

// Only Int32 and Int64 count, so a double with a whole value such as 2.0 still goes through
// binaryOp.
bool isInteger(const Value& v) {
    return v.type() == ValueType::Int32 || v.type() == ValueType::Int64;
}

// The number of a value isInteger() accepted.
std::int64_t integerOf(const Value& v) {
    // Precondition: isInteger(v) holds; an Int32 is widened to 64 bits and every other type is
    // read as Int64.
    return v.type() == ValueType::Int32 ? v.int32Unchecked() : v.int64Unchecked();
}

// Every integer node raises its overflow through here, so all of them give the same exception
// class and message.
[[noreturn]] void integerOverflow() {
    throw ScriptError(exception_class::kIntOverflow, "Integer overflow");
}

// Integer operands read in place or through their node.
struct LocalInt {
    // Read straight from the frame's local cell, with no virtual call, when the node reported
    // How::Local with this slot; a plain read runs no script, so callsScript is false.
    int slot;
    std::int64_t get(Frame& f) const { return f.cells[slot].raw.i; }
    bool callsScript() const { return false; }
    IntOperand operand() const { return {IntOperand::How::Local, slot, 0}; }
};
// Same as LocalInt, but read from the frame's globals for a node that reported How::Global.
struct GlobalInt {
    int slot;
    std::int64_t get(Frame& f) const { return f.globals[slot].raw.i; }
    bool callsScript() const { return false; }
    IntOperand operand() const { return {IntOperand::How::Global, slot, 0}; }
};
// The constant is copied into the operator node itself, so reading it costs nothing at run time.
struct ConstInt {
    std::int64_t value;
    std::int64_t get(Frame&) const { return value; }
    bool callsScript() const { return false; }
    IntOperand operand() const { return {IntOperand::How::Constant, 0, value}; }
};
// The fallback for any other integer expression: it evaluates through evalInt and forwards
// callsScript, and its operand() gives the default IntOperand, which intTest treats as not
// readable in place.
struct NodeInt {
    ExprNodePtr node;
    std::int64_t get(Frame& f) const { return node->evalInt(f); }
    bool callsScript() const { return node->callsScript(); }
    IntOperand operand() const { return {}; }  // How::Node: no in-place read
};

// Calls `make` with the operand in its fastest form.
template <typename Make>
ExprNodePtr withIntOperand(ExprNodePtr node, Make make) {
    // Each How value picks a different struct type, so `make` is instantiated once per form and
    // get() can be inlined into the node that holds it.
    const IntOperand operand = node->intOperand();
    switch (operand.how) {
        case IntOperand::How::Local:
            return make(LocalInt{operand.slot});
        case IntOperand::How::Global:
            return make(GlobalInt{operand.slot});
        case IntOperand::How::Constant:
            return make(ConstInt{operand.constant});
        case IntOperand::How::Node:
            break;
    }
    // Only How::Node reaches here and keeps the node alive inside NodeInt; in the other cases the
    // node is released when this returns, because the struct already holds the slot or constant it
    // needs.
    return make(NodeInt{std::move(node)});
}

// Integer + - * over two operands, each in one of the four forms, reading left before right;
// checkedArithmetic gives false when the exact result does not fit 64 bits.
template <BinaryOp Op, typename L, typename R>
class IntArithmetic final : public IntNode {
public:
    IntArithmetic(Kind kind, L l, R r)
        : IntNode(kind), m_left(std::move(l)), m_right(std::move(r)) {}
    std::int64_t evalInt(Frame& f) const override {
        const std::int64_t a = m_left.get(f);
        const std::int64_t b = m_right.get(f);
        std::int64_t result = 0;
        if (!checkedArithmetic(Op, a, b, result)) {
            integerOverflow();
        }
        return result;
    }
    bool callsScript() const override { return m_left.callsScript() || m_right.callsScript(); }

private:
    L m_left;
    R m_right;
};

// The nested calls choose the form of each side, so i + 1 with i in a local cell becomes
// IntArithmetic<Add, LocalInt, ConstInt>; the lambdas capture by reference, which holds because
// they run before this function returns.
template <BinaryOp Op>
ExprNodePtr intArithmetic(Kind kind, ExprNodePtr l, ExprNodePtr r) {
    return withIntOperand(std::move(l), [&](auto a) {
        return withIntOperand(std::move(r), [&](auto b) -> ExprNodePtr {
            return std::make_unique<IntArithmetic<Op, decltype(a), decltype(b)>>(kind, std::move(a),
                                                                                 std::move(b));
        });
    });
}

// Integer comparison over the same four operand forms as IntArithmetic; evalBool is defined below,
// after compareAs.
template <BinaryOp Op, typename L, typename R>
class IntComparison final : public BoolNode {
public:
    IntComparison(L l, R r) : m_left(std::move(l)), m_right(std::move(r)) {}
    bool evalBool(Frame& f) const override;
    bool callsScript() const override { return m_left.callsScript() || m_right.callsScript(); }
    // Gives {Op, left, right} only when neither side is How::Node, so every side of a returned
    // IntTest can be read straight from a cell or is a constant; otherwise it gives nullopt.
    std::optional<IntTest> intTest() const override {
        const IntOperand left = m_left.operand();
        const IntOperand right = m_right.operand();
        if (left.how == IntOperand::How::Node || right.how == IntOperand::How::Node) {
            return std::nullopt;
        }
        return IntTest{Op, left, right};
    }

private:
    L m_left;
    R m_right;
};

// div and mod (C `%`) on integers.
template <BinaryOp Op>
class IntDivision final : public IntNode {
public:
    // Both sides are read through their nodes here: div and mod have no in-place operand forms.
    IntDivision(Kind kind, ExprNodePtr l, ExprNodePtr r)
        : IntNode(kind), m_left(std::move(l)), m_right(std::move(r)) {}
    std::int64_t evalInt(Frame& f) const override {
        const std::int64_t a = m_left->evalInt(f);
        const std::int64_t b = m_right->evalInt(f);
        // A zero divisor is rejected before any C++ division, because dividing by zero is
        // undefined in C++.
        if (b == 0) {
            throw ScriptError(exception_class::kDivByZero, "Division by zero");
        }
        // C++ leaves a % -1 undefined when a is INT64_MIN, so mod by -1 returns 0 for every a; div
        // by -1 is negation, which fails only for INT64_MIN.
        if (b == -1) {  // INT64_MIN / -1 would overflow
            if (Op == BinaryOp::Modulo) {
                return 0;
            }
            if (a == std::numeric_limits<std::int64_t>::min()) {
                integerOverflow();
            }
            return -a;
        }
        // C++ truncates toward zero and the remainder takes the sign of the dividend: -7 div 2
        // gives -3 and -7 mod 2 gives -1.
        return Op == BinaryOp::Modulo ? a % b : a / b;
    }
    bool callsScript() const override { return m_left->callsScript() || m_right->callsScript(); }

private:
    ExprNodePtr m_left;
    ExprNodePtr m_right;
};

// Floating + - * and /, with each side read by evalDouble so integer-kind sides are converted; any
// Op other than the first three takes the division branch.
template <BinaryOp Op>
class DoubleArithmetic final : public DoubleNode {
public:
    DoubleArithmetic(ExprNodePtr l, ExprNodePtr r) : m_left(std::move(l)), m_right(std::move(r)) {}
    double evalDouble(Frame& f) const override {
        const double a = m_left->evalDouble(f);
        const double b = m_right->evalDouble(f);
        if constexpr (Op == BinaryOp::Add) {
            return a + b;
        } else if constexpr (Op == BinaryOp::Subtract) {
            return a - b;
        } else if constexpr (Op == BinaryOp::Multiply) {
            return a * b;
        } else {
            // Zero and negative zero both compare equal to 0 here; only then is the division boxed
            // and handed to binaryOp, and what it returns is turned back into a double.
            if (b == 0) {  // the value rules name the two failures
                return binaryOp(BinaryOp::Divide, Value(a), Value(b)).toDouble();
            }
            return a / b;
        }
    }
    bool callsScript() const override { return m_left->callsScript() || m_right->callsScript(); }

private:
    ExprNodePtr m_left;
    ExprNodePtr m_right;
};

// Maps Op to a C++ operator at compile time; any Op other than the first five becomes >=, so
// callers must pass only the six comparisons.
template <BinaryOp Op, typename T>
bool compareAs(T a, T b) {
    if constexpr (Op == BinaryOp::Equal) {
        return a == b;
    } else if constexpr (Op == BinaryOp::NotEqual) {
        return a != b;
    } else if constexpr (Op == BinaryOp::Less) {
        return a < b;
    } else if constexpr (Op == BinaryOp::Greater) {
        return a > b;
    } else if constexpr (Op == BinaryOp::LessEqual) {
        return a <= b;
    } else {
        return a >= b;
    }
}

template <BinaryOp Op, typename L, typename R>
bool IntComparison<Op, L, R>::evalBool(Frame& f) const {
    // The left side is fully read before the right, so side effects happen left to right even when
    // both sides are nodes.
    const std::int64_t a = m_left.get(f);
    return compareAs<Op>(a, m_right.get(f));
}

// Used when both sides are numeric but not both integers: each side is read as a double, so 3 <
// 3.5 compares 3.0 with 3.5.
template <BinaryOp Op, bool Integers>
class NumberComparison final : public BoolNode {
public:
    NumberComparison(ExprNodePtr l, ExprNodePtr r) : m_left(std::move(l)), m_right(std::move(r)) {}
    bool evalBool(Frame& f) const override {
        const double a = m_left->evalDouble(f);
        return compareAs<Op>(a, m_right->evalDouble(f));
    }
    bool callsScript() const override { return m_left->callsScript() || m_right->callsScript(); }

private:
    ExprNodePtr m_left;
    ExprNodePtr m_right;
};

// + - * with an integer on the left and a variant on the right (total + f(i)): the left is
// read as an integer, not boxed, and integer results take the same path as GenericBinary's.
class IntVariantArithmetic final : public ExprNode {
public:
    // The kind is Value because the right side can be any value, so the result can be any value
    // too.
    IntVariantArithmetic(BinaryOp op, ExprNodePtr l, ExprNodePtr r)
        : ExprNode(Kind::Value), m_op(op), m_left(std::move(l)), m_right(std::move(r)) {}
    Value eval(Frame& f) const override {
        const std::int64_t x = m_left->evalInt(f);
        const Value b = m_right->eval(f);
        std::int64_t r = 0;
        // The fast path needs an integer on the right and no overflow; otherwise the left is boxed
        // under its own kind and binaryOp decides, so overflow, doubles and text follow the
        // general rules. For example, x = 2 from an Int32 node plus an Int32 3 gives
        // integerValue(IntAuto, 5).
        if (isInteger(b) && checkedArithmetic(m_op, x, integerOf(b), r)) {
            // Wide as the boxed left value would be: an Int64 kind, or too big for Int32.
            const bool wide =
                m_left->kind() == Kind::Int64 || !fitsInt32(x) || b.type() == ValueType::Int64;
            return wide ? Value(r) : integerValue(Kind::IntAuto, r);
        }
        return binaryOp(m_op, integerValue(m_left->kind(), x), b);
    }
    bool callsScript() const override { return m_left->callsScript() || m_right->callsScript(); }

private:
    BinaryOp m_op;
    ExprNodePtr m_left;
    ExprNodePtr m_right;
};

// The fallback for any operator and any pair of kinds; the kind comes from makeBinaryNode, which
// is Text for `+` with a text side and Value otherwise.
class GenericBinary final : public ExprNode {
public:
    GenericBinary(BinaryOp op, Kind kind, ExprNodePtr l, ExprNodePtr r)
        : ExprNode(kind), m_op(op), m_left(std::move(l)), m_right(std::move(r)) {}
    Value eval(Frame& f) const override {
        Value a = m_left->eval(f);  // left before right, and moved so `+` can append in place
        const Value b = m_right->eval(f);
        // Relies on the BinaryOp order putting + - * at or below Multiply; the shortcut runs only
        // when both values turned out to be integers at run time.
        if (m_op <= BinaryOp::Multiply && isInteger(a) && isInteger(b)) {
            // Integer + - * without the general dispatch: Int32 when both were 32-bit and the
            // result fits, else Int64, as the value rules say; overflow goes the general way.
            std::int64_t r = 0;
            if (checkedArithmetic(m_op, integerOf(a), integerOf(b), r)) {
                const bool wide = a.type() == ValueType::Int64 || b.type() == ValueType::Int64;
                return wide ? Value(r) : integerValue(Kind::IntAuto, r);
            }
        }
        // Moving `a` in lets binaryOp reuse the left value's storage instead of copying it.
        return binaryOp(m_op, std::move(a), b);
    }
    bool callsScript() const override { return m_left->callsScript() || m_right->callsScript(); }

private:
    BinaryOp m_op;
    ExprNodePtr m_left;
    ExprNodePtr m_right;
};

// Builds an IntComparison the same way intArithmetic builds an IntArithmetic: one nested choice of
// operand form for each side.
template <BinaryOp Op>
ExprNodePtr intComparisonOf(ExprNodePtr l, ExprNodePtr r) {
    return withIntOperand(std::move(l), [&](auto a) {
        return withIntOperand(std::move(r), [&](auto b) -> ExprNodePtr {
            return std::make_unique<IntComparison<Op, decltype(a), decltype(b)>>(std::move(a),
                                                                                 std::move(b));
        });
    });
}

// Turns the run-time operator into a template argument; any op not listed becomes GreaterEqual, so
// only isComparison operators may be passed.
ExprNodePtr intComparison(BinaryOp op, ExprNodePtr l, ExprNodePtr r) {
    switch (op) {
        case BinaryOp::Equal:
            return intComparisonOf<BinaryOp::Equal>(std::move(l), std::move(r));
        case BinaryOp::NotEqual:
            return intComparisonOf<BinaryOp::NotEqual>(std::move(l), std::move(r));
        case BinaryOp::Less:
            return intComparisonOf<BinaryOp::Less>(std::move(l), std::move(r));
        case BinaryOp::Greater:
            return intComparisonOf<BinaryOp::Greater>(std::move(l), std::move(r));
        case BinaryOp::LessEqual:
            return intComparisonOf<BinaryOp::LessEqual>(std::move(l), std::move(r));
        default:
            return intComparisonOf<BinaryOp::GreaterEqual>(std::move(l), std::move(r));
    }
}

// The same dispatch as intComparison, but for a node template that takes a bool, which is passed
// through as Flag unchanged.
template <template <BinaryOp, bool> class Node, bool Flag>
ExprNodePtr comparison(BinaryOp op, ExprNodePtr l, ExprNodePtr r) {
    switch (op) {
        case BinaryOp::Equal:
            return std::make_unique<Node<BinaryOp::Equal, Flag>>(std::move(l), std::move(r));
        case BinaryOp::NotEqual:
            return std::make_unique<Node<BinaryOp::NotEqual, Flag>>(std::move(l), std::move(r));
        case BinaryOp::Less:
            return std::make_unique<Node<BinaryOp::Less, Flag>>(std::move(l), std::move(r));
        case BinaryOp::Greater:
            return std::make_unique<Node<BinaryOp::Greater, Flag>>(std::move(l), std::move(r));
        case BinaryOp::LessEqual:
            return std::make_unique<Node<BinaryOp::LessEqual, Flag>>(std::move(l), std::move(r));
        default:
            return std::make_unique<Node<BinaryOp::GreaterEqual, Flag>>(std::move(l), std::move(r));
    }
}

// Relies on the BinaryOp order placing all six comparisons from Equal onward, after every other
// operator.
bool isComparison(BinaryOp op) {
    return op >= BinaryOp::Equal;
}

// The result is Int64 when either side is Int64 and IntAuto otherwise, so Int32 + Int32 gives an
// IntAuto node; any op that is not + - * mod or div returns nullptr.
ExprNodePtr integerBinary(BinaryOp op, ExprNodePtr l, ExprNodePtr r) {
    const Kind kind =
        l->kind() == Kind::Int64 || r->kind() == Kind::Int64 ? Kind::Int64 : Kind::IntAuto;
    switch (op) {
        case BinaryOp::Add:
            return intArithmetic<BinaryOp::Add>(kind, std::move(l), std::move(r));
        case BinaryOp::Subtract:
            return intArithmetic<BinaryOp::Subtract>(kind, std::move(l), std::move(r));
        case BinaryOp::Multiply:
            return intArithmetic<BinaryOp::Multiply>(kind, std::move(l), std::move(r));
        case BinaryOp::Modulo:
            return std::make_unique<IntDivision<BinaryOp::Modulo>>(kind, std::move(l),
                                                                   std::move(r));
        case BinaryOp::IntDivide:
            return std::make_unique<IntDivision<BinaryOp::IntDivide>>(kind, std::move(l),
                                                                      std::move(r));
        default:
            return nullptr;
    }
}

// Only + - * and / get a node here; any other op returns nullptr.
ExprNodePtr doubleBinary(BinaryOp op, ExprNodePtr l, ExprNodePtr r) {
    switch (op) {
        case BinaryOp::Add:
            return std::make_unique<DoubleArithmetic<BinaryOp::Add>>(std::move(l), std::move(r));
        case BinaryOp::Subtract:
            return std::make_unique<DoubleArithmetic<BinaryOp::Subtract>>(std::move(l),
                                                                          std::move(r));
        case BinaryOp::Multiply:
            return std::make_unique<DoubleArithmetic<BinaryOp::Multiply>>(std::move(l),
                                                                          std::move(r));
        case BinaryOp::Divide:
            return std::make_unique<DoubleArithmetic<BinaryOp::Divide>>(std::move(l), std::move(r));
        default:
            return nullptr;
    }
}

}  // namespace

// Each value type gets a literal node of its own kind, so the operator factories can pick typed
// fast paths; every other type becomes a ValueLiteral.
ExprNodePtr makeLiteral(const Value& value) {
    switch (value.type()) {
        case ValueType::Int32:
            return std::make_unique<IntLiteral>(Kind::Int32, value.int32Unchecked());
        case ValueType::Int64:
            return std::make_unique<IntLiteral>(Kind::Int64, value.int64Unchecked());
        case ValueType::Double:
            return std::make_unique<DoubleLiteral>(value.doubleUnchecked());
        case ValueType::Boolean:
            return std::make_unique<BoolLiteral>(value.booleanUnchecked());
        default:
            return std::make_unique<ValueLiteral>(value);
    }
}

// Chooses a node from the static kinds of both sides; the checks run from the most specific case
// to the GenericBinary fallback.
ExprNodePtr makeBinaryNode(BinaryOp op, ExprNodePtr left, ExprNodePtr right) {
    const Kind a = left->kind();
    const Kind b = right->kind();
    // With two integer kinds, comparisons become IntComparison and / goes to doubles (7 / 2 gives
    // 3.5); bitwise operators and shifts skip both and end in GenericBinary; the rest go to
    // integerBinary.
    if (isIntegerKind(a) && isIntegerKind(b)) {
        if (isComparison(op)) {
            return intComparison(op, std::move(left), std::move(right));
        }
        if (op == BinaryOp::Divide) {
            return doubleBinary(op, std::move(left), std::move(right));
        }
        if (op != BinaryOp::BitAnd && op != BinaryOp::BitOr && op != BinaryOp::BitXor &&
            op != BinaryOp::ShiftLeft && op != BinaryOp::ShiftRight) {
            return integerBinary(op, std::move(left), std::move(right));
        }
    } else if (isNumericKind(a) && isNumericKind(b)) {
        if (isComparison(op)) {
            return comparison<NumberComparison, false>(op, std::move(left), std::move(right));
        }
        if (op <= BinaryOp::Divide) {
            return doubleBinary(op, std::move(left), std::move(right));
        }
    }
    // An integer left side with a Value right side for + - * takes IntVariantArithmetic, so the
    // left side is never boxed on its fast path; a Value left side or any other operator falls
    // through.
    if (isIntegerKind(a) && b == Kind::Value && op <= BinaryOp::Multiply) {
        return std::make_unique<IntVariantArithmetic>(op, std::move(left), std::move(right));
    }
    Kind kind = Kind::Value;
    if (isComparison(op)) {
        kind = Kind::Value;  // comparisons give booleans, but through the value rules
    } else if (op == BinaryOp::Add && (a == Kind::Text || b == Kind::Text)) {
        kind = Kind::Text;
    }
    return std::make_unique<GenericBinary>(op, kind, std::move(left), std::move(right));
}

namespace {

// Negation keeps an Int64 kind and makes any other integer kind IntAuto; only INT64_MIN fails,
// because its negation does not fit 64 bits.
class IntNegate final : public IntNode {
public:
    IntNegate(Kind kind, ExprNodePtr operand) : IntNode(kind), m_operand(std::move(operand)) {}
    std::int64_t evalInt(Frame& f) const override {
        const std::int64_t v = m_operand->evalInt(f);
        if (v == std::numeric_limits<std::int64_t>::min()) {
            integerOverflow();
        }
        return -v;
    }
    bool callsScript() const override { return m_operand->callsScript(); }

private:
    ExprNodePtr m_operand;
};

class DoubleNegate final : public DoubleNode {
public:
    explicit DoubleNegate(ExprNodePtr operand) : m_operand(std::move(operand)) {}
    double evalDouble(Frame& f) const override { return -m_operand->evalDouble(f); }
    bool callsScript() const override { return m_operand->callsScript(); }

private:
    ExprNodePtr m_operand;
};

// Used for every `not`, whatever the operand's kind, and reads the operand with evalBool.
class LogicalNot final : public BoolNode {
public:
    explicit LogicalNot(ExprNodePtr operand) : m_operand(std::move(operand)) {}
    bool evalBool(Frame& f) const override { return !m_operand->evalBool(f); }
    bool callsScript() const override { return m_operand->callsScript(); }

private:
    ExprNodePtr m_operand;
};

// The fallback for any unary operator and kind: it boxes the operand and lets unaryOp decide the
// result.
class GenericUnary final : public ExprNode {
public:
    GenericUnary(UnaryOp op, ExprNodePtr operand)
        : ExprNode(Kind::Value), m_op(op), m_operand(std::move(operand)) {}
    Value eval(Frame& f) const override { return unaryOp(m_op, m_operand->eval(f)); }
    bool callsScript() const override { return m_operand->callsScript(); }

private:
    UnaryOp m_op;
    ExprNodePtr m_operand;
};

// C++ && and || short-circuit, so the right side runs only when the left does not decide: in
// `false and f()`, f is never called.
class Logical final : public BoolNode {
public:
    Logical(bool isAnd, ExprNodePtr l, ExprNodePtr r)
        : m_isAnd(isAnd), m_left(std::move(l)), m_right(std::move(r)) {}
    bool evalBool(Frame& f) const override {
        return m_isAnd ? m_left->evalBool(f) && m_right->evalBool(f)
                       : m_left->evalBool(f) || m_right->evalBool(f);
    }
    bool callsScript() const override { return m_left->callsScript() || m_right->callsScript(); }

private:
    bool m_isAnd;
    ExprNodePtr m_left;
    ExprNodePtr m_right;
};

// Pascal `and`/`or` when a side's kind is not known: a boolean on the left decides alone when
// it can (false and ..., true or ...), as Delphi evaluates; integers combine bitwise.
class PascalLogical final : public ExprNode {
public:
    PascalLogical(bool isAnd, ExprNodePtr l, ExprNodePtr r)
        : ExprNode(Kind::Value), m_isAnd(isAnd), m_left(std::move(l)), m_right(std::move(r)) {}
    Value eval(Frame& f) const override {
        Value left = m_left->eval(f);
        // A Boolean left side that decides (false for and, true for or) is returned before the
        // right side is evaluated; in every other case both sides go to binaryOp as BitAnd or
        // BitOr, so in `true and x`, x decides.
        if (left.type() == ValueType::Boolean && left.toBoolean() != m_isAnd) {
            return left;
        }
        return binaryOp(m_isAnd ? BinaryOp::BitAnd : BinaryOp::BitOr, left, m_right->eval(f));
    }
    bool callsScript() const override { return m_left->callsScript() || m_right->callsScript(); }

private:
    bool m_isAnd;
    ExprNodePtr m_left;
    ExprNodePtr m_right;
};

// Shared by the three conditional nodes: pick evaluates the condition once and returns the chosen
// branch, so only that branch is then evaluated.
struct Branches {
    ExprNodePtr condition;
    ExprNodePtr whenTrue;
    ExprNodePtr whenFalse;
    const ExprNode& pick(Frame& f) const { return condition->evalBool(f) ? *whenTrue : *whenFalse; }
    bool callsScript() const {
        return condition->callsScript() || whenTrue->callsScript() || whenFalse->callsScript();
    }
};

// Chosen only when both branches have the same integer kind, which this node then reports as its
// own.
class IntConditional final : public IntNode {
public:
    IntConditional(Kind kind, Branches b) : IntNode(kind), m_b(std::move(b)) {}
    std::int64_t evalInt(Frame& f) const override { return m_b.pick(f).evalInt(f); }
    bool callsScript() const override { return m_b.callsScript(); }

private:
    Branches m_b;
};

class DoubleConditional final : public DoubleNode {
public:
    explicit DoubleConditional(Branches b) : m_b(std::move(b)) {}
    double evalDouble(Frame& f) const override { return m_b.pick(f).evalDouble(f); }
    bool callsScript() const override { return m_b.callsScript(); }

private:
    Branches m_b;
};

// evalBool is overridden so a conditional used as a condition reads its chosen branch as a bool
// without boxing.
class ValueConditional final : public ExprNode {
public:
    ValueConditional(Kind kind, Branches b) : ExprNode(kind), m_b(std::move(b)) {}
    Value eval(Frame& f) const override { return m_b.pick(f).eval(f); }
    bool evalBool(Frame& f) const override { return m_b.pick(f).evalBool(f); }
    bool callsScript() const override { return m_b.callsScript(); }

private:
    Branches m_b;
};

// An item's low is always present; high is set only for a range item such as 1..5.
bool itemsCallScript(const std::vector<SetItem>& items) {
    for (const SetItem& item : items) {
        if (item.low->callsScript() || (item.high && item.high->callsScript())) {
            return true;
        }
    }
    return false;
}

// The value is evaluated once, then items are tried in order until the first match, so items after
// a match are never evaluated.
class InList final : public BoolNode {
public:
    InList(ExprNodePtr value, std::vector<SetItem> items)
        : m_value(std::move(value)), m_items(std::move(items)) {}
    bool evalBool(Frame& f) const override {
        const Value v = m_value->eval(f);
        for (const SetItem& item : m_items) {
            if (matchesItem(f, v, item)) {
                return true;
            }
        }
        return false;
    }
    bool callsScript() const override { return m_value->callsScript() || itemsCallScript(m_items); }

private:
    ExprNodePtr m_value;
    std::vector<SetItem> m_items;
};

// The right side must be an Array value at run time or a ScriptError is thrown; the membership
// test itself is left to inSet on the array's items.
class InArray final : public BoolNode {
public:
    InArray(ExprNodePtr value, ExprNodePtr set)
        : m_value(std::move(value)), m_set(std::move(set)) {}
    bool evalBool(Frame& f) const override {
        const Value v = m_value->eval(f);
        const Value set = m_set->eval(f);
        if (set.type() != ValueType::Array) {
            throw ScriptError("The right side of 'in' must be a set or an array");
        }
        return inSet(v, set.items());
    }
    bool callsScript() const override { return m_value->callsScript() || m_set->callsScript(); }

private:
    ExprNodePtr m_value;
    ExprNodePtr m_set;
};

// A character is a text of exactly one UTF-16 code unit.
bool isCharacter(const Value& v) {
    return v.isText() && v.text().size() == 1;
}

class ArrayConstructor final : public ExprNode {
public:
    // 1 << 20 is 1048576: the range 0..1048575 is allowed, while 0..1048576 throws Range too
    // large.
    static constexpr std::int64_t kMaxRange = 1 << 20;

    explicit ArrayConstructor(std::vector<SetItem> items)
        : ExprNode(Kind::Value), m_items(std::move(items)) {}
    Value eval(Frame& f) const override {
        ValueArray values;
        values.reserve(m_items.size());
        for (const SetItem& item : m_items) {
            if (!item.high) {
                values.push_back(item.low->eval(f));
                continue;
            }
            const Value lowValue = item.low->eval(f);
            const Value highValue = item.high->eval(f);
            // A range of characters ('a'..'z') gives characters.
            const bool characters = isCharacter(lowValue) && isCharacter(highValue);
            // A character range uses code units as its bounds; any other range converts its bounds
            // with toInt64.
            const std::int64_t low = characters ? lowValue.text()[0] : lowValue.toInt64();
            const std::int64_t high = characters ? highValue.text()[0] : highValue.toInt64();
            // A reversed range (high < low) passes this check and adds no items.
            if (high >= low && high - low >= kMaxRange) {
                throw ScriptError("Range too large");
            }
            // 'a'..'c' gives the one-character texts 'a', 'b' and 'c'; 1..3 gives the integers 1,
            // 2 and 3 through integerValue with IntAuto.
            for (std::int64_t v = low; v <= high; ++v) {
                values.push_back(characters ? Value(std::u16string(1, static_cast<char16_t>(v)))
                                            : integerValue(Kind::IntAuto, v));
            }
        }
        return Value::array(std::move(values));
    }
    bool callsScript() const override { return itemsCallScript(m_items); }

private:
    std::vector<SetItem> m_items;
};

}  // namespace

// Negation of an integer or Double kind and every `not` get typed nodes; any other case becomes
// GenericUnary.
ExprNodePtr makeUnaryNode(UnaryOp op, ExprNodePtr operand) {
    const Kind kind = operand->kind();
    if (op == UnaryOp::Negate && isIntegerKind(kind)) {
        return std::make_unique<IntNegate>(kind == Kind::Int64 ? Kind::Int64 : Kind::IntAuto,
                                           std::move(operand));
    }
    if (op == UnaryOp::Negate && kind == Kind::Double) {
        return std::make_unique<DoubleNegate>(std::move(operand));
    }
    if (op == UnaryOp::LogicalNot) {
        return std::make_unique<LogicalNot>(std::move(operand));
    }
    return std::make_unique<GenericUnary>(op, std::move(operand));
}

// No kind check is made here: both sides are read with evalBool, so the caller must pass operands
// that can be read as bools.
ExprNodePtr makeLogicalNode(bool isAnd, ExprNodePtr left, ExprNodePtr right) {
    return std::make_unique<Logical>(isAnd, std::move(left), std::move(right));
}

// Two Bool sides take the short-circuit Logical node; two integer sides go to makeBinaryNode,
// which sends BitAnd and BitOr to GenericBinary; any other pair is decided at run time by
// PascalLogical.
ExprNodePtr makePascalLogicalNode(bool isAnd, ExprNodePtr left, ExprNodePtr right) {
    if (left->kind() == Kind::Bool && right->kind() == Kind::Bool) {
        return makeLogicalNode(isAnd, std::move(left), std::move(right));
    }
    if (isIntegerKind(left->kind()) && isIntegerKind(right->kind())) {
        return makeBinaryNode(isAnd ? BinaryOp::BitAnd : BinaryOp::BitOr, std::move(left),
                              std::move(right));
    }
    return std::make_unique<PascalLogical>(isAnd, std::move(left), std::move(right));
}

// Both kinds are read before the branches are moved into Branches, because the move leaves the
// original pointers empty.
ExprNodePtr makeConditionalNode(ExprNodePtr condition, ExprNodePtr whenTrue,
                                ExprNodePtr whenFalse) {
    const Kind a = whenTrue->kind();
    const Kind b = whenFalse->kind();
    Branches branches{std::move(condition), std::move(whenTrue), std::move(whenFalse)};
    if (a == b && isIntegerKind(a)) {
        return std::make_unique<IntConditional>(a, std::move(branches));
    }
    if (a == Kind::Double && b == Kind::Double) {
        return std::make_unique<DoubleConditional>(std::move(branches));
    }
    // Branches with different kinds give Value; a shared kind that is neither integer nor Double,
    // such as Text, is kept.
    return std::make_unique<ValueConditional>(a == b ? a : Kind::Value, std::move(branches));
}

// A single item is tested with Equal, and a range with low <= value <= high; because of &&, high
// is evaluated only when the low test passes. Items are evaluated again on every call.
bool matchesItem(Frame& f, const Value& value, const SetItem& item) {
    if (!item.high) {
        return binaryOp(BinaryOp::Equal, value, item.low->eval(f)).toBoolean();
    }
    return binaryOp(BinaryOp::GreaterEqual, value, item.low->eval(f)).toBoolean() &&
           binaryOp(BinaryOp::LessEqual, value, item.high->eval(f)).toBoolean();
}

// Builds an `in` test over the listed items, which are matched with matchesItem.
ExprNodePtr makeInListNode(ExprNodePtr value, std::vector<SetItem> items) {
    return std::make_unique<InList>(std::move(value), std::move(items));
}

// Builds an `in` test whose right side is a single expression that must give an array.
ExprNodePtr makeInArrayNode(ExprNodePtr value, ExprNodePtr set) {
    return std::make_unique<InArray>(std::move(value), std::move(set));
}

// Builds an array value from the items, expanding each range into its elements.
ExprNodePtr makeArrayNode(std::vector<SetItem> items) {
    return std::make_unique<ArrayConstructor>(std::move(items));
}

}  // namespace tarn::script
