// The public script class: keeps the source and the host's registrations, compiles on demand
// and forwards runs, expressions and variable access to the interpreter.
#include "engine/script/Script.h"

#include <unordered_map>

#include "engine/script/DeclarationParser.h"
#include "engine/script/DefaultBuiltinContext.h"
#include "engine/script/Frontend.h"
#include "engine/script/Interpreter.h"
#include "engine/script/Resolver.h"
#include "platform/TextCodec.h"

namespace tarn::script {

// Holds the host's settings, which outlive compiles, and the compiled state that compile()
// rebuilds from them.
struct Script::Impl {
    ScriptLanguage language = ScriptLanguage::CppScript;
    std::u16string source;
    std::filesystem::path fileName;
    std::vector<FunctionInfo> functions;
    UserFunctionCallback userFunction;
    ReportVariableResolver reportVariables;
    CallReader callReader;
    std::unordered_map<std::u16string, ObjectRef> objects;  // by folded name
    // Never null: setBuiltinContext puts the default back when given none.
    std::shared_ptr<BuiltinContext> context = std::make_shared<DefaultBuiltinContext>();
    // Zero means no step limit; connect() turns it into UINT64_MAX.
    std::uint64_t stepLimit = 0;
    std::shared_ptr<const RunLimit> runLimit;

    // Set by changes that alter parsing or resolving (language, source, host functions, call
    // reader). Callbacks, objects and limits reach the runtime through connect() instead.
    bool dirty = true;
    std::unique_ptr<ast::Program> program;
    std::unique_ptr<Resolver> resolver;
    std::unique_ptr<Interpreter> interpreter;
    // Compiled expressions by their exact text; cleared on each compile because they refer to the
    // old program.
    std::unordered_map<std::u16string, ExprNodePtr> expressions;

