// Compiled statements. Blocks are where run-time errors get their place: the first block that
// sees an error without a position gives it the position of its statement being run.
#include "engine/script/StmtNodes.h"

#include <optional>

#include "engine/value/ExceptionClasses.h"
#include "engine/value/ScriptObject.h"
#include "platform/TextCodec.h"

namespace tarn::script {
namespace {

// Its statements run through runStatements, which counts a step for each and gives an escaping
// error the position of the statement being run. statements() exposes the list so that a routine
// call can run it directly.
class Block final : public StmtNode {
public:
    Block(ast::Position at, std::vector<StmtNodePtr> statements)
        : StmtNode(at), m_statements(std::move(statements)) {}

    Flow exec(Frame& f) const override { return runStatements(m_statements, f); }
    const std::vector<StmtNodePtr>* statements() const override { return &m_statements; }

private:
    std::vector<StmtNodePtr> m_statements;
};

class Empty final : public StmtNode {
public:
    using StmtNode::StmtNode;
    // Does nothing and never jumps.
    Flow exec(Frame&) const override { return Flow::Normal; }
};

class ExpressionStatement final : public StmtNode {
public:
    ExpressionStatement(ast::Position at, ExprNodePtr expr)
        : StmtNode(at), m_expr(std::move(expr)) {}
    // The value is computed only for its effects and then discarded.
    Flow exec(Frame& f) const override {
        (void)m_expr->eval(f);
        return Flow::Normal;
    }

private:
    ExprNodePtr m_expr;
};

class Store final : public StmtNode {
public:
    Store(ast::Position at, TargetNodePtr target, ExprNodePtr value)
        : StmtNode(at), m_target(std::move(target)), m_value(std::move(value)) {}
    // The right-hand side is evaluated first. Anything the target evaluates itself, such as an
    // index, happens inside store, after it.
    Flow exec(Frame& f) const override {
        m_target->store(f, m_value->eval(f));
        return Flow::Normal;
    }

private:
    TargetNodePtr m_target;
    ExprNodePtr m_value;
};

class If final : public StmtNode {
public:
    If(ast::Position at, ExprNodePtr condition, StmtNodePtr then, StmtNodePtr otherwise)
        : StmtNode(at),
          m_condition(std::move(condition)),
          m_then(std::move(then)),
          m_otherwise(std::move(otherwise)) {}
    // A jump from the chosen branch passes through unchanged, so a break or return inside an if
    // reaches the enclosing loop or routine. A null m_otherwise means no else part.
    Flow exec(Frame& f) const override {
        if (m_condition->evalBool(f)) {
            return m_then->exec(f);
        }
        return m_otherwise ? m_otherwise->exec(f) : Flow::Normal;
    }

private:
    ExprNodePtr m_condition;
    StmtNodePtr m_then;
    StmtNodePtr m_otherwise;
};

// if with a comparison of two integers read in place (if (n < 2) ...): no call for the test.
template <BinaryOp Op>
class IntTestIf final : public StmtNode {
public:
    IntTestIf(ast::Position at, IntTest test, StmtNodePtr then, StmtNodePtr otherwise)
        : StmtNode(at), m_test(test), m_then(std::move(then)), m_otherwise(std::move(otherwise)) {}
    Flow exec(Frame& f) const override {
        if (holds(read(f, m_test.left), read(f, m_test.right))) {
            return m_then->exec(f);
        }
        return m_otherwise ? m_otherwise->exec(f) : Flow::Normal;
    }

private:
    // Reads the raw integer of the cell, so the operand's variable must hold its value in raw
    // integer form. Anything that is neither Local nor Global is the constant.
    static std::int64_t read(Frame& f, const IntOperand& operand) {
        switch (operand.how) {
            case IntOperand::How::Local:
                return f.cells[operand.slot].raw.i;
            case IntOperand::How::Global:
                return f.globals[operand.slot].raw.i;
            default:
                return operand.constant;
        }
    }
    static bool holds(std::int64_t a, std::int64_t b) {
        // Op is fixed per instantiation, so the switch folds away. makeIf instantiates only the
        // six comparisons, so the default branch stands for GreaterEqual.
        switch (Op) {
            case BinaryOp::Equal:
                return a == b;
            case BinaryOp::NotEqual:
                return a != b;
            case BinaryOp::Less:
                return a < b;
            case BinaryOp::Greater:
                return a > b;
            case BinaryOp::LessEqual:
                return a <= b;
            default:
                return a >= b;
        }
    }

