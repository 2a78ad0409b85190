// Variable loads and stores, specialised per place (local, global, outer, by reference) and
// per storage, so the common cases are one indirection and no Value.
#include "engine/script/VariableNodes.h"

#include <type_traits>

#include "engine/value/ExceptionClasses.h"
#include "engine/value/Operators.h"

namespace tarn::script {
namespace {

// This is the slot in the running frame's own cells.
struct LocalLoc {
    int slot;
    Cell& get(Frame& f) const { return f.cells[slot]; }
};
struct GlobalLoc {
    int slot;
    Cell& get(Frame& f) const { return f.globals[slot]; }
};
// The local cell holds a pointer in raw.ref to the cell that is really read and written. Every
// access follows that pointer.
struct RefLoc {
    int slot;
    Cell& get(Frame& f) const { return *f.cells[slot].raw.ref; }
};
// This follows `depth` outer links before indexing. With depth 0 it reads the current frame, and
// with depth 2 it reads f.outer->outer.
struct OuterLoc {
    int slot;
    int depth;
    Cell& get(Frame& f) const {
        Frame* frame = &f;
        for (int i = 0; i < depth; ++i) {
            frame = frame->outer;
        }
        return frame->cells[slot];
    }
};
struct OuterRefLoc {
    OuterLoc outer;
    Cell& get(Frame& f) const { return *outer.get(f).raw.ref; }
};

// Int32 and Int64 variables both keep their number in raw.i as a 64-bit integer, so one class
// reads both. Only the node's kind tells the two apart.
template <typename Loc>
class LoadInt final : public IntNode {
public:
    LoadInt(Loc loc, Storage storage)
        : IntNode(storage == Storage::Int64 ? Kind::Int64 : Kind::Int32),
          m_loc(loc),
          m_storage(storage) {}
    std::int64_t evalInt(Frame& f) const override { return m_loc.get(f).raw.i; }
    Cell* cellOf(Frame& f) const override { return &m_loc.get(f); }
    Storage cellStorage() const override { return m_storage; }
    // Only local and global loads describe themselves. AccumulateAt then reads their cell
    // directly, and any other location returns the default operand, which falls back to evalInt.
    IntOperand intOperand() const override {
        if constexpr (std::is_same_v<Loc, LocalLoc>) {
            return {IntOperand::How::Local, m_loc.slot, 0};
        } else if constexpr (std::is_same_v<Loc, GlobalLoc>) {
            return {IntOperand::How::Global, m_loc.slot, 0};
        } else {
            return {};
        }
    }

private:
    Loc m_loc;
    Storage m_storage;
};

template <typename Loc>
class LoadDouble final : public DoubleNode {
public:
    explicit LoadDouble(Loc loc) : m_loc(loc) {}
    double evalDouble(Frame& f) const override { return m_loc.get(f).raw.d; }
    Cell* cellOf(Frame& f) const override { return &m_loc.get(f); }
    Storage cellStorage() const override { return Storage::Double; }

private:
    Loc m_loc;
};

template <typename Loc>
class LoadBool final : public BoolNode {
public:
    explicit LoadBool(Loc loc) : m_loc(loc) {}
    // Booleans live in raw.i and any nonzero value reads as true. WriteBool stores the bool
    // converted to an integer.
    bool evalBool(Frame& f) const override { return m_loc.get(f).raw.i != 0; }
    Cell* cellOf(Frame& f) const override { return &m_loc.get(f); }
    Storage cellStorage() const override { return Storage::Bool; }

private:
    Loc m_loc;
};

template <typename Loc>
class LoadValue final : public ExprNode {
public:
    LoadValue(Loc loc, Kind kind) : ExprNode(kind), m_loc(loc) {}
    Value eval(Frame& f) const override { return m_loc.get(f).value; }
    Cell* cellOf(Frame& f) const override { return &m_loc.get(f); }
    Storage cellStorage() const override { return Storage::Value; }

private:
    Loc m_loc;
};

// This picks the load node from the variable's storage. Only Value storage needs kindOf to derive
// the expression kind from the storage and the declared type.
template <typename Loc>
ExprNodePtr loadAt(Loc loc, const VariableRef& ref) {
    switch (ref.storage) {
        case Storage::Int32:
        case Storage::Int64:
            return std::make_unique<LoadInt<Loc>>(loc, ref.storage);
        case Storage::Double:
            return std::make_unique<LoadDouble<Loc>>(loc);
        case Storage::Bool:
            return std::make_unique<LoadBool<Loc>>(loc);
        case Storage::Value:
            break;
    }
    return std::make_unique<LoadValue<Loc>>(loc, kindOf(ref.storage, ref.type));
}

// ---------------------------------------------------------------------------------------------
// Writers

class WriteInt32 final : public CellWriter {
public:
    explicit WriteInt32(ExprNodePtr value) : m_value(std::move(value)) {}
    // The value is evaluated in 64 bits and range-checked before it is stored. With 2147483648,
    // the conversion raises the overflow error and the cell keeps its old value; 2147483647 is
    // stored.
    void write(Frame& f, Cell& cell) const override {
        const std::int64_t v = m_value->evalInt(f);
        if (!fitsInt32(v)) {
            (void)Value(v).convertedTo(DeclaredType::Integer);  // raises the overflow error
        }
        cell.raw.i = v;
    }
    const ExprNode& source() const override { return *m_value; }

private:
    ExprNodePtr m_value;
};

class WriteInt64 final : public CellWriter {
public:
    explicit WriteInt64(ExprNodePtr value) : m_value(std::move(value)) {}
    void write(Frame& f, Cell& cell) const override { cell.raw.i = m_value->evalInt(f); }
    const ExprNode& source() const override { return *m_value; }

private:
    ExprNodePtr m_value;
};

class WriteDouble final : public CellWriter {
public:
    explicit WriteDouble(ExprNodePtr value) : m_value(std::move(value)) {}
    // withWriter picks this writer for any numeric kind, so an integer expression also reaches the
    // cell through evalDouble.
    void write(Frame& f, Cell& cell) const override { cell.raw.d = m_value->evalDouble(f); }
    const ExprNode& source() const override { return *m_value; }

private:
    ExprNodePtr m_value;
};

class WriteBool final : public CellWriter {
public:
    explicit WriteBool(ExprNodePtr value) : m_value(std::move(value)) {}
    void write(Frame& f, Cell& cell) const override { cell.raw.i = m_value->evalBool(f); }
    const ExprNode& source() const override { return *m_value; }

private:
    ExprNodePtr m_value;
};

class WriteAsIs final : public CellWriter {
public:
    explicit WriteAsIs(ExprNodePtr value) : m_value(std::move(value)) {}
    // No conversion is done. withWriter uses this only for Variant cells, or for a text expression
    // into a Text cell.
    void write(Frame& f, Cell& cell) const override { cell.value = m_value->eval(f); }
    const ExprNode& source() const override { return *m_value; }

private:
    ExprNodePtr m_value;
};

class WriteConverted final : public CellWriter {
public:
    WriteConverted(Storage storage, DeclaredType type, ExprNodePtr value)
        : m_storage(storage), m_type(type), m_value(std::move(value)) {}
    // This is the fallback writer. An Int64 value into an Int64 cell, or an Int32 value into
    // either integer cell, is stored directly. Anything else, such as an Int64 value into an Int32
    // cell or a double into an integer cell, goes through storeValue.
    void write(Frame& f, Cell& cell) const override {
        const Value value = m_value->eval(f);
        // An integer into an integer cell (total = total + f(i)) needs no conversion call.
        if (m_storage == Storage::Int64 && value.type() == ValueType::Int64) {
            cell.raw.i = value.int64Unchecked();
        } else if ((m_storage == Storage::Int64 || m_storage == Storage::Int32) &&
                   value.type() == ValueType::Int32) {
            cell.raw.i = value.int32Unchecked();
        } else {
            storeValue(cell, m_storage, m_type, value);
        }
    }
    const ExprNode& source() const override { return *m_value; }

private:
    Storage m_storage;
    DeclaredType m_type;
    ExprNodePtr m_value;
};

// The writer is held by value with its concrete type, so each location and writer pair becomes one
// class whose exec makes one direct call.
template <typename Loc, typename Writer>
class AssignAt final : public StmtNode {
public:
    AssignAt(ast::Position at, Loc loc, Writer writer)
        : StmtNode(at), m_loc(loc), m_writer(std::move(writer)) {}
    Flow exec(Frame& f) const override {
        m_writer.write(f, m_loc.get(f));  // the writer's class is final: no virtual call
        return Flow::Normal;
    }

private:
    Loc m_loc;
    Writer m_writer;
};

// x += c and x++ on an integer variable.
template <typename Loc>
class IncrementAt final : public StmtNode {
public:
    IncrementAt(ast::Position at, Loc loc, std::int64_t delta, bool narrow)
        : StmtNode(at), m_loc(loc), m_delta(delta), m_narrow(narrow) {}
    // narrow is true for an Int32 variable. It tells stepInteger which range applies.
    Flow exec(Frame& f) const override {
        stepInteger(m_loc.get(f), m_delta, m_narrow);
        return Flow::Normal;
    }

private:
    Loc m_loc;
    std::int64_t m_delta;
    bool m_narrow;
};

// total = total + i on an integer variable: the variable is read, the operand read directly
// when it is a local, a global or a constant (no node call), and the sum checked as `+` checks.
template <typename Loc>
class AccumulateAt final : public StmtNode {
public:
    AccumulateAt(ast::Position at, Loc loc, ExprNodePtr value, bool subtract, bool narrow)
        : StmtNode(at),
          m_loc(loc),
          m_value(std::move(value)),
          m_operand(m_value->intOperand()),
          m_subtract(subtract),
          m_narrow(narrow) {}
    // The variable is read before the operand is evaluated, so a call that changes it does not
    // affect the sum. The sum is checked in 64 bits first and then against Int32 for narrow cells:
    // 2147483647 + 1 fits in 64 bits but not in 32, so the conversion raises the overflow error.
    Flow exec(Frame& f) const override {
        const std::int64_t before = m_loc.get(f).raw.i;  // read first, as `x + e` reads x first
        const std::int64_t v = operand(f);
        std::int64_t result = 0;
        const bool overflow = m_subtract ? __builtin_sub_overflow(before, v, &result)
                                         : __builtin_add_overflow(before, v, &result);
        if (overflow) {
            throw ScriptError(exception_class::kIntOverflow, "Integer overflow");
        }
        if (m_narrow && !fitsInt32(result)) {
            (void)Value(result).convertedTo(DeclaredType::Integer);  // raises the overflow error
        }
        // The cell is located again after the operand has been evaluated. It is written only when
        // no overflow was raised.
        m_loc.get(f).raw.i = result;
        return Flow::Normal;
    }

private:
    // Local, global and constant operands are read without a virtual call. Any other operand
    // description evaluates the node.
    std::int64_t operand(Frame& f) const {
        switch (m_operand.how) {
            case IntOperand::How::Local:
                return f.cells[m_operand.slot].raw.i;
            case IntOperand::How::Global:
                return f.globals[m_operand.slot].raw.i;
            case IntOperand::How::Constant:
                return m_operand.constant;
            default:
                return m_value->evalInt(f);
        }
    }

