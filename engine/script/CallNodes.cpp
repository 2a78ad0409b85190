// Call nodes. A routine call pushes its frame on the cell stack, binds the arguments with the
// typed writers, runs the body and reads the result cell unboxed when the result type allows.
#include "engine/script/CallNodes.h"

#include <array>
#include <optional>
#include <type_traits>

#include "engine/builtins/Builtins.h"
#include "engine/script/StmtNode.h"
#include "engine/value/ScriptObject.h"
#include "platform/TextCodec.h"

namespace tarn::script {
namespace {

// A routine's frame for the length of one call: the stack check, cells and their reset on the
// way out.
class ActiveFrame {
public:
    // Before the frame's cells are set up, `rt.enter()` runs the stack check. `push` hands back
    // `frameSize` cells and records a mark in `m_mark`, which the destructor pops back to. Every
    // raw word is zeroed first, so integer, double and bool locals start at 0. Then each slot in
    // `valueSlots` gets its typed starting value from `routine.zeros`.
    [[gnu::always_inline]] ActiveFrame(Runtime& rt, const CompiledRoutine& routine)
        : m_rt(rt), m_routine(routine) {
        rt.enter();
        m_cells = rt.stack.push(routine.frameSize, m_mark);
        for (std::size_t i = 0; i < routine.frameSize; ++i) {
            m_cells[i].raw.i = 0;
        }
        for (int slot : routine.valueSlots) {
            m_cells[slot].value = routine.zeros[static_cast<std::size_t>(slot)];
        }
    }
    // Value slots are emptied before the pop, so the strings and objects they hold are released
    // now and not left in cells that the next call reuses.
    [[gnu::always_inline]] ~ActiveFrame() {
        for (int slot : m_routine.valueSlots) {
            m_cells[slot].value = Value();
        }
        m_rt.stack.pop(m_mark);
    }
    ActiveFrame(const ActiveFrame&) = delete;
    ActiveFrame& operator=(const ActiveFrame&) = delete;

    Cell* cells() const { return m_cells; }

private:
    Runtime& m_rt;
    const CompiledRoutine& m_routine;
    Cell* m_cells = nullptr;
    CellStack::Mark m_mark{};
};

// Calls a compiled script routine. Its kind comes from `resultKind`, so `evalInt`, `evalDouble`
// and `evalBool` can read the result cell raw, without building a `Value`.
class RoutineCall final : public ExprNode {
public:
    RoutineCall(Kind kind, const CompiledRoutine& routine, std::vector<RoutineArgument> args,
                int hops)
        : ExprNode(kind),
          m_routine(routine),
          m_args(std::move(args)),
          m_hops(hops),
          m_integerSources(integerSources()) {}

    Value eval(Frame& f) const override {
        // A procedure has no result slot. The call still runs, but the reader ignores the cell,
        // and the caller gets an empty `Value`.
        if (m_routine.resultSlot < 0) {
            invoke(f, [](const Cell&) { return 0; });
            return Value();
        }
        // The result slot's storage tells `cellValue` how to decode the raw cell, for example as
        // Int32, Int64 or a boxed `Value`.
        const Storage storage =
            m_routine.slots[static_cast<std::size_t>(m_routine.resultSlot)].storage;
        return invoke(f, [storage](const Cell& cell) { return cellValue(cell, storage); });
    }
    std::int64_t evalInt(Frame& f) const override {
        return invoke(f, [](const Cell& cell) { return cell.raw.i; });
    }
    double evalDouble(Frame& f) const override {
        // A non-Double kind means the result cell holds an integer. So a routine returning 3 gives
        // 3.0 through `evalInt`, and its raw word is never read as a double.
        if (kind() != Kind::Double) {
            return static_cast<double>(evalInt(f));
        }
        return invoke(f, [](const Cell& cell) { return cell.raw.d; });
    }
    bool evalBool(Frame& f) const override {
        // Only a Bool-kind result has 0/1 in its raw word. Any other kind goes through the full
        // `Value` and `toBoolean`.
        if (kind() != Kind::Bool) {
            return eval(f).toBoolean();
        }
        return invoke(f, [](const Cell& cell) { return cell.raw.i != 0; });
    }
    bool callsScript() const override { return true; }

private:
    template <typename Read>
    std::invoke_result_t<Read, const Cell&> invoke(Frame& f, Read read) const {
        ActiveFrame frame(*f.rt, m_routine);
        Cell* cells = frame.cells();
        bind(f, cells);
        Frame callee{cells, f.globals, outerFrame(f), f.rt};
        // A flat statement list is used when the compiler produced one; otherwise the single body
        // node runs.
        if (m_routine.bodyStatements != nullptr) {
            runStatements(*m_routine.bodyStatements, callee);
        } else {
            m_routine.body->exec(callee);
        }
        auto result = read(cells[m_routine.resultSlot < 0 ? 0 : m_routine.resultSlot]);
        writeBack(f, cells);
        return result;
    }