    IntTest m_test;
    StmtNodePtr m_then;
    StmtNodePtr m_otherwise;
};

template <BinaryOp Op>
StmtNodePtr intTestIf(ast::Position at, IntTest test, StmtNodePtr then, StmtNodePtr otherwise) {
    return std::make_unique<IntTestIf<Op>>(at, test, std::move(then), std::move(otherwise));
}

// Runs a loop's body (a single statement is not wrapped in a block, for speed) and gives an
// error from it the body's position, as a block would.
[[gnu::always_inline]] inline Flow runBody(Frame& f, const StmtNode& body) {
    try {
        return body.exec(f);
    } catch (const std::exception&) {
        f.rt->rethrowAt(body.position());
    }
}

// What a loop does after its body: true to stop with `result` as its own flow.
bool loopStops(Flow flow, Flow& result) {
    // Normal and Continue keep the loop going. Break is consumed here and the loop ends normally.
    // Return and Exit end the loop and pass on to the routine.
    switch (flow) {
        case Flow::Break:
            result = Flow::Normal;
            return true;
        case Flow::Return:
        case Flow::Exit:
            result = flow;
            return true;
        default:
            return false;
    }
}

class While final : public StmtNode {
public:
    While(ast::Position at, ExprNodePtr condition, StmtNodePtr body)
        : StmtNode(at), m_condition(std::move(condition)), m_body(std::move(body)) {}
    Flow exec(Frame& f) const override {
        Flow result = Flow::Normal;
        while (m_condition->evalBool(f)) {
            // Each round counts a step of its own besides the body's, so a loop with an empty body
            // still reaches the step limit.
            f.rt->countStep(position());
            if (loopStops(runBody(f, *m_body), result)) {
                break;
            }
        }
        return result;
    }

private:
    ExprNodePtr m_condition;
    StmtNodePtr m_body;
};

class DoWhile final : public StmtNode {
public:
    DoWhile(ast::Position at, StmtNodePtr body, ExprNodePtr condition, bool untilTrue)
        : StmtNode(at),
          m_body(std::move(body)),
          m_condition(std::move(condition)),
          m_untilTrue(untilTrue) {}
    Flow exec(Frame& f) const override {
        Flow result = Flow::Normal;
        // The body runs at least once. The loop goes on while the condition differs from
        // m_untilTrue: with false it repeats while the condition is true; with true it repeats
        // until the condition becomes true.
        do {
            f.rt->countStep(position());
            if (loopStops(runBody(f, *m_body), result)) {
                break;
            }
        } while (m_condition->evalBool(f) != m_untilTrue);
        return result;
    }

private:
    StmtNodePtr m_body;
    ExprNodePtr m_condition;
    bool m_untilTrue;
};

class For final : public StmtNode {
public:
    For(ast::Position at, std::vector<StmtNodePtr> init, ExprNodePtr condition,
        std::vector<StmtNodePtr> step, StmtNodePtr body)
        : StmtNode(at),
          m_init(std::move(init)),
          m_condition(std::move(condition)),
          m_step(std::move(step)),
          m_body(std::move(body)) {}
    Flow exec(Frame& f) const override {
        // The init statements run outside runBody, so an error from them is not given the body's
        // position.
        for (const StmtNodePtr& s : m_init) {
            s->exec(f);
        }
        Flow result = Flow::Normal;
        // A missing condition loops until the body jumps out. Continue falls through loopStops, so
        // the step statements still run after it.
        while (!m_condition || m_condition->evalBool(f)) {
            f.rt->countStep(position());
            if (loopStops(runBody(f, *m_body), result)) {
                break;
            }
            for (const StmtNodePtr& s : m_step) {
                s->exec(f);
            }
        }
        return result;
    }

private:
    std::vector<StmtNodePtr> m_init;
    ExprNodePtr m_condition;
    std::vector<StmtNodePtr> m_step;
    StmtNodePtr m_body;
};

// for (init; i < limit; i++) on an integer variable of this frame or the globals: the counter
// is compared and stepped in place, with no node calls for them; that halves the cost of a
// round of a tight loop. The limit is read each round, as the condition would read it.
template <bool Global, BinaryOp Op>
class CountedFor final : public StmtNode {
public:
    CountedFor(ast::Position at, std::vector<StmtNodePtr> init, CountedLoop loop, StmtNodePtr body)
        : StmtNode(at),
          m_init(std::move(init)),
          m_loop(std::move(loop)),
          m_limitOperand(m_loop.limit->intOperand()),
          m_body(std::move(body)) {}
    Flow exec(Frame& f) const override {
        for (const StmtNodePtr& s : m_init) {
            s->exec(f);
        }
        Flow result = Flow::Normal;
        for (;;) {
            // The counter's cell is looked up by slot before the test and again after the body,
            // rather than held across the body.
            Cell& counter = Global ? f.globals[m_loop.slot] : f.cells[m_loop.slot];
            if (!holds(counter.raw.i, limit(f))) {
                break;
            }
            f.rt->countStep(position());
            if (loopStops(runBody(f, *m_body), result)) {
                break;
            }
            // stepInteger adds m_loop.delta in place; narrow is passed for counters kept as 32-bit
            // integers.
            stepInteger(Global ? f.globals[m_loop.slot] : f.cells[m_loop.slot], m_loop.delta,
                        m_loop.narrow);
        }
        return result;
    }

private:
    std::int64_t limit(Frame& f) const {
        // A constant limit is read from the operand without a node call; any other limit is
        // evaluated each round.
        return m_limitOperand.how == IntOperand::How::Constant ? m_limitOperand.constant
                                                               : m_loop.limit->evalInt(f);
    }
    static bool holds(std::int64_t counter, std::int64_t limit) {
        // The default branch stands for NotEqual, which countedForOf picks for any operator other
        // than the four orderings.
        switch (Op) {
            case BinaryOp::Less:
                return counter < limit;
            case BinaryOp::LessEqual:
                return counter <= limit;
            case BinaryOp::Greater:
                return counter > limit;
            case BinaryOp::GreaterEqual:
                return counter >= limit;
            default:
                return counter != limit;
        }
    }

