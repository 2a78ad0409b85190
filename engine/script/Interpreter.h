// Runs a compiled script: the global initialisation and main block, expressions and routines
// called by the host, with the limits on depth, native stack and steps.
#pragma once

#include <span>

#include "engine/script/Ast.h"
#include "engine/script/Compiler.h"
#include "engine/script/Runtime.h"

namespace tarn::script {

class Interpreter {
public:
    // Compiles the resolved program; its globals start at their types' zeros.
    void load(const ast::Program& program);
    ExprNodePtr compileExpression(const ast::Program& program, const ast::Expr& expr);

    // Sets the globals to their zeros, runs the top-level initialisers, then the main block.
    void run();
    Value evaluate(const ExprNode& node, ast::Position at);
    Value call(int routineIndex, std::span<const Value> args);
    Value callWithVarArgs(int routineIndex, std::span<Value> args);

    Value global(int slot) const;
    void setGlobal(int slot, const Value& value);
    Runtime& runtime() { return m_rt; }

private:
    void resetGlobals();
    Frame mainFrame();
    template <typename Body>
    auto guarded(ast::Position at, Body body);

    Runtime m_rt;
    CompiledProgram m_program;
};

}  // namespace tarn::script
