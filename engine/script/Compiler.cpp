// The compiler from the resolved tree to nodes. Only here are the declared types of the tree
// turned into the storages and kinds the nodes run on.
#include "engine/script/Compiler.h"

#include <algorithm>

#include "engine/builtins/Builtins.h"
#include "engine/script/CallNodes.h"
#include "engine/script/ObjectNodes.h"
#include "engine/script/StmtNodes.h"

namespace tarn::script {

using namespace ast;

namespace {

// The storage comes from both the declared type and whether the slot is an array, so an integer
// array does not get the storage of a plain integer. The declared type and the by-reference flag
// are carried over unchanged.
SlotLayout layoutOf(const SlotInfo& slot) {
    return SlotLayout{storageOf(slot.type.type, slot.isArray), slot.type.type, slot.byReference};
}

// Gives the starting contents of a frame cell. An array slot starts as a default Value, and its
// shape is built later when its declaration runs through makeInitVariable. Any other slot starts
// at the zero of its declared type.
Value zeroFor(const SlotLayout& layout, bool isArray) {
    return isArray ? Value() : Value::zeroOf(layout.type);
}

// Maps a compound assignment to its binary operator. Every op other than Add, Subtract and
// Multiply maps to Divide, Set included, so assign calls this only after checking that the op is
// not Set.
BinaryOp binaryFor(AssignOp op) {
    switch (op) {
        case AssignOp::Add:
            return BinaryOp::Add;
        case AssignOp::Subtract:
            return BinaryOp::Subtract;
        case AssignOp::Multiply:
            return BinaryOp::Multiply;
        default:
            return BinaryOp::Divide;
    }
}

// Compares kind, index and depth only. The `with` slots are not compared, so appendIfText also
// checks separately that they are empty.
bool sameVariable(const Resolution& a, const Resolution& b) {
    return a.kind == b.kind && a.index == b.index && a.depth == b.depth;
}

}  // namespace

// With `layout` false, the runtime's current global and routine layouts are kept as they are. With
// it true, both are rebuilt from this program.
Compiler::Compiler(Runtime& rt, const Program& program, bool layout)
    : m_rt(rt), m_program(program) {
    if (!layout) {
        return;
    }
    // Cleared first, so that building a second compiler over the same runtime replaces the layout
    // instead of appending to it.
    m_rt.globalLayout.clear();
    for (const SlotInfo& slot : program.globals) {
        m_rt.globalLayout.push_back(layoutOf(slot));
    }
    // Every global cell is reset to a default Cell. The vector always has at least one cell, even
    // for a program without globals.
    m_rt.globals.assign(std::max<std::size_t>(program.globals.size(), 1), Cell{});
    m_rt.routines.clear();
    // Routines are laid out in allRoutines order. compileRoutine and routineCall index
    // m_rt.routines by routine.index, and callByName indexes allRoutines by the resolved index, so
    // each routine's index must be its position in allRoutines.
    for (const Routine* routine : program.allRoutines) {
        auto compiled = std::make_unique<CompiledRoutine>();
        // Every routine is laid out before any body is compiled. That lets routineCall read the
        // parameter slots of a callee that is compiled later, as in recursion or calls ahead of a
        // declaration.
        layoutRoutine(*routine, *compiled);
        m_rt.routines.push_back(std::move(compiled));
    }
}

// Always throws, so a caller's switch that ends in fail() never falls off its end without a value.
void Compiler::fail(const std::string& message, Position at) const {
    throw ScriptError(message, m_rt.position(at));
}

// The frame holds the routine's slots first, then one shadow cell per by-reference slot, in the
// order of those slots. For example, slots [a integer, var b text, c real] give cells 0 to 2 plus
// a shadow for b at 3, so zeros has 4 entries.
void Compiler::layoutRoutine(const Routine& routine, CompiledRoutine& compiled) {
    compiled.name = routine.name;
    compiled.paramCount = static_cast<int>(routine.params.size());
    compiled.resultSlot = routine.resultSlot;
    compiled.level = routine.level;
    std::vector<SlotLayout> shadows;
    for (const SlotInfo& slot : routine.slots) {
        compiled.slots.push_back(layoutOf(slot));
        compiled.zeros.push_back(zeroFor(compiled.slots.back(), slot.isArray));
        // The shadow has the same storage as its reference slot but is not itself a reference. A
        // caller fills it when an argument cannot be pointed at directly.
        if (slot.byReference) {
            shadows.push_back(SlotLayout{compiled.slots.back().storage, slot.type.type, false});
        }
    }
    for (const SlotLayout& shadow : shadows) {
        compiled.zeros.push_back(zeroFor(shadow, false));
    }
    // Collects every frame index whose cell is a non-reference cell of Value storage, shadows
    // included. Indices past the slots are looked up among the shadows by their offset.
    for (std::size_t i = 0; i < compiled.zeros.size(); ++i) {
        const bool byReference = i < compiled.slots.size() && compiled.slots[i].byReference;
        const Storage storage = i < compiled.slots.size()
                                    ? compiled.slots[i].storage
                                    : shadows[i - compiled.slots.size()].storage;
        if (!byReference && storage == Storage::Value) {
            compiled.valueSlots.push_back(static_cast<int>(i));
        }
    }
    // A frame always has at least one cell, even for a routine with no slots.
    compiled.frameSize = std::max<std::size_t>(compiled.zeros.size(), 1);
}

CompiledProgram Compiler::compileProgram() {
    // One context with no routine stands for the top level. Assigning it also discards anything a
    // thrown ScriptError left on the stack during an earlier compile.
    m_contexts.assign(1, Context{});
    for (const Routine* routine : m_program.allRoutines) {
        // Only level-0 routines are started here. Nested ones are compiled inside compileRoutine,
        // so the context stack mirrors the nesting.
        if (routine->level == 0) {
            compileRoutine(*routine);
        }
    }
    CompiledProgram compiled;
    // The global declarations are compiled into one block at a fixed position, separate from the
    // main statement.
    compiled.globalsInit = block(Position{1, 1, 0}, m_program.declarations);
    compiled.main = stmt(*m_program.main);
    return compiled;
}

void Compiler::compileRoutine(const Routine& routine) {
    CompiledRoutine& compiled = *m_rt.routines[static_cast<std::size_t>(routine.index)];
    // This context is pushed before the nested routines are compiled. Each nested routine then
    // sits one context above its parent, which is the order slotInfo relies on when it counts
    // Outer depth back from the top.
    m_contexts.push_back(Context{&routine, &compiled});
    for (const auto& nested : routine.nested) {
        compileRoutine(*nested);
    }
    if (routine.declarations.empty()) {
        // A body without declarations is used as compiled. Otherwise the declarations'
        // initialisations run first, in one block placed at the body's position.
        compiled.body = stmt(*routine.body);  // already a block: no second one around it
    } else {
        std::vector<StmtNodePtr> body;
        for (const StmtPtr& decl : routine.declarations) {
            body.push_back(stmt(*decl));
        }
        body.push_back(stmt(*routine.body));
        compiled.body = makeBlock(routine.body->pos, std::move(body));
    }
    // The body's statement list is read once here and kept on the compiled routine.
    compiled.bodyStatements = compiled.body->statements();
    // The pop must pair with the push above. A failure throws past it, and the next compileProgram
    // or compileExpression resets the stack.
    m_contexts.pop_back();
}

ExprNodePtr Compiler::compileExpression(const Expr& node) {
    // Compiled as at the top level: returns are compiled without a value, and routine calls count
    // the caller's level as -1.
    m_contexts.assign(1, Context{});
    return expr(node);
}

// ---------------------------------------------------------------------------------------------
// Variables

const SlotInfo& Compiler::slotInfo(const Resolution& resolved) const {
    // Globals come from the program. A Local reads the routine on top of the context stack, and an
    // Outer with depth d reads the context d places below it. For example, with four contexts,
    // depth 2 reads the context at index 1.
    if (resolved.kind == NameKind::Global) {
        return m_program.globals[static_cast<std::size_t>(resolved.index)];
    }
    const std::size_t depth =
        resolved.kind == NameKind::Outer ? static_cast<std::size_t>(resolved.depth) : 0;
    const Routine* routine = m_contexts[m_contexts.size() - 1 - depth].routine;
    return routine->slots[static_cast<std::size_t>(resolved.index)];
}

// Succeeds only for Local, Outer and Global names, and leaves `ref` untouched otherwise. An array
// is always seen as Variant, whatever its element type, while its storage still comes from
// storageOf with the array flag.
bool Compiler::variableRef(const Resolution& resolved, VariableRef& ref) const {
    if (resolved.kind != NameKind::Local && resolved.kind != NameKind::Outer &&
        resolved.kind != NameKind::Global) {
        return false;
    }
    const SlotInfo& info = slotInfo(resolved);
    ref.where = resolved.kind;
    ref.slot = resolved.index;
    ref.depth = resolved.depth;
    ref.byReference = info.byReference;
    ref.storage = storageOf(info.type.type, info.isArray);
    ref.type = info.isArray ? DeclaredType::Variant : info.type.type;
    return true;
}

TargetNodePtr Compiler::target(const Expr& node) {
    switch (node.kind) {
        case ExprKind::Name: {
            const auto& n = static_cast<const Name&>(node);
            VariableRef ref;
            // A name that resolves to a variable gets a direct target. Inside `with`, or for a
            // name that is not a variable, a dynamic target is made from the name and the `with`
            // slots, carrying the variable target, which may be null.
            TargetNodePtr variable =
                variableRef(n.resolved, ref) ? makeVariableTarget(ref) : nullptr;
            if (n.resolved.withSlots.empty() && variable) {
                return variable;
            }
            return makeDynamicTarget(n.name, n.resolved.withSlots, std::move(variable));
        }
        case ExprKind::Member: {
            const auto& m = static_cast<const Member&>(node);
            return makePropertyTarget(expr(*m.object), m.name);
        }
        case ExprKind::Index:
            return indexTarget(static_cast<const Index&>(node));
        default:
            fail("Cannot assign to this expression", node.pos);
    }
}

// obj.Property[i] := v, a[i] := v (converted to a typed array's element type) or s[i] := c.
TargetNodePtr Compiler::indexTarget(const Index& node) {
    // An indexed property such as obj.Items[i] is stored through the property name, with the
    // `true` flag set and Variant as the element type.
    if (node.object->kind == ExprKind::Member) {
        const auto& m = static_cast<const Member&>(*node.object);
        return makeIndexTarget(expr(*m.object), m.name, exprs(node.indices), true,
                               DeclaredType::Variant, node.lows, nullptr);
    }
    // Only a declared array gives its element type for converting the stored value. A variable
    // that is not an array is indexed text, and it gets its own target so the changed text can be
    // stored back, but only outside `with`.
    DeclaredType element = DeclaredType::Variant;
    TargetNodePtr textVariable;
    VariableRef ref;
    if (node.object->kind == ExprKind::Name) {
        const auto& n = static_cast<const Name&>(*node.object);
        if (variableRef(n.resolved, ref)) {
            if (slotInfo(n.resolved).isArray) {
                element = slotInfo(n.resolved).type.type;
            } else if (n.resolved.withSlots.empty()) {
                textVariable = makeVariableTarget(ref);
            }
        }
    }
    // The indices are compiled a second time for the `with` wrapper, so each path owns its own
    // index nodes. The plain store goes inside that wrapper.
    TargetNodePtr store = makeIndexTarget(expr(*node.object), u"", exprs(node.indices), false,
                                          element, node.lows, std::move(textVariable));
    if (const Name* name = withName(*node.object)) {
        return makeWithIndexTarget(name->name, name->resolved.withSlots, exprs(node.indices),
                                   std::move(store));
    }
    return store;
}

// ---------------------------------------------------------------------------------------------
// Statements

StmtNodePtr Compiler::blockOf(const Stmt& node) {
    // Wraps a single statement in a block unless it already is one.
    if (node.kind == StmtKind::Block) {
        return stmt(node);
    }
    std::vector<StmtNodePtr> one;
    one.push_back(stmt(node));
    return makeBlock(node.pos, std::move(one));
}

StmtNodePtr Compiler::block(Position at, const std::vector<StmtPtr>& statements) {
    std::vector<StmtNodePtr> nodes;
    nodes.reserve(statements.size());
    for (const StmtPtr& s : statements) {
        nodes.push_back(stmt(*s));
    }
    return makeBlock(at, std::move(nodes));
}

StmtNodePtr Compiler::stmt(const Stmt& node) {
    // Simple statements are built here. Every other kind goes on to compound(), which fails on
    // kinds it does not know.
    switch (node.kind) {
        case StmtKind::Empty:
            return makeEmpty(node.pos);
        case StmtKind::Expression:
            return makeExpressionStatement(node.pos,
                                           expr(*static_cast<const ExpressionStmt&>(node).expr));
        case StmtKind::Assign:
            return assign(static_cast<const Assign&>(node));
        case StmtKind::VarDecl:
            return varDecl(static_cast<const VarDecl&>(node));
        case StmtKind::Block:
            return block(node.pos, static_cast<const Block&>(node).statements);
        case StmtKind::Break:
            return makeJump(node.pos, Flow::Break);
        case StmtKind::Continue:
            return makeJump(node.pos, Flow::Continue);
        case StmtKind::Exit:
            return makeJump(node.pos, Flow::Exit);
        case StmtKind::Return:
            return returnStatement(static_cast<const Return&>(node));
        case StmtKind::Delete:
            return makeDelete(node.pos, expr(*static_cast<const Delete&>(node).object));
        case StmtKind::Raise: {
            const ExprPtr& value = static_cast<const Raise&>(node).value;
            // A raise without a value passes a null expression to makeRaise.
            return makeRaise(node.pos, value ? expr(*value) : nullptr);
        }
        default:
            return compound(node);
    }
}

StmtNodePtr Compiler::compound(const Stmt& node) {
    switch (node.kind) {
        case StmtKind::If: {
            const auto& n = static_cast<const If&>(node);
            return makeIf(node.pos, expr(*n.condition), blockOf(*n.then),
                          n.otherwise ? blockOf(*n.otherwise) : nullptr);
        }
        case StmtKind::Switch:
            return switchStatement(static_cast<const Switch&>(node));
        case StmtKind::While: {
            const auto& n = static_cast<const While&>(node);
            return makeWhile(node.pos, expr(*n.condition), stmt(*n.body));
        }
        case StmtKind::DoWhile: {
            const auto& n = static_cast<const DoWhile&>(node);
            return makeDoWhile(node.pos, stmt(*n.body), expr(*n.condition), n.untilTrue);
        }
        case StmtKind::For: {
            const auto& n = static_cast<const For&>(node);
            // The counted loop is tried first, and any other form falls through to the general
            // loop. countedFor may already have compiled the limit before returning null, and the
            // condition is then compiled again here.
            if (StmtNodePtr counted = countedFor(n)) {
                return counted;
            }
            std::vector<StmtNodePtr> init;
            for (const StmtPtr& s : n.init) {
                init.push_back(stmt(*s));
            }
            std::vector<StmtNodePtr> step;
            for (const StmtPtr& s : n.step) {
                step.push_back(stmt(*s));
            }
            return makeFor(node.pos, std::move(init), n.condition ? expr(*n.condition) : nullptr,
                           std::move(step), stmt(*n.body));
        }
        case StmtKind::ForRange:
            return forRange(static_cast<const ForRange&>(node));
        case StmtKind::TryCatch:
        case StmtKind::TryFinally: {
            const auto& n = static_cast<const TryStmt&>(node);
            // Both try forms share the TryStmt shape: `handler` is the except part for TryCatch
            // and the finally part for TryFinally.
            return node.kind == StmtKind::TryCatch
                       ? makeTryCatch(node.pos, blockOf(*n.body), blockOf(*n.handler))
                       : makeTryFinally(node.pos, blockOf(*n.body), blockOf(*n.handler));
        }
        case StmtKind::With: {
            const auto& n = static_cast<const With&>(node);
            // The slot resolved for the `with` object is passed on so that names inside the body
            // can look it up.
            return makeWith(node.pos, n.slot, expr(*n.object), blockOf(*n.body));
        }
        default:
            fail("Statement not supported", node.pos);
    }
}

StmtNodePtr Compiler::assign(const Assign& node) {
    VariableRef ref;
    const Name* name =
        node.target->kind == ExprKind::Name ? static_cast<const Name*>(node.target.get()) : nullptr;
    // The fast paths below apply only to a plain variable, outside `with`, whose name resolves to
    // a slot.
    const bool isVariable =
        name != nullptr && name->resolved.withSlots.empty() && variableRef(name->resolved, ref);
    if (isVariable) {
        // The order matters. Text append is tried first, then a literal step (i += 1), then a
        // general integer step (i += n, i = i - n). Each returns null when its pattern does not
        // match.
        if (StmtNodePtr append = appendIfText(node, ref)) {
            return append;
        }
        if (StmtNodePtr increment = incrementIfInteger(node, ref)) {
            return increment;
        }
        if (StmtNodePtr accumulate = accumulateIfInteger(node, ref, *name)) {
            return accumulate;
        }
    }
    ExprNodePtr value = expr(*node.value);
    if (node.op != AssignOp::Set) {
        // A compound assignment reads the target again as an expression. For example, x *= 2
        // becomes x := x * 2.
        value = makeBinaryNode(binaryFor(node.op), expr(*node.target), std::move(value));
    }
    if (isVariable) {
        // The copy depth is the larger of the variable's declared array dimensions and the tree's
        // copyDepth. Assigning into a 2-dimensional array variable therefore copies two levels,
        // even when copyDepth is 0.
        if (const int levels = std::max(slotInfo(name->resolved).arrayDimensions, node.copyDepth);
            levels > 0) {
            value = makeArrayCopy(std::move(value), levels);
        }
        return makeAssignVariable(node.pos, ref, std::move(value));
    }
    if (node.copyDepth > 0) {
        value = makeArrayCopy(std::move(value), node.copyDepth);
    }
    // Any other target (a property, an index, or a name inside `with`) is stored through target().
    return makeStore(node.pos, target(*node.target), std::move(value));
}

// for (init; i < limit; i++) over an integer variable of this routine or the globals, or null.
StmtNodePtr Compiler::countedFor(const For& node) {
    // The pattern needs a binary condition and exactly one step statement, which must be an
    // assignment.
    if (!node.condition || node.condition->kind != ExprKind::Binary || node.step.size() != 1 ||
        node.step.front()->kind != StmtKind::Assign) {
        return nullptr;
    }
    const auto& condition = static_cast<const Binary&>(*node.condition);
    const auto& step = static_cast<const Assign&>(*node.step.front());
    const BinaryOp op = condition.op;
    // The counter must be on the left of the comparison. Forms such as `limit > i` are left to the
    // general loop.
    if ((op != BinaryOp::Less && op != BinaryOp::LessEqual && op != BinaryOp::Greater &&
         op != BinaryOp::GreaterEqual && op != BinaryOp::NotEqual) ||
        condition.left->kind != ExprKind::Name || step.target->kind != ExprKind::Name) {
        return nullptr;
    }
    const auto& counter = static_cast<const Name&>(*condition.left);
    const auto& stepped = static_cast<const Name&>(*step.target);
    VariableRef ref;
    // The counter must be a non-reference Local or Global; Outer is excluded. The step must change
    // the same slot by an Int32 literal. incrementIfInteger is used here only as a test, and the
    // node it builds is dropped.
    if (!counter.resolved.withSlots.empty() || !variableRef(counter.resolved, ref) ||
        ref.byReference || (ref.where != NameKind::Local && ref.where != NameKind::Global) ||
        stepped.resolved.kind != counter.resolved.kind ||
        stepped.resolved.index != counter.resolved.index || !incrementIfInteger(step, ref)) {
        return nullptr;
    }
    ExprNodePtr limit = expr(*condition.right);
    // The limit must compile to an integer kind, or the general loop is used.
    if (!isIntegerKind(limit->kind())) {
        return nullptr;
    }
    // The cast holds because incrementIfInteger has already checked that the step value is an
    // Int32 literal.
    const auto& delta = static_cast<const Literal&>(*step.value).value;
    CountedLoop loop;
    loop.slot = ref.slot;
    loop.global = ref.where == NameKind::Global;
    loop.narrow = ref.storage == Storage::Int32;
    loop.op = op;
    loop.limit = std::move(limit);
    // The negation is done in 64 bits, so a step of -2147483648 does not overflow. For example, `i
    // -= 3` gives a delta of -3.
    loop.delta =
        step.op == AssignOp::Add ? delta.int32Unchecked() : -std::int64_t{delta.int32Unchecked()};
    std::vector<StmtNodePtr> init;
    for (const StmtPtr& s : node.init) {
        init.push_back(stmt(*s));
    }
    return makeCountedFor(node.pos, std::move(init), std::move(loop), stmt(*node.body));
}

// x = x + e, x = x - e, x += e, x -= e on an integer variable with an integer e.
StmtNodePtr Compiler::accumulateIfInteger(const Assign& node, const VariableRef& ref,
                                          const Name& name) {
    // Only Int32 or Int64 variables qualify. The caller has already excluded `with` names.
    if (ref.storage != Storage::Int32 && ref.storage != Storage::Int64) {
        return nullptr;
    }
    const Expr* operand = node.value.get();
    bool subtract = node.op == AssignOp::Subtract;
    // In the Set form, the left operand must be the target itself (same kind and index, outside
    // `with`). So x = x + e matches, but x = e + x does not.
    if (node.op == AssignOp::Set) {
        if (node.value->kind != ExprKind::Binary) {
            return nullptr;
        }
        const auto& sum = static_cast<const Binary&>(*node.value);
        if ((sum.op != BinaryOp::Add && sum.op != BinaryOp::Subtract) ||
            sum.left->kind != ExprKind::Name ||
            static_cast<const Name&>(*sum.left).resolved.kind != name.resolved.kind ||
            static_cast<const Name&>(*sum.left).resolved.index != name.resolved.index ||
            !static_cast<const Name&>(*sum.left).resolved.withSlots.empty()) {
            return nullptr;
        }
        // The right operand is accumulated, and x = x - e sets the subtract flag.
        operand = sum.right.get();
        subtract = sum.op == BinaryOp::Subtract;
    } else if (node.op != AssignOp::Add && node.op != AssignOp::Subtract) {
        return nullptr;
    }
    ExprNodePtr value = expr(*operand);
    // A value that is not integer returns null. assign then compiles the value again on its
    // general path.
    if (!isIntegerKind(value->kind())) {
        return nullptr;
    }
    return makeAccumulateVariable(node.pos, ref, std::move(value), subtract);
}

// i++, i--, i += 2 on an integer variable.
StmtNodePtr Compiler::incrementIfInteger(const Assign& node, const VariableRef& ref) {
    // Only Add or Subtract with a literal of Int32 type on an Int32 or Int64 variable. Other
    // literal types, such as reals, return null.
    if ((ref.storage != Storage::Int32 && ref.storage != Storage::Int64) ||
        (node.op != AssignOp::Add && node.op != AssignOp::Subtract) ||
        node.value->kind != ExprKind::Literal) {
        return nullptr;
    }
    const Value& value = static_cast<const Literal&>(*node.value).value;
    if (value.type() != ValueType::Int32) {
        return nullptr;
    }
    // The delta is widened before negation, so `i -= 5` gives -5 with no 32-bit overflow.
    const std::int64_t delta = value.int32Unchecked();
    return makeIncrementVariable(node.pos, ref, node.op == AssignOp::Add ? delta : -delta);
}

// s = s + a + b and s += a on a text or variant variable: append in place.
StmtNodePtr Compiler::appendIfText(const Assign& node, const VariableRef& ref) {
    // Applies only to Value storage declared as Text or Variant.
    if (ref.storage != Storage::Value ||
        (ref.type != DeclaredType::Text && ref.type != DeclaredType::Variant)) {
        return nullptr;
    }
    const Name& name = static_cast<const Name&>(*node.target);
    std::vector<const Expr*> parts;
    if (node.op == AssignOp::Add) {
        parts.push_back(node.value.get());
    } else if (node.op == AssignOp::Set) {
        // The left spine of additions is walked, and each right operand is put in front so the
        // parts keep source order. For example, s = s + a + b parses as ((s + a) + b): b is taken
        // first, then a is inserted before it, and the walk ends at s with parts [a, b].
        const Expr* left = node.value.get();
        while (left->kind == ExprKind::Binary &&
               static_cast<const Binary*>(left)->op == BinaryOp::Add) {
            parts.insert(parts.begin(), static_cast<const Binary*>(left)->right.get());
            left = static_cast<const Binary*>(left)->left.get();
        }
        // At least one part is needed, and the spine must end at the target itself outside `with`.
        // So s = a + b does not match.
        if (parts.empty() || left->kind != ExprKind::Name ||
            !sameVariable(static_cast<const Name*>(left)->resolved, name.resolved) ||
            !static_cast<const Name*>(left)->resolved.withSlots.empty()) {
            return nullptr;
        }
    } else {
        return nullptr;
    }
    std::vector<ExprNodePtr> nodes;
    for (const Expr* part : parts) {
        nodes.push_back(expr(*part));
        // A routine could change the variable between the reads: keep the plain order then.
        if (nodes.back()->callsScript()) {
            return nullptr;
        }
    }
    return makeAppendVariable(node.pos, ref, std::move(nodes));
}

StmtNodePtr Compiler::varDecl(const VarDecl& node) {
    std::vector<StmtNodePtr> inits;
    // Constants produce no statement.
    for (const VarSpec& varSpec : node.vars) {
        if (!varSpec.isConstant) {
            inits.push_back(initVariable(varSpec));
        }
    }
    // A single initialisation is returned bare. None or several become a block, which is empty
    // when every variable was a constant.
    if (inits.size() == 1) {
        return std::move(inits.front());
    }
    return makeBlock(node.pos, std::move(inits));
}

StmtNodePtr Compiler::initVariable(const VarSpec& varSpec) {
    Resolution resolved;
    // The declaration's own slot is addressed directly. The default depth is fine for Local and
    // Global, and variableRef always succeeds for these kinds.
    resolved.kind = varSpec.global ? NameKind::Global : NameKind::Local;
    resolved.index = varSpec.slot;
    VariableRef ref;
    variableRef(resolved, ref);
    // A scalar with an initial value is a plain assignment.
    if (varSpec.init && varSpec.dimensions.empty()) {
        return makeAssignVariable(varSpec.pos, ref, expr(*varSpec.init));
    }
    if (varSpec.init) {
        fail("An array cannot have an initial value", varSpec.init->pos);
    }
    ArrayShape shape;
    shape.elementType = varSpec.type.type;
    if (varSpec.elementInit) {
        shape.element = expr(*varSpec.elementInit);
    }
    // Each dimension is either a count or a low..high pair.
    for (const VarSpec::Dimension& dim : varSpec.dimensions) {
        if (dim.count) {
            shape.counts.push_back(expr(*dim.count));
            continue;
        }
        // Pascal array[low..high]: high - low + 1 elements, indexed from low.
        ExprNodePtr span = makeBinaryNode(BinaryOp::Subtract, expr(*dim.high), expr(*dim.low));
        // For example, array[2..5] compiles to (5 - 2) + 1 = 4 elements. The lower bounds
        // themselves travel separately, as `lows` on Index nodes.
        shape.counts.push_back(
            makeBinaryNode(BinaryOp::Add, std::move(span), makeLiteral(Value(std::int32_t{1}))));
    }
    // A scalar without an initial value is set to the zero of its type. An array starts as a
    // default Value and gets its shape from `shape`.
    return makeInitVariable(varSpec.pos, ref,
                            shape.counts.empty() ? Value::zeroOf(ref.type) : Value(),
                            std::move(shape));
}

StmtNodePtr Compiler::switchStatement(const Switch& node) {
    std::vector<CompiledArm> arms;
    for (const SwitchArm& arm : node.arms) {
        CompiledArm compiled;
        compiled.isDefault = arm.isDefault;
        // A range label becomes a SetItem with both bounds. A single value gets a null high bound.
        for (const ExprPtr& label : arm.labels) {
            if (label->kind == ExprKind::Range) {
                const auto& range = static_cast<const Range&>(*label);
                compiled.labels.push_back(SetItem{expr(*range.low), expr(*range.high)});
            } else {
                compiled.labels.push_back(SetItem{expr(*label), nullptr});
            }
        }
        // Each arm's body is always compiled as a block at the arm's position.
        compiled.body = block(arm.pos, arm.body);
        arms.push_back(std::move(compiled));
    }
    return makeSwitch(node.pos, expr(*node.value), std::move(arms), node.fallsThrough);
}

StmtNodePtr Compiler::forRange(const ForRange& node) {
    // The loop variable is taken to be a Name, and variableRef's result is not checked here.
    const auto& counter = static_cast<const Name&>(*node.variable);
    VariableRef ref;
    variableRef(counter.resolved, ref);
    // The counter is both loaded through makeLoad and passed as `ref` for storing, and `downTo`
    // picks the direction.
    return makeForRange(node.pos, makeLoad(ref), ref, expr(*node.from), expr(*node.to), node.downTo,
                        stmt(*node.body));
}

StmtNodePtr Compiler::returnStatement(const Return& node) {
    const Routine* routine = m_contexts.back().routine;
    // A bare return, or a return at the top level, has no result slot (-1) and no value.
    if (!node.value || routine == nullptr) {
        return makeReturn(node.pos, -1, nullptr);
    }
    const SlotLayout& layout =
        m_contexts.back().compiled->slots[static_cast<std::size_t>(routine->resultSlot)];
    ExprNodePtr value = expr(*node.value);
    // An integer result slot with an integer-kind value takes the integer return, with a flag for
    // Int32 storage. Anything else is converted by a writer into the result slot's storage and
    // type.
    if ((layout.storage == Storage::Int32 || layout.storage == Storage::Int64) &&
        isIntegerKind(value->kind())) {
        return makeIntegerReturn(node.pos, routine->resultSlot, std::move(value),
                                 layout.storage == Storage::Int32);
    }
    return makeReturn(node.pos, routine->resultSlot,
                      makeWriter(layout.storage, layout.type, std::move(value)));
}

// ---------------------------------------------------------------------------------------------
// Expressions

std::vector<ExprNodePtr> Compiler::exprs(const std::vector<ExprPtr>& nodes) {
    std::vector<ExprNodePtr> compiled;
    compiled.reserve(nodes.size());
    for (const ExprPtr& node : nodes) {
        compiled.push_back(expr(*node));
    }
    return compiled;
}

ExprNodePtr Compiler::expr(const Expr& node) {
    // Simple expressions are built here. Sets, calls, members, indexing and `new` go on to
    // structured().
    switch (node.kind) {
        case ExprKind::Literal:
            return makeLiteral(static_cast<const Literal&>(node).value);
        case ExprKind::Name:
            return name(static_cast<const Name&>(node));
        case ExprKind::ReportVariable:
            return makeReportVariable(static_cast<const ReportVariable&>(node).name);
        case ExprKind::DataField: {
            const auto& n = static_cast<const DataField&>(node);
            return makeDataField(n.dataSet, n.field);
        }
        case ExprKind::Unary: {
            const auto& n = static_cast<const Unary&>(node);
            return makeUnaryNode(n.op, expr(*n.operand));
        }
        case ExprKind::Binary: {
            const auto& n = static_cast<const Binary&>(node);
            ExprNodePtr left = expr(*n.left);
            return makeBinaryNode(n.op, std::move(left), expr(*n.right));
        }
        case ExprKind::Logical: {
            const auto& n = static_cast<const Logical&>(node);
            ExprNodePtr left = expr(*n.left);
            // Logical operators marked as bitwise on integers use the Pascal logical node, and
            // others use the plain logical node.
            if (n.bitwiseOnIntegers) {
                return makePascalLogicalNode(n.isAnd, std::move(left), expr(*n.right));
            }
            return makeLogicalNode(n.isAnd, std::move(left), expr(*n.right));
        }
        case ExprKind::Conditional: {
            const auto& n = static_cast<const Conditional&>(node);
            ExprNodePtr condition = expr(*n.condition);
            ExprNodePtr whenTrue = expr(*n.whenTrue);
            return makeConditionalNode(std::move(condition), std::move(whenTrue),
                                       expr(*n.whenFalse));
        }
        default:
            break;
    }
    return structured(node);
}

ExprNodePtr Compiler::structured(const Expr& node) {
    switch (node.kind) {
        // `x in [a, b..c]` with a literal set is tested against the list of items directly. Any
        // other right side is compiled as a value and searched as an array.
        case ExprKind::In: {
            const auto& n = static_cast<const In&>(node);
            ExprNodePtr value = expr(*n.value);
            if (n.set->kind == ExprKind::ArrayConstructor) {
                return makeInListNode(std::move(value),
                                      setItems(static_cast<const ArrayConstructor&>(*n.set).items));
            }
            return makeInArrayNode(std::move(value), expr(*n.set));
        }
        case ExprKind::ArrayConstructor:
            return makeArrayNode(setItems(static_cast<const ArrayConstructor&>(node).items));
        case ExprKind::Range:
            // Sets and case labels take their ranges apart before reaching here, so a range seen
            // here is misplaced.
            fail("A range is allowed only in a set or a case label", node.pos);
        case ExprKind::Call:
            return call(static_cast<const Call&>(node));
        case ExprKind::Member: {
            const auto& n = static_cast<const Member&>(node);
            return makePropertyGet(expr(*n.object), n.name);
        }
        case ExprKind::Index:
            return index(static_cast<const Index&>(node));
        case ExprKind::New: {
            const auto& n = static_cast<const New&>(node);
            return makeNewObject(*n.resolvedClass, exprs(n.args));
        }
        default:
            fail("Expression not supported", node.pos);
    }
}

// Like case labels, a range item keeps both bounds, and a single value has a null high bound.
std::vector<SetItem> Compiler::setItems(const std::vector<ExprPtr>& items) {
    std::vector<SetItem> compiled;
    for (const ExprPtr& item : items) {
        if (item->kind == ExprKind::Range) {
            const auto& range = static_cast<const Range&>(*item);
            ExprNodePtr low = expr(*range.low);
            compiled.push_back(SetItem{std::move(low), expr(*range.high)});
        } else {
            compiled.push_back(SetItem{expr(*item), nullptr});
        }
    }
    return compiled;
}

// A name inside `with` that may be an indexed property of a `with` object, or null.
const Name* Compiler::withName(const Expr& node) {
    if (node.kind != ExprKind::Name) {
        return nullptr;
    }
    const auto& name = static_cast<const Name&>(node);
    // Only a Dynamic name with `with` slots qualifies. A name that resolves to a variable is not
    // wrapped, even inside `with`.
    return name.resolved.kind == NameKind::Dynamic && !name.resolved.withSlots.empty() ? &name
                                                                                       : nullptr;
}

ExprNodePtr Compiler::index(const Index& node) {
    // Mirrors indexTarget for reading: an indexed property reads through the property name, and
    // anything else reads through the compiled object.
    if (node.object->kind == ExprKind::Member) {
        const auto& m = static_cast<const Member&>(*node.object);
        ExprNodePtr object = expr(*m.object);
        return makeIndexGet(std::move(object), m.name, exprs(node.indices), true, node.lows);
    }
    ExprNodePtr object = expr(*node.object);
    ExprNodePtr get = makeIndexGet(std::move(object), u"", exprs(node.indices), false, node.lows);
    if (const Name* name = withName(*node.object)) {
        // The indices are compiled again for the `with` wrapper, which also gets the plain read.
        return makeWithIndexGet(name->name, name->resolved.withSlots, exprs(node.indices),
                                std::move(get));
    }
    return get;
}

ExprNodePtr Compiler::name(const Name& node) {
    const Resolution& resolved = node.resolved;
    ExprNodePtr plain;
    VariableRef ref;
    // A variable is loaded, and a constant compiles its defining expression in place.
    if (variableRef(resolved, ref)) {
        plain = makeLoad(ref);
    } else if (resolved.kind == NameKind::Constant) {
        plain = expr(*resolved.constant);
    } else if (resolved.kind == NameKind::Function || resolved.kind == NameKind::Builtin ||
               resolved.kind == NameKind::HostFunction) {
        plain = callByName(node, {});
    } else if (resolved.kind == NameKind::ExceptionText) {
        plain = makeExceptionText();
    } else if (resolved.kind == NameKind::HandledException) {
        plain = makeHandledException();
    }
    // Outside `with`, a resolved name is returned as is. Otherwise it becomes a dynamic name that
    // carries the plain node, which is null for a name that resolved to nothing.
    if (resolved.withSlots.empty() && plain) {
        return plain;
    }
    return makeDynamicName(node.name, resolved.withSlots, std::move(plain));
}

ExprNodePtr Compiler::call(const Call& node) {
    // A member callee is a method call on the compiled object. Any other callee is taken to be a
    // Name.
    if (node.callee->kind == ExprKind::Member) {
        const auto& m = static_cast<const Member&>(*node.callee);
        ExprNodePtr object = expr(*m.object);
        return makeMethodCall(std::move(object), m.name, exprs(node.args));
    }
    const auto& callee = static_cast<const Name&>(*node.callee);
    if (callee.resolved.withSlots.empty()) {
        return callByName(callee, node.args);
    }
    // Inside `with`, a Dynamic callee gets no plain call to carry. Any other callee also carries
    // its normal call.
    ExprNodePtr fallback =
        callee.resolved.kind == NameKind::Dynamic ? nullptr : callByName(callee, node.args);
    return makeWithCall(callee.name, callee.resolved.withSlots, exprs(node.args),
                        std::move(fallback));
}

ExprNodePtr Compiler::callByName(const Name& callee, const std::vector<ExprPtr>& args) {
    const Resolution& resolved = callee.resolved;
    // Dispatches on the callee's resolved kind, and any name that is not a function fails with the
    // name in the message.
    switch (resolved.kind) {
        case NameKind::Function:
            return routineCall(*m_program.allRoutines[static_cast<std::size_t>(resolved.index)],
                               args);
        case NameKind::Builtin:
            return builtinCall(resolved, args);
        case NameKind::HostFunction:
            return makeHostCall(resolved.index, exprs(args));
        default:
            fail("'" + std::string(callee.name.begin(), callee.name.end()) + "' is not a function",
                 callee.pos);
    }
}

// A declared array or record passed by value is copied, as assignment copies it.
// A parameter declared as a record copies whatever it is passed (an element, a field).
ExprNodePtr Compiler::copiedIfValueArray(const Expr& node, ExprNodePtr value, int paramLevels) {
    // The parameter's declared dimensions set the minimum copy depth, and a plain variable
    // argument raises it to its own declared dimensions. For example, passing a 2-dimensional
    // array variable to a record parameter of depth 1 copies two levels.
    int levels = paramLevels;
    if (node.kind == ExprKind::Name) {
        const auto& name = static_cast<const Name&>(node);
        VariableRef ref;
        if (name.resolved.withSlots.empty() && variableRef(name.resolved, ref)) {
            levels = std::max(levels, slotInfo(name.resolved).arrayDimensions);
        }
    }
    return levels > 0 ? makeArrayCopy(std::move(value), levels) : std::move(value);
}

ExprNodePtr Compiler::routineCall(const Routine& routine, const std::vector<ExprPtr>& args) {
    const CompiledRoutine& compiled = *m_rt.routines[static_cast<std::size_t>(routine.index)];
    std::vector<RoutineArgument> bound;
    // Argument i binds to frame slot i, since parameters are the routine's first slots.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const SlotLayout& param = compiled.slots[i];
        RoutineArgument arg;
        const Expr& node = *args[i];
        // A var parameter points straight at the argument only when it is a plain variable,
        // outside `with`, of the same storage and declared type.
        if (param.byReference && node.kind == ExprKind::Name) {
            const auto& n = static_cast<const Name&>(node);
            VariableRef ref;
            if (n.resolved.withSlots.empty() && variableRef(n.resolved, ref) &&
                ref.storage == param.storage && ref.type == param.type) {
                arg.variable = makeLoad(ref);
            }
        }
        // Otherwise the value is converted into the parameter's storage. For a var parameter it
        // also gets a target, so the shadow cell's value can be written back after the call.
        if (!arg.variable) {
            ExprNodePtr value = expr(node);
            if (!param.byReference) {
                value =
                    copiedIfValueArray(node, std::move(value), routine.slots[i].arrayDimensions);
            }
            arg.writer = makeWriter(param.storage, param.type, std::move(value));
            if (param.byReference) {
                arg.target = target(node);
            }
        }
        bound.push_back(std::move(arg));
    }
    const int callerLevel = m_contexts.back().routine ? m_contexts.back().routine->level : -1;
    // Reaching the callee's parent frame at level L-1 from a caller at level C takes C-L+1 static
    // links. For example, a level-1 routine calling its own level-2 child gives 1-2+1 = 0, so the
    // caller's own frame is the parent. Top-level routines use -1.
    const int hops = routine.level == 0 ? -1 : callerLevel - routine.level + 1;
    return makeRoutineCall(compiled, std::move(bound), hops, routine.result.type);
}

ExprNodePtr Compiler::builtinCall(const Resolution& resolved, const std::vector<ExprPtr>& args) {
    std::vector<TargetNodePtr> targets;
    const std::uint32_t mask = resolved.builtin->byRefMask;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Bit i of the mask marks argument i as by reference, and arguments past the 32nd never
        // are. For example, a mask of 2 gives only the second argument a target.
        const bool byRef = i < 32 && (mask & (1u << i)) != 0;
        targets.push_back(byRef ? target(*args[i]) : nullptr);
    }
    return makeBuiltinCall(*resolved.builtin, exprs(args), std::move(targets));
}

}  // namespace tarn::script