    std::vector<StmtNodePtr> m_init;
    CountedLoop m_loop;
    IntOperand m_limitOperand;
    StmtNodePtr m_body;
};

template <bool Global>
StmtNodePtr countedForOf(ast::Position at, std::vector<StmtNodePtr> init, CountedLoop loop,
                         StmtNodePtr body) {
    // Maps the run-time operator onto a compile-time instantiation. Any operator other than the
    // four orderings becomes NotEqual.
    switch (loop.op) {
        case BinaryOp::Less:
            return std::make_unique<CountedFor<Global, BinaryOp::Less>>(
                at, std::move(init), std::move(loop), std::move(body));
        case BinaryOp::LessEqual:
            return std::make_unique<CountedFor<Global, BinaryOp::LessEqual>>(
                at, std::move(init), std::move(loop), std::move(body));
        case BinaryOp::Greater:
            return std::make_unique<CountedFor<Global, BinaryOp::Greater>>(
                at, std::move(init), std::move(loop), std::move(body));
        case BinaryOp::GreaterEqual:
            return std::make_unique<CountedFor<Global, BinaryOp::GreaterEqual>>(
                at, std::move(init), std::move(loop), std::move(body));
        default:
            return std::make_unique<CountedFor<Global, BinaryOp::NotEqual>>(
                at, std::move(init), std::move(loop), std::move(body));
    }
}

class ForRange final : public StmtNode {
public:
    ForRange(ast::Position at, ExprNodePtr counter, VariableRef ref, ExprNodePtr from,
             ExprNodePtr to, bool downTo, StmtNodePtr body)
        : StmtNode(at),
          m_counter(std::move(counter)),
          m_ref(ref),
          m_from(std::move(from)),
          m_to(std::move(to)),
          m_downTo(downTo),
          m_body(std::move(body)) {}
    Flow exec(Frame& f) const override {
        // Both bounds are evaluated once, from before to, so changes the body makes to them do not
        // change the number of rounds. An upward loop with from greater than to runs no round.
        const Value fromValue = m_from->eval(f);
        // A loop over characters counts their codes and gives the counter each character.
        const bool overChars = isCharacter(fromValue);
        const std::int64_t from = ordinal(fromValue);
        const std::int64_t to = ordinal(m_to->eval(f));
        const std::int64_t step = m_downTo ? -1 : 1;
        Flow result = Flow::Normal;
        for (std::int64_t v = from; m_downTo ? v >= to : v <= to; v += step) {
            f.rt->countStep(position());
            if (overChars) {
                // The counter gets a one-character string for each code, so 'a' to 'c' gives "a",
                // "b", "c".
                storeValue(*m_counter->cellOf(f), m_ref.storage, m_ref.type,
                           Value(std::u16string(1, static_cast<char16_t>(v))));
            } else {
                setCounter(f, v);
            }
            // Stopping at the last value of int64 keeps v += step from overflowing when the bound
            // is INT64_MAX or INT64_MIN.
            if (loopStops(runBody(f, *m_body), result) || v == (m_downTo ? INT64_MIN : INT64_MAX)) {
                break;
            }
        }
        return result;
    }

private:
    static bool isCharacter(const Value& v) {
        return v.type() == ValueType::Text && v.text().size() == 1;
    }
    static std::int64_t ordinal(const Value& v) {
        return isCharacter(v) ? v.text()[0] : v.toInt64();
    }