    void compile();
    void ensureCompiled() {
        if (dirty) {
            compile();
        }
        connect();
    }
    // The hooks may change between runs: hand the current ones to the runtime each time.
    void connect() {
        Runtime& rt = interpreter->runtime();
        rt.hostFunctions = &functions;
        rt.userFunction = &userFunction;
        rt.reportVariables = &reportVariables;
        rt.builtinContext = context.get();
        rt.globalObjects = &objects;
        rt.stepLimit = stepLimit == 0 ? UINT64_MAX : stepLimit;
        rt.runLimit = runLimit.get();
    }
};

// The old state is dropped first, so a parse or resolve failure leaves no program and dirty stays
// true, and the next ensureCompiled tries again. The new parts are built in locals and moved in
// only after all three succeed.
void Script::Impl::compile() {
    program.reset();
    resolver.reset();
    interpreter.reset();
    expressions.clear();
    auto parsed = std::make_unique<ast::Program>(parseProgram(
        language, source, platform::pathToUtf8(fileName), fileName.parent_path(), loadSourceFile));
    auto newResolver = std::make_unique<Resolver>(functions, language);
    newResolver->resolveProgram(*parsed, callReader);
    auto newInterpreter = std::make_unique<Interpreter>();
    newInterpreter->load(*parsed);
    program = std::move(parsed);
    resolver = std::move(newResolver);
    interpreter = std::move(newInterpreter);
    dirty = false;
}

Script::Script() : m_impl(std::make_unique<Impl>()) {}
Script::~Script() = default;

void Script::setLanguage(ScriptLanguage language) {
    m_impl->language = language;
    m_impl->dirty = true;
}

ScriptLanguage Script::language() const {
    return m_impl->language;
}

void Script::setSource(std::u16string text, std::filesystem::path fileName) {
    m_impl->source = std::move(text);
    m_impl->fileName = std::move(fileName);
    m_impl->dirty = true;
}

// Marks the script dirty because the resolver checks calls and argument counts against these
// declarations.
void Script::addFunction(std::u16string_view declaration, std::u16string_view category,
                         std::u16string_view description) {
    FunctionInfo info = parseFunctionDeclaration(declaration);
    info.category = std::u16string(category);
    info.description = std::u16string(description);
    m_impl->functions.push_back(std::move(info));
    m_impl->dirty = true;
}

const std::vector<FunctionInfo>& Script::functions() const {
    return m_impl->functions;
}

void Script::setUserFunctionCallback(UserFunctionCallback callback) {
    m_impl->userFunction = std::move(callback);
}

// A name that folds to an existing key replaces that object.
void Script::addGlobalObject(std::u16string name, ObjectRef object) {
    m_impl->objects[foldName(name)] = std::move(object);
}

void Script::clearGlobalObjects() {
    m_impl->objects.clear();
}

void Script::setReportVariableResolver(ReportVariableResolver resolver) {
    m_impl->reportVariables = std::move(resolver);
}

// Needs a recompile: the reader is consulted while the program resolves, not while it runs.
void Script::setCallReader(CallReader reader) {
    m_impl->callReader = std::move(reader);
    m_impl->dirty = true;
}

void Script::setBuiltinContext(std::shared_ptr<BuiltinContext> context) {
    m_impl->context = context ? std::move(context) : std::make_shared<DefaultBuiltinContext>();
}

void Script::compile() {
    m_impl->compile();
}

void Script::run() {
    m_impl->ensureCompiled();
    m_impl->interpreter->run();
}

// checkExpression leaves the compiled node in the cache, so at() finds it.
Value Script::evaluate(std::u16string_view expression) {
    checkExpression(expression);
    return m_impl->interpreter->evaluate(*m_impl->expressions.at(std::u16string(expression)),
                                         ast::Position{1, 1, 0});
}

// Parsed, resolved against the program's globals and compiled once per text; the node is cached
// only after all steps succeed, so a failing expression is tried afresh next time.
void Script::checkExpression(std::u16string_view expression) {
    m_impl->ensureCompiled();
    const std::u16string key(expression);
    if (m_impl->expressions.count(key) == 0) {
        ast::ExprPtr parsed = parseExpression(m_impl->language, expression);
        m_impl->resolver->resolveExpression(parsed);
        ExprNodePtr node = m_impl->interpreter->compileExpression(*m_impl->program, *parsed);
        m_impl->expressions.emplace(key, std::move(node));
    }
}

// Does not compile: false before any successful compile, and otherwise answered from the last
// compiled program even when the source has changed since.
bool Script::hasProcedure(std::u16string_view name) const {
    return m_impl->resolver && m_impl->resolver->routineIndex(name) >= 0;
}

Value Script::callProcedure(std::u16string_view name, std::span<const Value> args) {
    m_impl->ensureCompiled();
    const int index = m_impl->resolver->routineIndex(name);
    if (index < 0) {
        throw ScriptError("Unknown procedure '" + platform::utf16ToUtf8(name) + "'");
    }
    return m_impl->interpreter->call(index, args);
}

Value Script::callProcedureWithVarArgs(std::u16string_view name, std::span<Value> args) {
    m_impl->ensureCompiled();
    const int index = m_impl->resolver->routineIndex(name);
    if (index < 0) {
        throw ScriptError("Unknown procedure '" + platform::utf16ToUtf8(name) + "'");
    }
    return m_impl->interpreter->callWithVarArgs(index, args);
}

// Does not compile; reads the last compiled program's global, or nullopt before a compile or for
// an unknown name.
std::optional<Value> Script::variable(std::u16string_view name) const {
    if (!m_impl->resolver) {
        return std::nullopt;
    }
    const int slot = m_impl->resolver->globalSlot(name);
    if (slot < 0) {
        return std::nullopt;
    }
    return m_impl->interpreter->global(slot);
}

void Script::setVariable(std::u16string_view name, const Value& value) {
    m_impl->ensureCompiled();
    const int slot = m_impl->resolver->globalSlot(name);
    if (slot < 0) {
        throw ScriptError("Unknown variable '" + platform::utf16ToUtf8(name) + "'");
    }
    m_impl->interpreter->setGlobal(slot, value);
}

// Shared ownership keeps the limit alive while another holder may cancel it; it reaches the
// runtime at the next connect().
void Script::setRunLimit(std::shared_ptr<const RunLimit> limit) {
    m_impl->runLimit = std::move(limit);
}

void Script::setStepLimit(std::uint64_t steps) {
    m_impl->stepLimit = steps;
}

}  // namespace tarn::script