    // `m_hops` < 0 means the routine has no enclosing frame. Otherwise the walk follows `m_hops`
    // outer links from the caller. With 0, the caller itself is the parent (a nested routine
    // called from its own parent); with 1, it is the caller's outer frame.
    Frame* outerFrame(Frame& f) const {
        if (m_hops < 0) {
            return nullptr;
        }
        Frame* frame = &f;
        for (int i = 0; i < m_hops; ++i) {
            frame = frame->outer;
        }
        return frame;
    }

    // Every argument an integer passed by value into an integer parameter: the writers'
    // sources, read directly, a call less per argument (recursive integer functions).
    struct IntegerSource {
        const ExprNode* node;
        bool narrow;  // into an Int32 parameter
    };
    // The fast path applies only if every argument passes the test. One by-reference,
    // non-integer-slot or non-integer-kind argument disables it for the whole call. With no
    // arguments, the result is an engaged empty vector, so `bind` and `writeBack` do nothing.
    std::optional<std::vector<IntegerSource>> integerSources() const {
        std::vector<IntegerSource> sources;
        for (std::size_t i = 0; i < m_args.size(); ++i) {
            const SlotLayout& slot = m_routine.slots[i];
            if (slot.byReference ||
                (slot.storage != Storage::Int32 && slot.storage != Storage::Int64) ||
                !isIntegerKind(m_args[i].writer->source().kind())) {
                return std::nullopt;
            }
            // Stores the writer's source node, so `bind` can call its `evalInt` directly and skip
            // the writer.
            sources.push_back({&m_args[i].writer->source(), slot.storage == Storage::Int32});
        }
        return sources;
    }

    void bind(Frame& f, Cell* cells) const {
        if (m_integerSources) {
            for (std::size_t i = 0; i < m_integerSources->size(); ++i) {
                const IntegerSource& source = (*m_integerSources)[i];
                const std::int64_t v = source.node->evalInt(f);
                // An Int32 parameter takes only values that fit 32 bits. For a larger value, the
                // conversion is made just to raise its error. A fitting value is stored whole in
                // `raw.i`.
                if (source.narrow && !fitsInt32(v)) {
                    (void)Value(v).convertedTo(DeclaredType::Integer);  // the overflow error
                }
                cells[i].raw.i = v;
            }
            return;
        }
        // Shadow cells come after the routine's declared slots. A by-reference argument that is
        // not a plain variable (for example `obj.Prop`) gets one as a temporary, and the
        // parameter's cell points at it. `frameSize` has to leave room for these extra cells.
        std::size_t shadow = m_routine.slots.size();
        for (std::size_t i = 0; i < m_args.size(); ++i) {
            const RoutineArgument& arg = m_args[i];
            if (!m_routine.slots[i].byReference) {
                arg.writer->write(f, cells[i]);
            } else if (arg.variable) {
                // A variable argument is referenced in the caller's own cell, so the callee's
                // writes land there at once and `writeBack` skips it.
                cells[i].raw.ref = arg.variable->cellOf(f);
            } else {
                arg.writer->write(f, cells[shadow]);
                cells[i].raw.ref = &cells[shadow++];
            }
        }
    }