    void setCounter(Frame& f, std::int64_t v) const {
        Cell& cell = *m_counter->cellOf(f);
        // A 32-bit counter whose value fits is written raw. Anything else goes through storeValue,
        // which converts to the variable's declared type.
        if (m_ref.storage == Storage::Int32 && fitsInt32(v)) {
            cell.raw.i = v;
        } else {
            storeValue(cell, m_ref.storage, m_ref.type, integerValue(Kind::IntAuto, v));
        }
    }

    ExprNodePtr m_counter;
    VariableRef m_ref;
    ExprNodePtr m_from;
    ExprNodePtr m_to;
    bool m_downTo;
    StmtNodePtr m_body;
};

class Switch final : public StmtNode {
public:
    Switch(ast::Position at, ExprNodePtr value, std::vector<CompiledArm> arms, bool fallsThrough)
        : StmtNode(at),
          m_value(std::move(value)),
          m_arms(std::move(arms)),
          m_fallsThrough(fallsThrough) {}
    Flow exec(Frame& f) const override {
        // When no label matches and there is no default arm, start equals the arm count and
        // nothing runs.
        const std::size_t start = match(f, m_value->eval(f));
        for (std::size_t i = start; i < m_arms.size(); ++i) {
            const Flow flow = m_arms[i].body->exec(f);
            // Without fall-through only the matched arm runs, and its flow is returned as it is,
            // Break included, so a break there reaches the enclosing loop.
            if (!m_fallsThrough) {
                return flow;
            }
            if (flow != Flow::Normal) {
                // With fall-through, arms run from the matched one on until one jumps. Break is
                // consumed as the end of the switch; Continue, Return and Exit pass on.
                return flow == Flow::Break ? Flow::Normal : flow;
            }
        }
        return Flow::Normal;
    }

private:
    std::size_t match(Frame& f, const Value& value) const {
        // A label match in any arm wins over a default, even a default that comes earlier. With
        // arms default, 1 and the value 1, the second arm is chosen. Of several defaults the last
        // one stays.
        std::size_t fallback = m_arms.size();
        for (std::size_t i = 0; i < m_arms.size(); ++i) {
            if (m_arms[i].isDefault) {
                fallback = i;
            }
            for (const SetItem& label : m_arms[i].labels) {
                if (matchesItem(f, value, label)) {
                    return i;
                }
            }
        }
        return fallback;
    }

