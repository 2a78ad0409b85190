// Entry points into a compiled script. Each one measures the native stack from where it was
// entered and hands every failure out as a ScriptError with a position.
#include "engine/script/Interpreter.h"

#include "engine/script/CallNodes.h"

namespace tarn::script {

// The file list is copied into the runtime before compiling, and the globals are zeroed after
// compiling so that they match the slot layout of the program just compiled.
void Interpreter::load(const ast::Program& program) {
    m_rt.files = program.files;
    Compiler compiler(m_rt, program);
    m_program = compiler.compileProgram();
    resetGlobals();
}

ExprNodePtr Interpreter::compileExpression(const ast::Program& program, const ast::Expr& expr) {
    Compiler compiler(m_rt, program, false);
    return compiler.compileExpression(expr);
}

// Every slot's raw part is cleared; a slot with Value storage gets the zero of its declared type,
// any other storage an empty Value.
void Interpreter::resetGlobals() {
    for (std::size_t i = 0; i < m_rt.globalLayout.size(); ++i) {
        const SlotLayout& layout = m_rt.globalLayout[i];
        m_rt.globals[i].raw.i = 0;
        m_rt.globals[i].value =
            layout.storage == Storage::Value ? Value::zeroOf(layout.type) : Value();
    }
}

Frame Interpreter::mainFrame() {
    return Frame{m_rt.globals.data(), m_rt.globals.data(), nullptr, &m_rt};
}

// Only the outermost entry marks the stack base and calls beginEntry; a nested entry, such as a
// host call made while a script runs, reuses both. The Reset guard clears the base and the handled
// errors only on the outermost exit, on return and on exception alike. Every std::exception is
// passed to rethrowAt with the entry position.
template <typename Body>
auto Interpreter::guarded(ast::Position at, Body body) {
    const bool outermost = m_rt.stackBase == 0;
    if (outermost) {
        m_rt.markStackBase();
    }
    struct Reset {
        Runtime& rt;
        bool outermost;
        ~Reset() {
            if (outermost) {
                rt.stackBase = 0;
                rt.handledErrors.clear();
            }
        }
    } reset{m_rt, outermost};
    try {
        if (outermost) {
            m_rt.beginEntry(at);
        }
        return body();
    } catch (const std::exception&) {
        m_rt.rethrowAt(at);
    }
}

// The globals are reset on every run, so repeated runs start from the same zeros before the
// top-level initialisers.
void Interpreter::run() {
    guarded(ast::Position{1, 1, 0}, [this] {
        resetGlobals();
        Frame frame = mainFrame();
        m_program.globalsInit->exec(frame);
        m_program.main->exec(frame);
    });
}

Value Interpreter::evaluate(const ExprNode& node, ast::Position at) {
    return guarded(at, [&] {
        Frame frame = mainFrame();
        return node.eval(frame);
    });
}

// routineIndex is used as an index without a range check here.
Value Interpreter::call(int routineIndex, std::span<const Value> args) {
    const CompiledRoutine& routine = *m_rt.routines[static_cast<std::size_t>(routineIndex)];
    return guarded(ast::Position{1, 1, 0}, [&] { return callRoutine(m_rt, routine, args); });
}

Value Interpreter::callWithVarArgs(int routineIndex, std::span<Value> args) {
    const CompiledRoutine& routine = *m_rt.routines[static_cast<std::size_t>(routineIndex)];
    return guarded(ast::Position{1, 1, 0},
                   [&] { return callRoutineWithVarArgs(m_rt, routine, args); });
}

Value Interpreter::global(int slot) const {
    return cellValue(m_rt.globals[static_cast<std::size_t>(slot)],
                     m_rt.globalLayout[static_cast<std::size_t>(slot)].storage);
}

void Interpreter::setGlobal(int slot, const Value& value) {
    const SlotLayout& layout = m_rt.globalLayout[static_cast<std::size_t>(slot)];
    storeValue(m_rt.globals[static_cast<std::size_t>(slot)], layout.storage, layout.type, value);
}

}  // namespace tarn::script
