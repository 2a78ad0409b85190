// Names to slots before the run: variables to frame or global slots, calls to script
// routines, built-ins or host functions (with their argument counts checked), and the
// static errors (break outside a loop, assignment to a constant) with their positions.
#pragma once

#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/script/Ast.h"
#include "engine/script/Script.h"

namespace tarn::script {

class Resolver {
public:
    Resolver(std::span<const FunctionInfo> hostFunctions, ScriptLanguage language);

    // Resolves the whole program in place; ScriptError with position on the first error. The
    // reader, when given, may take calls of names the script does not define.
    void resolveProgram(ast::Program& program, const CallReader& reader = {});
    // Resolves an expression against the program's globals (after resolveProgram).
    void resolveExpression(ast::ExprPtr& expr);

    // A top-level variable's global slot, or -1.
    int globalSlot(std::u16string_view name) const;
    // A script routine by name, or -1.
    int routineIndex(std::u16string_view name) const;

private:
    struct Symbol {
        ast::NameKind kind;
        int index = -1;
        const ast::Expr* constant = nullptr;
    };
    using Scope = std::unordered_map<std::u16string, Symbol>;
    struct RoutineContext {
        ast::Routine* routine;  // null for the main block and expressions
        std::vector<Scope> scopes;
        std::vector<ast::SlotInfo>* slots;
        int loops = 0;               // enclosing loops (continue)
        int breakables = 0;          // enclosing loops and C switches (break)
        std::vector<int> withSlots;  // innermost last
    };

    void declareGlobals(ast::Program& program);
    void declareRoutine(ast::Routine& routine, Scope& scope);
    void resolveRoutine(ast::Routine& routine);
    void declare(Scope& scope, const std::u16string& name, Symbol symbol, ast::Position at);
    int addSlot(const ast::VarSpec& varSpec);

    void resolveStatement(ast::Stmt& stmt);
    void resolveCompound(ast::Stmt& stmt);
    void resolveStatements(std::vector<ast::StmtPtr>& list);
    void resolveFor(ast::For& node);
    void resolveForRange(ast::ForRange& node);
    void resolveVarDecl(ast::VarDecl& decl);
    void resolveAssign(ast::Assign& assign);
    void resolveSwitch(ast::Switch& node);
    void resolveLoopBody(ast::Stmt& body);
    void resolveWith(ast::With& node);
    void resolveReturn(ast::Return& node);

    void resolve(ast::ExprPtr& expr);
    void resolveChildren(ast::Expr& expr);
    void resolveName(ast::Name& name);
    void resolveCall(ast::ExprPtr& expr);
    // Hands the call to the program's call reader; true when it took the call.
    bool readByHost(ast::ExprPtr& expr);
    bool bareCallWithDefaults(ast::ExprPtr& expr);
    void resolveMember(ast::ExprPtr& expr);
    void resolveNew(ast::New& node);
    bool replaceConstructor(ast::ExprPtr& expr, ast::Member& member,
                            std::vector<ast::ExprPtr>& args);
    void checkCallee(ast::Call& call, ast::Name& name, int given);
    void checkArgumentCount(const ast::Name& name, int given, int min, int max) const;
    void checkByReference(const ast::Call& call, const std::u16string& name,
                          std::uint32_t mask) const;
    void requireAssignable(const ast::Expr& target) const;
    ast::Resolution lookup(const std::u16string& name) const;
    ast::Resolution lookupGlobal(const std::u16string& name, const std::u16string& key) const;

    SourcePosition placeOf(ast::Position at) const;
    [[noreturn]] void fail(const std::string& message, ast::Position at) const;

    std::span<const FunctionInfo> m_hostFunctions;
    ScriptLanguage m_language;
    ast::Program* m_program = nullptr;
    const CallReader* m_callReader = nullptr;  // while the program resolves
    Scope m_globalScope;
    std::unordered_map<std::u16string, int> m_hostIndex;
    std::vector<RoutineContext> m_contexts;  // innermost last
};

// Names compare without regard to ASCII case: the folded form is the key of every scope.
std::u16string foldName(std::u16string_view name);

}  // namespace tarn::script