    ExprNodePtr m_value;
    std::vector<CompiledArm> m_arms;
    bool m_fallsThrough;
};

class Jump final : public StmtNode {
public:
    Jump(ast::Position at, Flow flow) : StmtNode(at), m_flow(flow) {}
    // Only reports the jump; the enclosing loop, switch or routine acts on it.
    Flow exec(Frame&) const override { return m_flow; }

private:
    Flow m_flow;
};

class Return final : public StmtNode {
public:
    Return(ast::Position at, int resultSlot, CellWriterPtr value)
        : StmtNode(at), m_resultSlot(resultSlot), m_value(std::move(value)) {}
    Flow exec(Frame& f) const override {
        // Without a value, the result slot keeps whatever it already holds.
        if (m_value) {
            m_value->write(f, f.cells[m_resultSlot]);
        }
        return Flow::Return;
    }

private:
    int m_resultSlot;
    CellWriterPtr m_value;
};

// return of an integer into an integer result: the value's node is read directly.
class IntegerReturn final : public StmtNode {
public:
    IntegerReturn(ast::Position at, int resultSlot, ExprNodePtr value, bool narrow)
        : StmtNode(at),
          m_resultSlot(resultSlot),
          m_value(std::move(value)),
          m_operand(m_value->intOperand()),
          m_narrow(narrow) {}
    Flow exec(Frame& f) const override {
        // `return n` reads the local itself.
        const std::int64_t v = m_operand.how == IntOperand::How::Local
                                   ? f.cells[m_operand.slot].raw.i
                                   : m_value->evalInt(f);
        if (m_narrow && !fitsInt32(v)) {
            (void)Value(v).convertedTo(DeclaredType::Integer);  // raises the overflow error
        }
        // The result is stored raw, so the result slot must be an integer cell.
        f.cells[m_resultSlot].raw.i = v;
        return Flow::Return;
    }

private:
    int m_resultSlot;
    ExprNodePtr m_value;
    IntOperand m_operand;
    bool m_narrow;
};

class TryCatch final : public StmtNode {
public:
    TryCatch(ast::Position at, StmtNodePtr body, StmtNodePtr handler)
        : StmtNode(at), m_body(std::move(body)), m_handler(std::move(handler)) {}
    Flow exec(Frame& f) const override {
        std::optional<ScriptError> error;
        // Only the body is inside the try. The handler runs after the catch, so an error it raises
        // is not handled by this statement.
        try {
            return m_body->exec(f);
        } catch (const RunStoppedError&) {
            throw;
        } catch (const ScriptError& e) {
            error = e;
        }
        auto& handled = f.rt->handledErrors;
        // The error stays on handledErrors while the handler runs, so a bare raise inside it finds
        // the error. Pop removes it even when the handler throws or jumps.
        handled.push_back(std::move(*error));
        struct Pop {
            std::vector<ScriptError>& list;
            ~Pop() { list.pop_back(); }
        } pop{handled};
        return m_handler->exec(f);
    }

private:
    StmtNodePtr m_body;
    StmtNodePtr m_handler;
};

class TryFinally final : public StmtNode {
public:
    TryFinally(ast::Position at, StmtNodePtr body, StmtNodePtr handler)
        : StmtNode(at), m_body(std::move(body)), m_handler(std::move(handler)) {}
    Flow exec(Frame& f) const override {
        Flow flow = Flow::Normal;
        try {
            // On a normal end or a jump the handler runs once, after the body.
            flow = m_body->exec(f);
        } catch (const RunStoppedError&) {
            throw;  // a run that is being stopped runs no more script
        } catch (...) {
            // After an error the handler's own jump is ignored and the same error is rethrown.
            m_handler->exec(f);
            throw;
        }
        const Flow after = m_handler->exec(f);
        // A jump from the handler replaces the body's: a body ending in Return and a handler
        // ending in Break give Break.
        return after != Flow::Normal ? after : flow;
    }

private:
    StmtNodePtr m_body;
    StmtNodePtr m_handler;
};

class Delete final : public StmtNode {
public:
    Delete(ast::Position at, ExprNodePtr object) : StmtNode(at), m_object(std::move(object)) {}
    Flow exec(Frame& f) const override {
        const Value value = m_object->eval(f);
        // Values that are not objects, and null objects, are ignored.
        if (value.type() == ValueType::Object && value.object()) {
            value.object()->release();
        }
        return Flow::Normal;
    }

private:
    ExprNodePtr m_object;
};

class Raise final : public StmtNode {
public:
    Raise(ast::Position at, ExprNodePtr value) : StmtNode(at), m_value(std::move(value)) {}
    Flow exec(Frame& f) const override {
        // A bare raise rethrows the innermost error being handled.
        if (!m_value) {
            if (f.rt->handledErrors.empty()) {
                throw ScriptError("'raise' without an exception outside an exception handler");
            }
            throw ScriptError(f.rt->handledErrors.back());  // with its first position
        }
        const Value value = m_value->eval(f);
        // An object with a Message property is raised under its class name, or under the general
        // exception class when exceptionClassName gives none.
        if (value.type() == ValueType::Object && value.object() &&
            value.object()->hasProperty(u"Message")) {
            const std::string_view className =
                exceptionClassName(platform::utf16ToUtf8(value.object()->className()));
            throw ScriptError(
                className.empty() ? exception_class::kException : ExceptionClassName{className},
                platform::utf16ToUtf8(value.object()->getProperty(u"Message").toText()));
        }
        // Any other value is raised as its text, under the default exception class.
        throw ScriptError(platform::utf16ToUtf8(value.toText()));
    }

private:
    ExprNodePtr m_value;
};

class With final : public StmtNode {
public:
    With(ast::Position at, int slot, ExprNodePtr object, StmtNodePtr body)
        : StmtNode(at), m_slot(slot), m_object(std::move(object)), m_body(std::move(body)) {}
    Flow exec(Frame& f) const override {
        // The object is evaluated once into a frame slot, and the body reads it from there. The
        // slot keeps the object after the body.
        f.cells[m_slot].value = m_object->eval(f);
        return m_body->exec(f);
    }

private:
    int m_slot;
    ExprNodePtr m_object;
    StmtNodePtr m_body;
};

Value makeArray(Frame& f, const ArrayShape& shape, std::size_t dimension) {
    // The count for a dimension is evaluated again for each element of the dimension above. Counts
    // run from 0 to 1 << 24 (16,777,216); anything outside raises the error.
    const std::int64_t count = shape.counts[dimension]->eval(f).toInt64();
    if (count < 0 || count > (1 << 24)) {
        throw ScriptError("Invalid array size (" + std::to_string(count) + ")");
    }
    if (dimension + 1 == shape.counts.size() && !shape.element) {
        // Without an element expression, the last dimension is made at once with the declared
        // element type.
        return Value::arrayOf(static_cast<std::size_t>(count), shape.elementType);
    }
    if (dimension + 1 == shape.counts.size()) {
        ValueArray items;
        items.reserve(static_cast<std::size_t>(count));
        for (std::int64_t i = 0; i < count; ++i) {
            // The element expression is evaluated once per item, so each item gets its own value.
            items.push_back(shape.element->eval(f));
        }
        return Value::array(std::move(items));
    }
    ValueArray items;
    items.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        // Each outer item is a new array of the next dimension: counts 2 then 3 give two arrays of
        // three.
        items.push_back(makeArray(f, shape, dimension + 1));
    }
    return Value::array(std::move(items));
}

class InitVariable final : public StmtNode {
public:
    InitVariable(ast::Position at, VariableRef ref, Value zero, ArrayShape shape)
        : StmtNode(at), m_ref(ref), m_zero(std::move(zero)), m_shape(std::move(shape)) {}
    Flow exec(Frame& f) const override {
        Cell& cell = locateCell(m_ref, f);
        // An array shape wins over the zero value. A variable stored as a Value gets a copy of
        // m_zero; a raw variable gets raw.i = 0.
        if (!m_shape.counts.empty()) {
            cell.value = makeArray(f, m_shape, 0);
        } else if (m_ref.storage == Storage::Value) {
            cell.value = m_zero;
        } else {
            cell.raw.i = 0;
        }
        return Flow::Normal;
    }

private:
    VariableRef m_ref;
    Value m_zero;
    ArrayShape m_shape;
};

}  // namespace

