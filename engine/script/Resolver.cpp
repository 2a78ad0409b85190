// The resolver: one pass over the tree with a stack of scopes per routine.
#include "engine/script/Resolver.h"

#include <algorithm>

#include "engine/builtins/Builtins.h"
#include "engine/value/ScriptObject.h"
#include "platform/TextCodec.h"

namespace tarn::script {

using namespace ast;

namespace {

// Converts UTF-16 script text to UTF-8 through the platform codec, for use in error messages.
std::string utf8(std::u16string_view text) {
    return platform::utf16ToUtf8(text);
}

// Wraps a name in single quotes for messages, e.g. Total becomes 'Total'.
std::string quote(std::u16string_view name) {
    return "'" + utf8(name) + "'";
}

// Only these three kinds name a storage slot; Dynamic names are accepted separately by the callers
// that allow them.
bool isVariable(NameKind kind) {
    return kind == NameKind::Local || kind == NameKind::Outer || kind == NameKind::Global;
}

}  // namespace

// Only ASCII A–Z are lowered, so MyVar and MYVAR both become myvar, while other letters keep their
// case. Every scope, the global scope and the host index are keyed by this folded form, which
// makes lookups ASCII case-insensitive.
std::u16string foldName(std::u16string_view name) {
    std::u16string folded(name);
    for (char16_t& c : folded) {
        if (c >= u'A' && c <= u'Z') {
            c = static_cast<char16_t>(c - u'A' + u'a');
        }
    }
    return folded;
}

Resolver::Resolver(std::span<const FunctionInfo> hostFunctions, ScriptLanguage language)
    : m_hostFunctions(hostFunctions), m_language(language) {
    for (std::size_t i = 0; i < hostFunctions.size(); ++i) {
        // emplace keeps the first entry when two host functions fold to the same name, so a later
        // duplicate is never found.
        m_hostIndex.emplace(foldName(hostFunctions[i].name), static_cast<int>(i));
    }
}

// With no program set, or a file index that is negative or outside program.files, the position is
// reported with an empty file name.
SourcePosition Resolver::placeOf(Position at) const {
    std::string file;
    if (m_program != nullptr && at.file >= 0 &&
        static_cast<std::size_t>(at.file) < m_program->files.size()) {
        file = m_program->files[static_cast<std::size_t>(at.file)];
    }
    return SourcePosition{file, at.line, at.column};
}

void Resolver::fail(const std::string& message, Position at) const {
    // Never returns: every failure in the resolver leaves through this ScriptError.
    throw ScriptError(message, placeOf(at));
}

void Resolver::declare(Scope& scope, const std::u16string& name, Symbol symbol, Position at) {
    // A second name that folds to the same key in the same scope is rejected (x and X clash). A
    // name in an inner scope is a separate map entry, so it shadows without error.
    if (!scope.emplace(foldName(name), symbol).second) {
        fail(quote(name) + " is already declared", at);
    }
}

int Resolver::globalSlot(std::u16string_view name) const {
    const auto found = m_globalScope.find(foldName(name));
    // Only globals from program.declarations qualify: their slots are below topLevelCount.
    // Main-block variables are declared in the main context's scope, not in m_globalScope, so they
    // give -1 as well.
    if (found == m_globalScope.end() || found->second.kind != NameKind::Global ||
        found->second.index >= m_program->topLevelCount) {
        return -1;
    }
    return found->second.index;
}

int Resolver::routineIndex(std::u16string_view name) const {
    // Finds only routines declared in the global scope; nested routines live in their parent's
    // scope and give -1.
    const auto found = m_globalScope.find(foldName(name));
    return found != m_globalScope.end() && found->second.kind == NameKind::Function
               ? found->second.index
               : -1;
}

// ---------------------------------------------------------------------------------------------
// Program and routines

void Resolver::resolveProgram(Program& program, const CallReader& reader) {
    // Everything global is declared before anything is resolved, so routine bodies and the main
    // block can refer to globals and routines in any source order.
    m_program = &program;
    // An empty reader is stored as null, which makes readByHost return false for every call.
    m_callReader = reader ? &reader : nullptr;
    // The guard clears m_callReader on every exit, including a ScriptError thrown by fail, so the
    // pointer to the caller's reader is not kept after this call.
    struct Forget {
        const CallReader*& reader;
        ~Forget() { reader = nullptr; }
    } forget{m_callReader};
    declareGlobals(program);
    // Constants were already resolved in declareGlobals, so this pass skips them and resolves only
    // the bounds and initial values of variables, now that all routines are declared.
    for (StmtPtr& decl : program.declarations) {
        for (VarSpec& varSpec : static_cast<VarDecl&>(*decl).vars) {
            if (varSpec.isConstant) {
                continue;
            }
            for (VarSpec::Dimension& dim : varSpec.dimensions) {
                resolve(dim.low);
                resolve(dim.count);
                resolve(dim.high);
            }
            resolve(varSpec.init);
            resolve(varSpec.elementInit);
        }
    }
    // Routines are resolved before the main context is pushed, so m_contexts is empty here and
    // each top-level routine gets level 0.
    for (auto& routine : program.routines) {
        resolveRoutine(*routine);
    }
    // The main block's context has no routine, one empty scope and program.globals as its slot
    // list, so variables declared in the main block become global slots numbered from
    // topLevelCount on; its loop and breakable counts start at 0.
    m_contexts.push_back(RoutineContext{nullptr, {Scope{}}, &program.globals, 0, 0, {}});
    resolveStatements(program.main->statements);
    m_contexts.pop_back();
}

void Resolver::declareGlobals(Program& program) {
    for (StmtPtr& decl : program.declarations) {
        for (VarSpec& varSpec : static_cast<VarDecl&>(*decl).vars) {
            if (varSpec.isConstant) {
                // A constant's value is resolved before its own name is declared, so it can refer
                // only to names declared before it. The symbol keeps a pointer to that initial
                // expression.
                resolve(varSpec.init);
                declare(m_globalScope, varSpec.name,
                        Symbol{NameKind::Constant, -1, varSpec.init.get()}, varSpec.pos);
                continue;
            }
            varSpec.global = true;
            // Slots follow declaration order: the third variable gets slot 2. The SlotInfo marks
            // arrays and records a copy depth of dimension count plus record depth, e.g. a
            // two-dimensional array of records with record depth 1 gives 3.
            varSpec.slot = static_cast<int>(program.globals.size());
            program.globals.push_back(
                SlotInfo{varSpec.name, varSpec.type, !varSpec.dimensions.empty(), false,
                         static_cast<int>(varSpec.dimensions.size()) + varSpec.recordDepth});
            declare(m_globalScope, varSpec.name, Symbol{NameKind::Global, varSpec.slot},
                    varSpec.pos);
        }
    }
    // Recorded before any main-block variable is appended, so indices below this count are the
    // top-level globals.
    program.topLevelCount = static_cast<int>(program.globals.size());
    // Routines are declared after all variables, so a routine sharing a variable's folded name
    // fails as already declared.
    for (auto& routine : program.routines) {
        declareRoutine(*routine, m_globalScope);
    }
}

void Resolver::declareRoutine(Routine& routine, Scope& scope) {
    // Indices run over all routines, nested ones included, in the order they are declared;
    // allRoutines holds pointers into the tree, which must outlive the program's use of them.
    routine.index = static_cast<int>(m_program->allRoutines.size());
    m_program->allRoutines.push_back(&routine);
    declare(scope, routine.name, Symbol{NameKind::Function, routine.index}, routine.pos);
}

void Resolver::resolveRoutine(Routine& routine) {
    // The level is the number of enclosing routine contexts: 0 for a top-level routine, 1 for a
    // routine nested in it, and so on.
    routine.level = static_cast<int>(m_contexts.size());
    m_contexts.push_back(RoutineContext{&routine, {Scope{}}, &routine.slots, 0, 0, {}});
    RoutineContext& context = m_contexts.back();
    // Parameters take the first slots in order: for f(a, b) a is slot 0, b slot 1, and a
    // function's Result follows at slot 2.
    for (const Parameter& param : routine.params) {
        const int slot = static_cast<int>(routine.slots.size());
        routine.slots.push_back(
            SlotInfo{param.name, param.type, false, param.byReference, param.copyDepth});
        declare(context.scopes.back(), param.name, Symbol{NameKind::Local, slot}, param.pos);
    }
    if (!routine.isProcedure) {
        routine.resultSlot = static_cast<int>(routine.slots.size());
        routine.slots.push_back(
            SlotInfo{u"Result", routine.result, false, false, routine.resultCopyDepth});
        // Only PascalScript makes Result a declared name; in the other language the slot exists
        // but is reached through return statements.
        if (m_language == ScriptLanguage::PascalScript) {
            declare(context.scopes.back(), u"Result", Symbol{NameKind::Local, routine.resultSlot},
                    routine.pos);
        }
    }
    // Local declarations share the outermost scope with the parameters, so a local named like a
    // parameter fails as already declared.
    resolveStatements(routine.declarations);
    // All nested routines are declared before any of them is resolved, so siblings can call each
    // other whichever comes first in the source.
    for (auto& nested : routine.nested) {
        declareRoutine(*nested, m_contexts.back().scopes.back());
    }
    for (auto& nested : routine.nested) {
        resolveRoutine(*nested);
    }
    // The body comes last, after locals and nested routines are known; nested routines reach this
    // routine's locals as Outer names.
    resolveStatement(*routine.body);
    m_contexts.pop_back();
}

int Resolver::addSlot(const VarSpec& varSpec) {
    // Appends to the current context's slot list, which is the routine's slots or, in the main
    // block, program.globals.
    std::vector<SlotInfo>& slots = *m_contexts.back().slots;
    slots.push_back(SlotInfo{varSpec.name, varSpec.type, !varSpec.dimensions.empty(), false,
                             static_cast<int>(varSpec.dimensions.size()) + varSpec.recordDepth});
    return static_cast<int>(slots.size()) - 1;
}

// ---------------------------------------------------------------------------------------------
// Statements

void Resolver::resolveStatements(std::vector<StmtPtr>& list) {
    for (StmtPtr& stmt : list) {
        resolveStatement(*stmt);
    }
}

void Resolver::resolveStatement(Stmt& stmt) {
    RoutineContext& context = m_contexts.back();
    switch (stmt.kind) {
        case StmtKind::Empty:
            break;
        case StmtKind::Expression:
            resolve(static_cast<ExpressionStmt&>(stmt).expr);
            break;
        case StmtKind::Assign:
            resolveAssign(static_cast<Assign&>(stmt));
            break;
        case StmtKind::VarDecl:
            resolveVarDecl(static_cast<VarDecl&>(stmt));
            break;
        case StmtKind::Block:
            // A block opens its own scope, so names declared in it vanish when it ends;
            // m_contexts.back() is used again because the list may have been resized while
            // resolving nested statements.
            context.scopes.emplace_back();
            resolveStatements(static_cast<Block&>(stmt).statements);
            m_contexts.back().scopes.pop_back();
            break;
        case StmtKind::Break:
            // breakables counts loops and C-style switches, while loops counts only loops, so
            // 'continue' inside a falling-through switch that is not in a loop still fails.
            if (context.breakables == 0) {
                fail("'break' outside a loop", stmt.pos);
            }
            break;
        case StmtKind::Continue:
            if (context.loops == 0) {
                fail("'continue' outside a loop", stmt.pos);
            }
            break;
        case StmtKind::Exit:
            break;
        case StmtKind::Return:
            resolveReturn(static_cast<Return&>(stmt));
            break;
        case StmtKind::Delete:
            resolve(static_cast<Delete&>(stmt).object);
            break;
        case StmtKind::Raise:
            // A raise without a value has a null value and nothing to resolve.
            if (auto& value = static_cast<Raise&>(stmt).value) {
                resolve(value);
            }
            break;
        default:
            resolveCompound(stmt);
            break;
    }
}

void Resolver::resolveCompound(Stmt& stmt) {
    switch (stmt.kind) {
        case StmtKind::If: {
            auto& node = static_cast<If&>(stmt);
            resolve(node.condition);
            resolveStatement(*node.then);
            // The else branch is optional and may be null.
            if (node.otherwise) {
                resolveStatement(*node.otherwise);
            }
            break;
        }
        case StmtKind::Switch:
            resolveSwitch(static_cast<Switch&>(stmt));
            break;
        case StmtKind::While: {
            auto& node = static_cast<While&>(stmt);
            resolve(node.condition);
            resolveLoopBody(*node.body);
            break;
        }
        case StmtKind::DoWhile: {
            auto& node = static_cast<DoWhile&>(stmt);
            // The body is resolved before the condition, following the source order of a
            // post-tested loop.
            resolveLoopBody(*node.body);
            resolve(node.condition);
            break;
        }
        case StmtKind::For:
            resolveFor(static_cast<For&>(stmt));
            break;
        case StmtKind::ForRange:
            resolveForRange(static_cast<ForRange&>(stmt));
            break;
        case StmtKind::TryCatch:
        // Both try forms share one node shape: the protected body and then the handler or finally
        // part, each without an extra scope.
        case StmtKind::TryFinally: {
            auto& node = static_cast<TryStmt&>(stmt);
            resolveStatement(*node.body);
            resolveStatement(*node.handler);
            break;
        }
        case StmtKind::With:
            resolveWith(static_cast<With&>(stmt));
            break;
        default:
            break;
    }
}

void Resolver::resolveFor(For& node) {
    // The extra scope confines variables declared in the initial part, such as a C-style counter,
    // to the condition, step and body.
    m_contexts.back().scopes.emplace_back();
    resolveStatements(node.init);
    resolve(node.condition);
    resolveStatements(node.step);
    resolveLoopBody(*node.body);
    m_contexts.back().scopes.pop_back();
}

void Resolver::resolveForRange(ForRange& node) {
    resolve(node.variable);
    // An undeclared counter resolves to Dynamic and is rejected here, as is a constant or function
    // name; only a slot variable can count.
    if (node.variable->kind != ExprKind::Name ||
        !isVariable(static_cast<Name&>(*node.variable).resolved.kind)) {
        fail("The loop counter must be a variable", node.variable->pos);
    }
    resolve(node.from);
    resolve(node.to);
    resolveLoopBody(*node.body);
}

void Resolver::resolveLoopBody(Stmt& body) {
    // Both counts are raised for the body and lowered afterwards, so nested loops stack and a
    // break after the loop fails again.
    ++m_contexts.back().loops;
    ++m_contexts.back().breakables;
    resolveStatement(body);
    --m_contexts.back().loops;
    --m_contexts.back().breakables;
}

void Resolver::resolveSwitch(Switch& node) {
    resolve(node.value);
    RoutineContext& context = m_contexts.back();
    context.scopes.emplace_back();
    // Only a falling-through switch is a break target; in a Pascal case, break still refers to the
    // surrounding loop.
    if (node.fallsThrough) {
        ++context.breakables;  // C: break leaves the switch
    }
    // All arms share the one scope opened above, so a name declared in one arm is visible in later
    // arms and declaring it again fails.
    for (SwitchArm& arm : node.arms) {
        for (ExprPtr& label : arm.labels) {
            resolve(label);
        }
        resolveStatements(arm.body);
    }
    if (node.fallsThrough) {
        --m_contexts.back().breakables;
    }
    m_contexts.back().scopes.pop_back();
}

void Resolver::resolveWith(With& node) {
    // The object is resolved outside the with, before its slot is pushed, so it cannot refer to
    // its own fields.
    resolve(node.object);
    VarSpec varSpec;
    // A hidden Variant slot in the current context holds the opened object; names resolved in the
    // body record the open slots so they can be looked up in those objects.
    varSpec.type.type = DeclaredType::Variant;
    node.slot = addSlot(varSpec);
    m_contexts.back().withSlots.push_back(node.slot);
    resolveStatement(*node.body);
    m_contexts.back().withSlots.pop_back();
}

void Resolver::resolveReturn(Return& node) {
    const Routine* routine = m_contexts.back().routine;
    // Returning a value fails in a procedure and in the main block, where there is no routine; a
    // return without a value is accepted anywhere.
    if (node.value && (routine == nullptr || routine->isProcedure)) {
        fail("A procedure cannot return a value", node.pos);
    }
    resolve(node.value);
}

void Resolver::resolveVarDecl(VarDecl& decl) {
    RoutineContext& context = m_contexts.back();
    for (VarSpec& varSpec : decl.vars) {
        // Bounds and the initial value are resolved before the name is declared, so in var x = x
        // the right side names an outer x.
        for (VarSpec::Dimension& dim : varSpec.dimensions) {
            resolve(dim.low);
            resolve(dim.count);
            resolve(dim.high);
        }
        resolve(varSpec.init);
        resolve(varSpec.elementInit);
        if (varSpec.isConstant) {
            declare(m_contexts.back().scopes.back(), varSpec.name,
                    Symbol{NameKind::Constant, -1, varSpec.init.get()}, varSpec.pos);
            continue;
        }
        varSpec.slot = addSlot(varSpec);
        // In the main block the variable is a global slot numbered after the top-level globals,
        // but it is still declared in the block's scope.
        varSpec.global = context.routine == nullptr;
        declare(m_contexts.back().scopes.back(), varSpec.name,
                Symbol{varSpec.global ? NameKind::Global : NameKind::Local, varSpec.slot},
                varSpec.pos);
    }
}

void Resolver::resolveAssign(Assign& assign) {
    // Name targets are looked up directly rather than through resolveName, which would treat a
    // function name as a zero-argument call.
    resolve(assign.value);
    if (assign.target->kind == ExprKind::Name) {
        auto& name = static_cast<Name&>(*assign.target);
        name.resolved = lookup(name.name);
        const Routine* routine = m_contexts.empty() ? nullptr : m_contexts.back().routine;
        // Pascal: assigning to the function's own name sets its result.
        if (name.resolved.kind == NameKind::Function && routine != nullptr &&
            routine->resultSlot >= 0 && sameName(routine->name, name.name)) {
            name.resolved = Resolution{};
            name.resolved.kind = NameKind::Local;
            name.resolved.index = routine->resultSlot;
        }
        if (name.resolved.kind == NameKind::Unresolved) {
            // An unknown target becomes Dynamic instead of failing.
            name.resolved.kind = NameKind::Dynamic;
        }
        if (!m_contexts.empty()) {
            // The with slots are stored innermost first, the reverse of the stack.
            name.resolved.withSlots.assign(m_contexts.back().withSlots.rbegin(),
                                           m_contexts.back().withSlots.rend());
        }
    } else {
        resolve(assign.target);
    }
    requireAssignable(*assign.target);
}

void Resolver::requireAssignable(const Expr& target) const {
    // Member and index targets are accepted without checking their base; for names only slot
    // variables and Dynamic names pass, so constants, functions and classes are rejected.
    if (target.kind == ExprKind::Member || target.kind == ExprKind::Index) {
        return;
    }
    if (target.kind == ExprKind::Name) {
        const auto& name = static_cast<const Name&>(target);
        if (isVariable(name.resolved.kind) || name.resolved.kind == NameKind::Dynamic) {
            return;
        }
        fail("Cannot assign to " + quote(name.name), target.pos);
    }
    fail("Cannot assign to this expression", target.pos);
}

// ---------------------------------------------------------------------------------------------
// Expressions

Resolution Resolver::lookup(const std::u16string& name) const {
    // Scopes are searched innermost first within each context, then outward through enclosing
    // routines. A Local found c contexts out becomes Outer with that depth, e.g. a routine nested
    // one level reading its parent's local gets depth 1; a Local of the main context becomes
    // Global.
    const std::u16string key = foldName(name);
    Resolution result;
    for (std::size_t c = m_contexts.size(); c-- > 0;) {
        const RoutineContext& context = m_contexts[c];
        for (std::size_t s = context.scopes.size(); s-- > 0;) {
            const auto found = context.scopes[s].find(key);
            if (found == context.scopes[s].end()) {
                continue;
            }
            const Symbol& symbol = found->second;
            result.kind = symbol.kind;
            result.index = symbol.index;
            result.constant = symbol.constant;
            if (symbol.kind == NameKind::Local) {
                const int depth = static_cast<int>(m_contexts.size() - 1 - c);
                if (context.routine == nullptr) {
                    result.kind = NameKind::Global;
                } else if (depth > 0) {
                    result.kind = NameKind::Outer;
                    result.depth = depth;
                }
            }
            return result;
        }
        // The main context has no routine, and the search stops there before falling back to the
        // global scope.
        if (context.routine == nullptr) {
            break;  // the main block sees no routine's locals
        }
    }
    return lookupGlobal(name, key);
}

Resolution Resolver::lookupGlobal(const std::u16string& name, const std::u16string& key) const {
    Resolution result;
    // Priority runs: script globals, constants and routines, then host functions, then built-in
    // functions and classes, then the two special names. With no match the kind stays Unresolved.
    if (const auto found = m_globalScope.find(key); found != m_globalScope.end()) {
        result.kind = found->second.kind;
        result.index = found->second.index;
        result.constant = found->second.constant;
    } else if (const auto host = m_hostIndex.find(key); host != m_hostIndex.end()) {
        // Registered host functions come before built-ins of the same name; checkCallee
        // turns to the built-in when only it takes the call's argument count.
        result.kind = NameKind::HostFunction;
        result.index = host->second;
    } else if (const BuiltinFunction* builtin = findBuiltinFunction(name)) {
        result.kind = NameKind::Builtin;
        result.builtin = builtin;
    } else if (const BuiltinClass* cls = findBuiltinClass(name)) {
        result.kind = NameKind::BuiltinClass;
        result.builtinClass = cls;
    } else if (key == u"exceptionmessage") {
        result.kind = NameKind::ExceptionText;
    } else if (key == u"handled exception") {
        result.kind = NameKind::HandledException;
    }
    return result;
}

void Resolver::resolveExpression(ExprPtr& expr) {
    resolve(expr);
}

void Resolver::resolve(ExprPtr& expr) {
    // A null expression is accepted, so optional parts such as a missing initial value can be
    // passed without checks.
    if (!expr) {
        return;
    }
    switch (expr->kind) {
        case ExprKind::Name:
            // The pointer is taken by reference because a bare routine name may be replaced here
            // by a Call node.
            if (bareCallWithDefaults(expr)) {
                resolveCall(expr);
            } else {
                resolveName(static_cast<Name&>(*expr));
            }
            break;
        case ExprKind::Call:
            resolveCall(expr);
            break;
        case ExprKind::Member:
            resolveMember(expr);
            break;
        default:
            resolveChildren(*expr);
            break;
    }
}

void Resolver::resolveChildren(Expr& expr) {
    switch (expr.kind) {
        case ExprKind::Unary:
            resolve(static_cast<Unary&>(expr).operand);
            break;
        case ExprKind::Binary:
            resolve(static_cast<Binary&>(expr).left);
            resolve(static_cast<Binary&>(expr).right);
            break;
        case ExprKind::Logical:
            resolve(static_cast<Logical&>(expr).left);
            resolve(static_cast<Logical&>(expr).right);
            break;
        case ExprKind::Conditional: {
            auto& node = static_cast<Conditional&>(expr);
            resolve(node.condition);
            resolve(node.whenTrue);
            resolve(node.whenFalse);
            break;
        }
        case ExprKind::In:
            resolve(static_cast<In&>(expr).value);
            resolve(static_cast<In&>(expr).set);
            break;
        case ExprKind::Range:
            resolve(static_cast<Range&>(expr).low);
            resolve(static_cast<Range&>(expr).high);
            break;
        case ExprKind::Index:
            resolve(static_cast<Index&>(expr).object);
            for (ExprPtr& index : static_cast<Index&>(expr).indices) {
                resolve(index);
            }
            break;
        case ExprKind::ArrayConstructor:
            for (ExprPtr& item : static_cast<ArrayConstructor&>(expr).items) {
                resolve(item);
            }
            break;
        case ExprKind::New:
            resolveNew(static_cast<New&>(expr));
            break;
        // Literals and other leaf kinds have nothing to resolve.
        default:
            break;
    }
}

void Resolver::resolveNew(New& node) {
    node.resolvedClass = findBuiltinClass(node.className);
    // Only built-in classes can be constructed; any other name fails.
    if (node.resolvedClass == nullptr) {
        fail("Unknown class " + quote(node.className), node.pos);
    }
    for (ExprPtr& arg : node.args) {
        resolve(arg);
    }
}

// A script routine named without brackets whose parameters all have defaults becomes a call,
// so that the defaults are passed.
bool Resolver::bareCallWithDefaults(ExprPtr& expr) {
    const auto& name = static_cast<const Name&>(*expr);
    const Resolution found = lookup(name.name);
    if (found.kind != NameKind::Function) {
        return false;
    }
    const Routine& routine = *m_program->allRoutines[static_cast<std::size_t>(found.index)];
    // A routine without parameters is left to resolveName, which checks it as a zero-argument
    // call.
    if (routine.params.empty() || !routine.params.front().defaultValue) {
        return false;
    }
    const Position at = expr->pos;
    // The Name node is moved into a new Call as its callee, with no arguments; resolveCall then
    // appends the default values.
    expr = std::make_unique<Call>(at, std::move(expr));
    return true;
}

void Resolver::resolveName(Name& name) {
    name.resolved = lookup(name.name);
    if (!m_contexts.empty()) {
        name.resolved.withSlots.assign(m_contexts.back().withSlots.rbegin(),
                                       m_contexts.back().withSlots.rend());
    }
    switch (name.resolved.kind) {
        case NameKind::Unresolved:
            name.resolved.kind = NameKind::Dynamic;
            break;
        case NameKind::BuiltinClass:
            // Outside a with, a bare class name fails; inside one the name might be a field of the
            // opened object, so it is allowed.
            if (name.resolved.withSlots.empty()) {
                fail(quote(name.name) + " is a class, not a value", name.pos);
            }
            break;
        case NameKind::Function:
        case NameKind::Builtin:
        case NameKind::HostFunction: {
            // A bare function name is a call without arguments (Now, Date, ClearFormField).
            Call call(name.pos, nullptr);
            checkCallee(call, name, 0);
            break;
        }
        default:
            break;
    }
}

bool Resolver::readByHost(ExprPtr& expr) {
    auto& call = static_cast<Call&>(*expr);
    // Host reading needs a reader, a plain name as callee, and the source text of every argument.
    if (m_callReader == nullptr || call.callee->kind != ExprKind::Name ||
        call.argumentTexts.size() != call.args.size()) {
        return false;
    }
    const auto& name = static_cast<const Name&>(*call.callee);
    const NameKind kind = lookup(name.name).kind;
    if (kind != NameKind::Unresolved && kind != NameKind::Builtin) {
        return false;  // the script's own routines and the host's functions come first
    }
    // The reader gets the call's name, its argument texts and its position; when it returns text,
    // the whole call is replaced by a ReportVariable holding it and its arguments are never
    // resolved.
    std::optional<std::u16string> standIn =
        (*m_callReader)(name.name, call.argumentTexts, placeOf(call.pos));
    if (!standIn) {
        return false;
    }
    expr = std::make_unique<ReportVariable>(call.pos, std::move(*standIn));
    return true;
}

void Resolver::resolveCall(ExprPtr& expr) {
    if (readByHost(expr)) {
        return;
    }
    auto& call = static_cast<Call&>(*expr);
    // Arguments are resolved first, so replaceConstructor moves already-resolved arguments into
    // the New node.
    for (ExprPtr& arg : call.args) {
        resolve(arg);
    }
    if (call.callee->kind == ExprKind::Member) {
        auto& member = static_cast<Member&>(*call.callee);
        if (replaceConstructor(expr, member, call.args)) {
            return;
        }
        // For other method calls only the object is resolved; the method's name and argument count
        // are not checked here.
        resolve(member.object);
        return;
    }
    auto& name = static_cast<Name&>(*call.callee);
    name.resolved = lookup(name.name);
    if (!m_contexts.empty()) {
        name.resolved.withSlots.assign(m_contexts.back().withSlots.rbegin(),
                                       m_contexts.back().withSlots.rend());
    }
    // The argument count is taken before checkCallee may append default values.
    checkCallee(call, name, static_cast<int>(call.args.size()));
}

void Resolver::checkCallee(Call& call, Name& name, int given) {
    Resolution& resolved = name.resolved;
    switch (resolved.kind) {
        case NameKind::Function: {
            const Routine& routine =
                *m_program->allRoutines[static_cast<std::size_t>(resolved.index)];
            const int count = static_cast<int>(routine.params.size());
            // Trailing parameters with defaults are optional: for (a, b = 1, c = 2) required is 1
            // and count 3, so f(x) passes and gets literals for b and c appended.
            int required = count;
            while (required > 0 &&
                   routine.params[static_cast<std::size_t>(required - 1)].defaultValue) {
                --required;
            }
            checkArgumentCount(name, given, required, count);
            for (std::size_t i = call.args.size(); i < routine.params.size(); ++i) {
                call.args.push_back(
                    std::make_unique<Literal>(call.pos, *routine.params[i].defaultValue));
            }
            std::uint32_t mask = 0;
            // Bit i marks a by-reference parameter; parameters past the 32nd are not marked or
            // checked.
            for (int i = 0; i < count && i < 32; ++i) {
                mask |= routine.params[static_cast<std::size_t>(i)].byReference ? 1u << i : 0u;
            }
            checkByReference(call, name.name, mask);
            break;
        }
        case NameKind::Builtin:
            checkArgumentCount(name, given, resolved.builtin->minArgs, resolved.builtin->maxArgs);
            checkByReference(call, name.name, resolved.builtin->byRefMask);
            break;
        case NameKind::HostFunction: {
            const int count =
                m_hostFunctions[static_cast<std::size_t>(resolved.index)].parameterCount;
            const BuiltinFunction* builtin = findBuiltinFunction(name.name);
            // E.g. a host form taking 3 arguments and a built-in taking 3 to 4: a call with 4 goes
            // to the built-in, a call with 3 stays with the host.
            if (given != count && builtin != nullptr && given >= builtin->minArgs &&
                (builtin->maxArgs < 0 || given <= builtin->maxArgs)) {
                // The host's form comes first; a built-in of the same name takes the calls
                // whose argument count only it accepts (StringReplace with its flags).
                resolved.kind = NameKind::Builtin;
                resolved.builtin = builtin;
                checkByReference(call, name.name, builtin->byRefMask);
                break;
            }
            checkArgumentCount(name, given, count, count);
            break;
        }
        case NameKind::Unresolved:
            // Inside a with, an unknown function may be a method of the opened object, so it
            // becomes Dynamic instead of failing.
            if (resolved.withSlots.empty()) {
                fail("Unknown function " + quote(name.name), name.pos);
            }
            resolved.kind = NameKind::Dynamic;
            break;
        default:
            // Variables, constants and classes cannot be called, except inside a with where the
            // name might be a method.
            if (resolved.withSlots.empty()) {
                fail(quote(name.name) + " is not a function", name.pos);
            }
            break;
    }
}

// A negative max means no upper limit. With min equal to max the message reads "2 expected, 3
// given", otherwise "at least 1 expected, 0 given" or "at most 4 expected, 5 given".
void Resolver::checkArgumentCount(const Name& name, int given, int min, int max) const {
    auto expected = [&](const char* bound, int count) {
        return std::string(bound) + std::to_string(count) + " expected, " + std::to_string(given) +
               " given";
    };
    if (given < min) {
        fail("Not enough arguments in call to " + quote(name.name) + ": " +
                 expected(min == max ? "" : "at least ", min),
             name.pos);
    }
    if (max >= 0 && given > max) {
        fail("Too many arguments in call to " + quote(name.name) + ": " +
                 expected(min == max ? "" : "at most ", max),
             name.pos);
    }
}

void Resolver::checkByReference(const Call& call, const std::u16string& name,
                                std::uint32_t mask) const {
    for (std::size_t i = 0; i < call.args.size() && i < 32; ++i) {
        if ((mask & (1u << i)) == 0) {
            continue;
        }
        const Expr& arg = *call.args[i];
        // An argument passed by reference must be a member, an index or a variable or Dynamic
        // name; literals, calls and constants fail.
        const bool assignable =
            arg.kind == ExprKind::Member || arg.kind == ExprKind::Index ||
            (arg.kind == ExprKind::Name &&
             (isVariable(static_cast<const Name&>(arg).resolved.kind) ||
              static_cast<const Name&>(arg).resolved.kind == NameKind::Dynamic));
        if (!assignable) {
            fail("Argument " + std::to_string(i + 1) + " of " + quote(name) + " must be a variable",
                 arg.pos);
        }
    }
}

// Pascal `TStringList.Create` is the constructor of a built-in class;
// `EConvertError.CreateFmt(pattern, [values])` is `EConvertError.Create(Format(pattern,
// [values]))`.
bool Resolver::replaceConstructor(ExprPtr& expr, Member& member, std::vector<ExprPtr>& args) {
    // Only Create, or CreateFmt on an exception class, applied to a name that resolves to a
    // built-in class is replaced; other member calls are left as they are.
    const bool withFormat = sameName(member.name, u"CreateFmt");
    if (member.object->kind != ExprKind::Name ||
        (!withFormat && !sameName(member.name, u"Create"))) {
        return false;
    }
    const auto& name = static_cast<const Name&>(*member.object);
    const Resolution resolved = lookup(name.name);
    if (resolved.kind != NameKind::BuiltinClass ||
        (withFormat && !resolved.builtinClass->isException)) {
        return false;
    }
    auto node = std::make_unique<New>(member.pos, name.name);
    // CreateFmt's arguments become one Format call, which is the constructor's single argument.
    if (withFormat) {
        auto format =
            std::make_unique<Call>(member.pos, std::make_unique<Name>(member.pos, u"Format"));
        format->args = std::move(args);
        format->depth = expr->depth;
        node->args.push_back(std::move(format));
    } else {
        node->args = std::move(args);
    }
    node->depth = expr->depth + 1;
    // The new node is resolved here, which looks up its class and resolves the Format call it may
    // hold.
    resolveNew(*node);
    expr = std::move(node);
    return true;
}

void Resolver::resolveMember(ExprPtr& expr) {
    auto& member = static_cast<Member&>(*expr);
    std::vector<ExprPtr> none;
    // A member without brackets, such as TStringList.Create, also becomes a New with no arguments;
    // otherwise only the object is resolved and the member's name is not looked up here.
    if (replaceConstructor(expr, member, none)) {
        return;
    }
    resolve(member.object);
}

}  // namespace tarn::script
