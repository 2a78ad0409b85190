// The interpreter's compiled expressions: each node knows the kind of value it produces, so
// typed code runs on unboxed integers, doubles and booleans and only variants go through Value.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "engine/script/Runtime.h"
#include "engine/value/Operators.h"

namespace tarn::script {

// How an integer operand can be read without a call: the typed operator nodes read local and
// global integer variables and constants in place (a measured 2-3x on counting loops).
struct IntOperand {
    enum class How : std::uint8_t { Node, Local, Global, Constant };
    How how = How::Node;
    int slot = 0;
    std::int64_t constant = 0;
};

// A comparison of two integers that are each read in place (a local, a global or a constant),
// for a statement that tests it without calling the comparison's node.
struct IntTest {
    BinaryOp op;
    IntOperand left;
    IntOperand right;
};

class ExprNode {
public:
    explicit ExprNode(Kind kind) : m_kind(kind) {}
    virtual ~ExprNode() = default;
    ExprNode(const ExprNode&) = delete;
    ExprNode& operator=(const ExprNode&) = delete;

    Kind kind() const { return m_kind; }

    virtual Value eval(Frame& f) const = 0;
    // Only for integer kinds: the exact value.
    virtual std::int64_t evalInt(Frame& f) const { return eval(f).toInt64(); }
    // Only for numeric kinds.
    virtual double evalDouble(Frame& f) const { return eval(f).toDouble(); }
    // Any kind: the truth value (conditions).
    virtual bool evalBool(Frame& f) const { return eval(f).toBoolean(); }
    // A variable's cell, so that a by-reference argument can point at it; null for others.
    virtual Cell* cellOf(Frame&) const { return nullptr; }
    virtual Storage cellStorage() const { return Storage::Value; }
    // Whether evaluating may run a script routine (which could change any global).
    virtual bool callsScript() const { return false; }
    // Integer kinds: how the value can be read in place.
    virtual IntOperand intOperand() const { return {}; }
    virtual std::optional<IntTest> intTest() const { return std::nullopt; }

private:
    Kind m_kind;
};
using ExprNodePtr = std::unique_ptr<ExprNode>;

inline bool fitsInt32(std::int64_t v) {
    return v >= std::numeric_limits<std::int32_t>::min() &&
           v <= std::numeric_limits<std::int32_t>::max();
}

// The Value an integer of the given kind stands for.
inline Value integerValue(Kind kind, std::int64_t v) {
    if (kind == Kind::Int64 || !fitsInt32(v)) {
        return Value(v);
    }
    return Value(static_cast<std::int32_t>(v));
}

class IntNode : public ExprNode {
public:
    using ExprNode::ExprNode;
    Value eval(Frame& f) const final { return integerValue(kind(), evalInt(f)); }
    double evalDouble(Frame& f) const final { return static_cast<double>(evalInt(f)); }
    bool evalBool(Frame& f) const final { return evalInt(f) != 0; }
};

class DoubleNode : public ExprNode {
public:
    DoubleNode() : ExprNode(Kind::Double) {}
    Value eval(Frame& f) const final { return Value(evalDouble(f)); }
    bool evalBool(Frame& f) const final { return evalDouble(f) != 0; }
};

class BoolNode : public ExprNode {
public:
    BoolNode() : ExprNode(Kind::Bool) {}
    Value eval(Frame& f) const final { return Value(evalBool(f)); }
};

}  // namespace tarn::script