// The node classes stay inside this file; callers only get StmtNodePtr from these factories.
StmtNodePtr makeBlock(ast::Position at, std::vector<StmtNodePtr> statements) {
    return std::make_unique<Block>(at, std::move(statements));
}
StmtNodePtr makeEmpty(ast::Position at) {
    return std::make_unique<Empty>(at);
}
StmtNodePtr makeExpressionStatement(ast::Position at, ExprNodePtr expr) {
    return std::make_unique<ExpressionStatement>(at, std::move(expr));
}
StmtNodePtr makeStore(ast::Position at, TargetNodePtr target, ExprNodePtr value) {
    return std::make_unique<Store>(at, std::move(target), std::move(value));
}
StmtNodePtr makeCountedFor(ast::Position at, std::vector<StmtNodePtr> init, CountedLoop loop,
                           StmtNodePtr body) {
    // loop.global picks whether the counter lives in the globals or in the frame's cells.
    return loop.global ? countedForOf<true>(at, std::move(init), std::move(loop), std::move(body))
                       : countedForOf<false>(at, std::move(init), std::move(loop), std::move(body));
}
StmtNodePtr makeIf(ast::Position at, ExprNodePtr condition, StmtNodePtr then,
                   StmtNodePtr otherwise) {
    // Only conditions that report an integer test with one of the six comparisons get the
    // specialised node. Every other condition takes the general If.
    if (const std::optional<IntTest> test = condition->intTest()) {
        switch (test->op) {
            case BinaryOp::Equal:
                return intTestIf<BinaryOp::Equal>(at, *test, std::move(then), std::move(otherwise));
            case BinaryOp::NotEqual:
                return intTestIf<BinaryOp::NotEqual>(at, *test, std::move(then),
                                                     std::move(otherwise));
            case BinaryOp::Less:
                return intTestIf<BinaryOp::Less>(at, *test, std::move(then), std::move(otherwise));
            case BinaryOp::Greater:
                return intTestIf<BinaryOp::Greater>(at, *test, std::move(then),
                                                    std::move(otherwise));
            case BinaryOp::LessEqual:
                return intTestIf<BinaryOp::LessEqual>(at, *test, std::move(then),
                                                      std::move(otherwise));
            case BinaryOp::GreaterEqual:
                return intTestIf<BinaryOp::GreaterEqual>(at, *test, std::move(then),
                                                         std::move(otherwise));
            default:
                break;
        }
    }
    return std::make_unique<If>(at, std::move(condition), std::move(then), std::move(otherwise));
}
StmtNodePtr makeWhile(ast::Position at, ExprNodePtr condition, StmtNodePtr body) {
    return std::make_unique<While>(at, std::move(condition), std::move(body));
}
StmtNodePtr makeDoWhile(ast::Position at, StmtNodePtr body, ExprNodePtr condition, bool untilTrue) {
    return std::make_unique<DoWhile>(at, std::move(body), std::move(condition), untilTrue);
}
StmtNodePtr makeFor(ast::Position at, std::vector<StmtNodePtr> init, ExprNodePtr condition,
                    std::vector<StmtNodePtr> step, StmtNodePtr body) {
    return std::make_unique<For>(at, std::move(init), std::move(condition), std::move(step),
                                 std::move(body));
}
StmtNodePtr makeForRange(ast::Position at, ExprNodePtr counter, VariableRef counterRef,
                         ExprNodePtr from, ExprNodePtr to, bool downTo, StmtNodePtr body) {
    return std::make_unique<ForRange>(at, std::move(counter), counterRef, std::move(from),
                                      std::move(to), downTo, std::move(body));
}
StmtNodePtr makeSwitch(ast::Position at, ExprNodePtr value, std::vector<CompiledArm> arms,
                       bool fallsThrough) {
    return std::make_unique<Switch>(at, std::move(value), std::move(arms), fallsThrough);
}
StmtNodePtr makeJump(ast::Position at, Flow flow) {
    return std::make_unique<Jump>(at, flow);
}
StmtNodePtr makeReturn(ast::Position at, int resultSlot, CellWriterPtr value) {
    return std::make_unique<Return>(at, resultSlot, std::move(value));
}
StmtNodePtr makeIntegerReturn(ast::Position at, int resultSlot, ExprNodePtr value, bool narrow) {
    return std::make_unique<IntegerReturn>(at, resultSlot, std::move(value), narrow);
}
StmtNodePtr makeTryCatch(ast::Position at, StmtNodePtr body, StmtNodePtr handler) {
    return std::make_unique<TryCatch>(at, std::move(body), std::move(handler));
}
StmtNodePtr makeTryFinally(ast::Position at, StmtNodePtr body, StmtNodePtr handler) {
    return std::make_unique<TryFinally>(at, std::move(body), std::move(handler));
}
StmtNodePtr makeDelete(ast::Position at, ExprNodePtr object) {
    return std::make_unique<Delete>(at, std::move(object));
}
StmtNodePtr makeRaise(ast::Position at, ExprNodePtr value) {
    return std::make_unique<Raise>(at, std::move(value));
}
StmtNodePtr makeWith(ast::Position at, int slot, ExprNodePtr object, StmtNodePtr body) {
    return std::make_unique<With>(at, slot, std::move(object), std::move(body));
}
StmtNodePtr makeInitVariable(ast::Position at, VariableRef ref, Value zero, ArrayShape shape) {
    return std::make_unique<InitVariable>(at, ref, std::move(zero), std::move(shape));
}

}  // namespace tarn::script