    Loc m_loc;
    ExprNodePtr m_value;
    // This must stay declared after m_value, because the constructor initializes it from
    // m_value->intOperand().
    IntOperand m_operand;
    bool m_subtract;
    bool m_narrow;
};

class VariableTarget final : public TargetNode {
public:
    explicit VariableTarget(const VariableRef& ref) : m_ref(ref) {}
    // This is the general store: the cell is located on each call and storeValue converts the
    // value to the variable's storage and type.
    void store(Frame& f, const Value& value) const override {
        storeValue(locateCell(m_ref, f), m_ref.storage, m_ref.type, value);
    }

private:
    VariableRef m_ref;
};

class AppendVariable final : public StmtNode {
public:
    AppendVariable(ast::Position at, const VariableRef& ref, std::vector<ExprNodePtr> parts)
        : StmtNode(at), m_ref(ref), m_parts(std::move(parts)) {}

    // With more than one part, every part is evaluated before anything is appended, so parts that
    // read the variable see its old value. For s = "a" with parts [s, s], the result is "aaa", not
    // "aaaa". A single part skips the vector.
    Flow exec(Frame& f) const override {
        if (m_parts.size() == 1) {
            append(f, m_parts.front()->eval(f));
            return Flow::Normal;
        }
        std::vector<Value> values;
        values.reserve(m_parts.size());
        for (const ExprNodePtr& part : m_parts) {
            values.push_back(part->eval(f));
        }
        for (const Value& value : values) {
            append(f, value);
        }
        return Flow::Normal;
    }

private:
    // The cell is located for each part. A text cell grows in place, and a part that is not text
    // is appended as its toText form.
    void append(Frame& f, const Value& part) const {
        Cell& cell = locateCell(m_ref, f);
        if (cell.value.isText()) {
            cell.value.appendText(part.isText() ? std::u16string_view(part.text())
                                                : std::u16string_view(part.toText()));
            return;
        }
        // Not a text (a variant holding a number): the ordinary `+`.
        storeValue(cell, m_ref.storage, m_ref.type,
                   binaryOp(BinaryOp::Add, cellValue(cell, m_ref.storage), part));
    }

