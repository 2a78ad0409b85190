// The resolved tree to the interpreter's nodes: picks the typed node for each expression from
// the declared types of the variables and routines it uses.
#pragma once

#include <vector>

#include "engine/script/Ast.h"
#include "engine/script/ExprNode.h"
#include "engine/script/OperatorNodes.h"
#include "engine/script/Runtime.h"
#include "engine/script/StmtNode.h"
#include "engine/script/VariableNodes.h"

namespace tarn::script {

struct CompiledProgram {
    StmtNodePtr globalsInit;  // the top-level declarations with their initial values
    StmtNodePtr main;
};

class Compiler {
public:
    // Fills rt.routines, rt.globalLayout and rt.globals from the program unless the program
    // was compiled into rt before (expressions for evaluate()).
    Compiler(Runtime& rt, const ast::Program& program, bool layout = true);

    CompiledProgram compileProgram();
    // An expression in the scope of the globals (evaluate()).
    ExprNodePtr compileExpression(const ast::Expr& expr);

private:
    struct Context {
        const ast::Routine* routine = nullptr;  // null: the main block and global scope
        CompiledRoutine* compiled = nullptr;
    };

    void layoutRoutine(const ast::Routine& routine, CompiledRoutine& compiled);
    void compileRoutine(const ast::Routine& routine);

    // Statements.
    StmtNodePtr stmt(const ast::Stmt& node);
    StmtNodePtr compound(const ast::Stmt& node);
    StmtNodePtr blockOf(const ast::Stmt& node);  // a Block, so the statement gets its own place
    StmtNodePtr block(ast::Position at, const std::vector<ast::StmtPtr>& statements);
    StmtNodePtr assign(const ast::Assign& node);
    StmtNodePtr countedFor(const ast::For& node);
    StmtNodePtr accumulateIfInteger(const ast::Assign& node, const VariableRef& ref,
                                    const ast::Name& name);
    StmtNodePtr incrementIfInteger(const ast::Assign& node, const VariableRef& ref);
    StmtNodePtr appendIfText(const ast::Assign& node, const VariableRef& ref);
    StmtNodePtr varDecl(const ast::VarDecl& node);
    StmtNodePtr initVariable(const ast::VarSpec& varSpec);
    StmtNodePtr switchStatement(const ast::Switch& node);
    StmtNodePtr forRange(const ast::ForRange& node);
    StmtNodePtr returnStatement(const ast::Return& node);

    // Expressions.
    ExprNodePtr expr(const ast::Expr& node);
    ExprNodePtr structured(const ast::Expr& node);
    std::vector<SetItem> setItems(const std::vector<ast::ExprPtr>& items);
    ExprNodePtr name(const ast::Name& node);
    ExprNodePtr call(const ast::Call& node);
    ExprNodePtr callByName(const ast::Name& callee, const std::vector<ast::ExprPtr>& args);
    ExprNodePtr routineCall(const ast::Routine& routine, const std::vector<ast::ExprPtr>& args);
    ExprNodePtr builtinCall(const ast::Resolution& resolved, const std::vector<ast::ExprPtr>& args);
    ExprNodePtr index(const ast::Index& node);
    std::vector<ExprNodePtr> exprs(const std::vector<ast::ExprPtr>& nodes);
    TargetNodePtr target(const ast::Expr& node);
    TargetNodePtr indexTarget(const ast::Index& node);
    static const ast::Name* withName(const ast::Expr& node);
    ExprNodePtr copiedIfValueArray(const ast::Expr& node, ExprNodePtr value, int paramLevels);

    bool variableRef(const ast::Resolution& resolved, VariableRef& ref) const;
    const ast::SlotInfo& slotInfo(const ast::Resolution& resolved) const;
    [[noreturn]] void fail(const std::string& message, ast::Position at) const;

    Runtime& m_rt;
    const ast::Program& m_program;
    std::vector<Context> m_contexts;  // the routine being compiled and its enclosing ones
};

}  // namespace tarn::script