    void writeBack(Frame& f, Cell* cells) const {
        if (m_integerSources) {
            return;  // nothing passed by reference
        }
        std::size_t shadow = m_routine.slots.size();
        for (std::size_t i = 0; i < m_args.size(); ++i) {
            const RoutineArgument& arg = m_args[i];
            // Shadow cells are consumed in the same argument order as in `bind`, so each
            // non-variable reference argument gets back its own temporary. For by-reference
            // parameters b and c given as expressions, b uses cell `slots.size()` and c uses
            // `slots.size()+1`. Their final values are stored through `target`.
            if (m_routine.slots[i].byReference && !arg.variable) {
                const SlotLayout& layout = m_routine.slots[i];
                arg.target->store(f, cellValue(cells[shadow++], layout.storage));
            }
        }
    }

    const CompiledRoutine& m_routine;
    std::vector<RoutineArgument> m_args;
    int m_hops;
    std::optional<std::vector<IntegerSource>> m_integerSources;
};

// Argument values of one call: up to kInline of them in the object itself (measured: a host
// call with one argument spent a quarter of its time growing and shrinking the shared stack),
// more on the runtime's argument stack, where nested calls in the arguments simply stack above.
// An argument's integer read in place (a local, a global or a constant) without its node.
struct InPlaceRead {
    IntOperand operand;
    Kind kind;
};
// Produces one entry per argument, in order. For an argument that is not a local, global or
// constant, `intOperand` gives a `How` that `valueOf` answers by evaluating the node.
std::vector<InPlaceRead> inPlaceReads(const std::vector<ExprNodePtr>& args) {
    std::vector<InPlaceRead> reads;
    for (const ExprNodePtr& arg : args) {
        reads.push_back({arg->intOperand(), arg->kind()});
    }
    return reads;
}

class ArgumentValues {
public:
    static constexpr std::size_t kInline = 4;

    // `reads`: inPlaceReads(args), or empty to evaluate every node.
    ArgumentValues(Frame& f, const std::vector<ExprNodePtr>& args,
                   const std::vector<InPlaceRead>& reads = {})
        : m_count(args.size()) {
        // Up to `kInline` arguments live in the inline array, read in place when `reads` is given.
        // Larger calls ignore `reads` and evaluate every node.
        if (m_count <= kInline) {
            for (std::size_t i = 0; i < m_count; ++i) {
                m_inline[i] = reads.empty() ? args[i]->eval(f) : valueOf(*args[i], reads[i], f);
            }
            return;
        }
        m_stack = &f.rt->arguments;
        // `m_base` marks where this call's arguments begin. The destructor cuts the shared stack
        // back to it, even if evaluation throws.
        m_base = m_stack->size();
        for (const ExprNodePtr& arg : args) {
            // Each argument is evaluated before it is pushed. A nested call inside it pushes its
            // own arguments above `m_base` and truncates them again, so this call's values stay
            // contiguous.
            Value value = arg->eval(f);
            m_stack->push_back(std::move(value));
        }
    }
    ~ArgumentValues() {
        if (m_stack != nullptr) {
            m_stack->resize(m_base);
        }
    }
    ArgumentValues(const ArgumentValues&) = delete;
    ArgumentValues& operator=(const ArgumentValues&) = delete;

    std::span<Value> span() {
        if (m_stack == nullptr) {
            return {m_inline.data(), m_count};
        }
        // The pointer is taken only now, after every push, so any reallocation during the pushes
        // cannot leave it stale.
        return {m_stack->data() + m_base, m_count};
    }

private:
    static Value valueOf(const ExprNode& arg, const InPlaceRead& read, Frame& f) {
        // Locals and globals are read from the raw integer word of their cell, and constants from
        // the operand itself. `integerValue` wraps the number for the argument's kind. Every other
        // operand falls back to `eval`.
        switch (read.operand.how) {
            case IntOperand::How::Local:
                return integerValue(read.kind, f.cells[read.operand.slot].raw.i);
            case IntOperand::How::Global:
                return integerValue(read.kind, f.globals[read.operand.slot].raw.i);
            case IntOperand::How::Constant:
                return integerValue(read.kind, read.operand.constant);
            default:
                return arg.eval(f);
        }
    }