    VariableRef m_ref;
    std::vector<ExprNodePtr> m_parts;
};

// This maps a variable's place to a location type. Any kind other than Global or Outer is treated
// as a slot of the current frame, either direct or through a reference. Every call of `make` must
// return the same type, because the result type is deduced.
template <typename Make>
auto dispatchLocation(const VariableRef& ref, Make make) {
    switch (ref.where) {
        case ast::NameKind::Global:
            return make(GlobalLoc{ref.slot});
        case ast::NameKind::Outer:
            return ref.byReference ? make(OuterRefLoc{OuterLoc{ref.slot, ref.depth}})
                                   : make(OuterLoc{ref.slot, ref.depth});
        default:
            return ref.byReference ? make(RefLoc{ref.slot}) : make(LocalLoc{ref.slot});
    }
}

}  // namespace

// This is the runtime form of dispatchLocation, used by the nodes that are not specialised per
// location. Both must resolve a VariableRef to the same cell.
Cell& locateCell(const VariableRef& ref, Frame& f) {
    switch (ref.where) {
        case ast::NameKind::Global:
            return f.globals[ref.slot];
        case ast::NameKind::Outer: {
            const OuterLoc loc{ref.slot, ref.depth};
            return ref.byReference ? *loc.get(f).raw.ref : loc.get(f);
        }
        default:
            return ref.byReference ? *f.cells[ref.slot].raw.ref : f.cells[ref.slot];
    }
}

namespace {

// This rebuilds `levels` levels of nested arrays. With levels 1 on [[1],[2]] a new outer array is
// built, and its inner arrays go through a call with levels 0, which returns them unchanged.
// Values that are not arrays are also returned unchanged.
Value copiedArray(const Value& value, int levels) {
    if (levels <= 0 || value.type() != ValueType::Array) {
        return value;
    }
    ValueArray items;
    items.reserve(value.items().size());
    for (const Value& item : value.items()) {
        items.push_back(copiedArray(item, levels - 1));
    }
    return Value::array(std::move(items));
}

class ArrayCopy final : public ExprNode {
public:
    ArrayCopy(ExprNodePtr value, int levels)
        : ExprNode(Kind::Value), m_value(std::move(value)), m_levels(levels) {}
    Value eval(Frame& f) const override { return copiedArray(m_value->eval(f), m_levels); }
    // The copy itself calls no script, so only the copied expression can.
    bool callsScript() const override { return m_value->callsScript(); }

private:
    ExprNodePtr m_value;
    int m_levels;
};

}  // namespace

ExprNodePtr makeArrayCopy(ExprNodePtr value, int levels) {
    return std::make_unique<ArrayCopy>(std::move(value), levels);
}

ExprNodePtr makeLoad(const VariableRef& ref) {
    return dispatchLocation(ref, [&](auto loc) { return loadAt(loc, ref); });
}

namespace {

// Calls `make` with the writer for the value's kind and the cell's storage.
template <typename Make>
auto withWriter(Storage storage, DeclaredType type, ExprNodePtr value, Make make) {
    // The checks run in order and the first match wins. A double expression into an Int64 cell, or
    // a number into a Text cell, falls through to WriteConverted. Each branch passes a different
    // writer type to `make`, so `make` must return one type for all of them.
    const Kind kind = value->kind();
    if (storage == Storage::Int32 && isIntegerKind(kind)) {
        return make(WriteInt32(std::move(value)));
    }
    if (storage == Storage::Int64 && isIntegerKind(kind)) {
        return make(WriteInt64(std::move(value)));
    }
    if (storage == Storage::Double && isNumericKind(kind)) {
        return make(WriteDouble(std::move(value)));
    }
    if (storage == Storage::Bool && kind == Kind::Bool) {
        return make(WriteBool(std::move(value)));
    }
    if (storage == Storage::Value &&
        (type == DeclaredType::Variant || (type == DeclaredType::Text && kind == Kind::Text))) {
        return make(WriteAsIs(std::move(value)));
    }
    return make(WriteConverted(storage, type, std::move(value)));
}

}  // namespace

CellWriterPtr makeWriter(Storage storage, DeclaredType type, ExprNodePtr value) {
    // This heap-allocates whichever writer withWriter chose and returns it behind the CellWriter
    // interface. This is the form a return statement takes.
    return withWriter(storage, type, std::move(value), [](auto writer) -> CellWriterPtr {
        return std::make_unique<decltype(writer)>(std::move(writer));
    });
}

TargetNodePtr makeVariableTarget(const VariableRef& ref) {
    return std::make_unique<VariableTarget>(ref);
}

StmtNodePtr makeAssignVariable(ast::Position at, const VariableRef& ref, ExprNodePtr value) {
    // The two nested dispatches instantiate AssignAt once for each combination of the five
    // location types and the six writer types.
    return withWriter(ref.storage, ref.type, std::move(value), [&](auto writer) {
        return dispatchLocation(ref, [&](auto loc) -> StmtNodePtr {
            return std::make_unique<AssignAt<decltype(loc), decltype(writer)>>(at, loc,
                                                                               std::move(writer));
        });
    });
}

// This always throws. For an Int32 result outside that range, the conversion raises the Int32
// overflow error; otherwise the plain integer overflow error is thrown.
void stepIntegerOverflow(std::int64_t result, bool narrow) {
    if (narrow && !fitsInt32(result)) {
        (void)Value(result).convertedTo(DeclaredType::Integer);  // raises the overflow error
    }
    throw ScriptError(exception_class::kIntOverflow, "Integer overflow");
}

StmtNodePtr makeIncrementVariable(ast::Position at, const VariableRef& ref, std::int64_t delta) {
    return dispatchLocation(ref, [&](auto loc) -> StmtNodePtr {
        return std::make_unique<IncrementAt<decltype(loc)>>(at, loc, delta,
                                                            ref.storage == Storage::Int32);
    });
}

StmtNodePtr makeAccumulateVariable(ast::Position at, const VariableRef& ref, ExprNodePtr value,
                                   bool subtract) {
    // subtract chooses x = x - e over x = x + e. As with increments, narrow comes from the
    // variable having Int32 storage.
    return dispatchLocation(ref, [&](auto loc) -> StmtNodePtr {
        return std::make_unique<AccumulateAt<decltype(loc)>>(at, loc, std::move(value), subtract,
                                                             ref.storage == Storage::Int32);
    });
}

// The parts are appended in the given order, and all of them are evaluated before the first is
// appended.
StmtNodePtr makeAppendVariable(ast::Position at, const VariableRef& ref,
                               std::vector<ExprNodePtr> parts) {
    return std::make_unique<AppendVariable>(at, ref, std::move(parts));
}

}  // namespace tarn::script