    std::size_t m_count;
    std::array<Value, kInline> m_inline;
    std::vector<Value>* m_stack = nullptr;
    std::size_t m_base = 0;
};

bool anyCallsScript(const std::vector<ExprNodePtr>& args) {
    for (const ExprNodePtr& arg : args) {
        if (arg->callsScript()) {
            return true;
        }
    }
    return false;
}

class BuiltinCallNode final : public ExprNode {
public:
    BuiltinCallNode(const BuiltinFunction& builtin, std::vector<ExprNodePtr> args,
                    std::vector<TargetNodePtr> targets)
        : ExprNode(Kind::Value),
          m_builtin(builtin),
          m_args(std::move(args)),
          m_reads(inPlaceReads(m_args)),
          m_targets(std::move(targets)) {}
    Value eval(Frame& f) const override {
        ArgumentValues values(f, m_args, m_reads);
        const std::span<Value> args = values.span();
        Value result = m_builtin.call(*f.rt->builtinContext, args);
        // The builtin may change its argument values in the span. Each argument with a non-null
        // target is stored back afterwards, which gives var-style parameters. `m_targets` may be
        // shorter than `m_args`.
        for (std::size_t i = 0; i < m_targets.size(); ++i) {
            if (m_targets[i]) {
                m_targets[i]->store(f, args[i]);
            }
        }
        return result;
    }
    bool callsScript() const override { return anyCallsScript(m_args); }

private:
    const BuiltinFunction& m_builtin;
    std::vector<ExprNodePtr> m_args;
    std::vector<InPlaceRead> m_reads;
    std::vector<TargetNodePtr> m_targets;
};

class HostCall final : public ExprNode {
public:
    HostCall(int index, std::vector<ExprNodePtr> args)
        : ExprNode(Kind::Value),
          m_index(index),
          m_args(std::move(args)),
          m_reads(inPlaceReads(m_args)) {}
    Value eval(Frame& f) const override {
        ArgumentValues values(f, m_args, m_reads);
        return f.rt->callHost(m_index, values.span());
    }
    bool callsScript() const override { return anyCallsScript(m_args); }

private:
    int m_index;
    std::vector<ExprNodePtr> m_args;
    std::vector<InPlaceRead> m_reads;
};

class MethodCall final : public ExprNode {
public:
    MethodCall(ExprNodePtr object, std::u16string name, std::vector<ExprNodePtr> args)
        : ExprNode(Kind::Value),
          m_object(std::move(object)),
          m_name(std::move(name)),
          m_args(std::move(args)) {}
    Value eval(Frame& f) const override {
        // The object is evaluated first. If it is empty, `objectFor` throws before any argument is
        // evaluated.
        const ObjectRef object = objectFor(m_object->eval(f), m_name);
        ArgumentValues values(f, m_args);
        return object->callMethod(m_name, values.span());
    }
    // A call reaches script code if its object or any argument does.
    bool callsScript() const override { return m_object->callsScript() || anyCallsScript(m_args); }

private:
    ExprNodePtr m_object;
    std::u16string m_name;
    std::vector<ExprNodePtr> m_args;
};

class NewObject final : public ExprNode {
public:
    NewObject(const BuiltinClass& cls, std::vector<ExprNodePtr> args)
        : ExprNode(Kind::Value), m_class(cls), m_args(std::move(args)) {}
    Value eval(Frame& f) const override {
        ArgumentValues values(f, m_args);
        return Value(m_class.create(m_class, *f.rt->builtinContext, values.span()));
    }
    bool callsScript() const override { return anyCallsScript(m_args); }

private:
    const BuiltinClass& m_class;
    std::vector<ExprNodePtr> m_args;
};

// A routine without a result slot gets the `Value` kind. Otherwise its kind follows the result
// slot's storage together with the declared result type.
Kind resultKind(const CompiledRoutine& routine, DeclaredType type) {
    if (routine.resultSlot < 0) {
        return Kind::Value;
    }
    return kindOf(routine.slots[static_cast<std::size_t>(routine.resultSlot)].storage, type);
}

}  // namespace

// Turns an empty reference into a script error that names the member, for example "Object
// reference is empty at 'Add'".
ObjectRef objectFor(const Value& value, std::u16string_view member) {
    ObjectRef object = value.toObject();
    if (!object) {
        throw ScriptError("Object reference is empty at '" + platform::utf16ToUtf8(member) + "'");
    }
    return object;
}

ExprNodePtr makeRoutineCall(const CompiledRoutine& routine, std::vector<RoutineArgument> args,
                            int hops, DeclaredType resultType) {
    return std::make_unique<RoutineCall>(resultKind(routine, resultType), routine, std::move(args),
                                         hops);
}

namespace {

// Host-side entry. Each parameter is stored from `args` with its slot's type conversion. A missing
// argument becomes an empty `Value`, and extra arguments beyond `paramCount` are ignored.
// By-reference parameters always get a shadow cell, since there is no caller variable to point at.
// The frame has no outer link and always runs `body`.
Value callWithFrame(Runtime& rt, const CompiledRoutine& routine, std::span<const Value> args,
                    std::span<Value> varArgs) {
    ActiveFrame frame(rt, routine);
    Cell* cells = frame.cells();
    std::size_t shadow = routine.slots.size();
    for (std::size_t i = 0; i < static_cast<std::size_t>(routine.paramCount); ++i) {
        const SlotLayout& layout = routine.slots[i];
        Cell& cell = layout.byReference ? cells[shadow++] : cells[i];
        storeValue(cell, layout.storage, layout.type, i < args.size() ? args[i] : Value());
        if (layout.byReference) {
            cells[i].raw.ref = &cell;
        }
    }
    Frame callee{cells, rt.globals.data(), nullptr, &rt};
    routine.body->exec(callee);
    shadow = routine.slots.size();
    // The by-reference outputs are copied in parameter order. A parameter beyond `varArgs`' length
    // is dropped.
    for (std::size_t i = 0; i < static_cast<std::size_t>(routine.paramCount); ++i) {
        const SlotLayout& layout = routine.slots[i];
        if (layout.byReference) {
            const Cell& cell = cells[shadow++];
            if (i < varArgs.size()) {
                varArgs[i] = cellValue(cell, layout.storage);
            }
        }
    }
    if (routine.resultSlot < 0) {
        return Value();
    }
    const SlotLayout& result = routine.slots[static_cast<std::size_t>(routine.resultSlot)];
    return cellValue(cells[routine.resultSlot], result.storage);
}

}  // namespace

Value callRoutine(Runtime& rt, const CompiledRoutine& routine, std::span<const Value> args) {
    // The empty `varArgs` span drops every by-reference output.
    return callWithFrame(rt, routine, args, {});
}

Value callRoutineWithVarArgs(Runtime& rt, const CompiledRoutine& routine, std::span<Value> args) {
    // `args` serves as both input and output, so by-reference parameters update the caller's
    // values in place after the call.
    return callWithFrame(rt, routine, args, args);
}

ExprNodePtr makeBuiltinCall(const BuiltinFunction& builtin, std::vector<ExprNodePtr> args,
                            std::vector<TargetNodePtr> targets) {
    return std::make_unique<BuiltinCallNode>(builtin, std::move(args), std::move(targets));
}

ExprNodePtr makeHostCall(int index, std::vector<ExprNodePtr> args) {
    return std::make_unique<HostCall>(index, std::move(args));
}

ExprNodePtr makeMethodCall(ExprNodePtr object, std::u16string name, std::vector<ExprNodePtr> args) {
    return std::make_unique<MethodCall>(std::move(object), std::move(name), std::move(args));
}

ExprNodePtr makeNewObject(const BuiltinClass& cls, std::vector<ExprNodePtr> args) {
    return std::make_unique<NewObject>(cls, std::move(args));
}

}  // namespace tarn::script
