// The syntax tree that both script front ends build and the resolver and interpreter read.
// Every node carries its place in the source; the resolver fills in the name resolutions.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/value/Operators.h"
#include "engine/value/Value.h"

namespace tarn::script {
struct BuiltinFunction;
struct BuiltinClass;
}  // namespace tarn::script

namespace tarn::script::ast {

struct Position {
    int line = 0;    // 1-based
    int column = 0;  // 1-based
    int file = 0;    // index into Program::files; 0 is the script itself
};

// A type as written in a declaration, mapped to the value kind it stores.
struct TypeSpec {
    DeclaredType type = DeclaredType::Variant;
    std::u16string name;  // as written ("int", "TStringList"); empty for untyped
};

// ---------------------------------------------------------------------------------------------
// Name resolution (filled in by the resolver)

enum class NameKind : std::uint8_t {
    Unresolved,     // not yet resolved
    Local,          // a slot of the current routine's frame
    Outer,          // a slot of an enclosing routine's frame (Pascal nested routines)
    Global,         // a slot of the script's global frame
    Constant,       // #define or const: `constant` points at the value expression
    Function,       // a script function: `index` into Program::routines
    Builtin,        // a built-in function: `builtin`
    HostFunction,   // a registered host function: `index` into the host function list
    BuiltinClass,   // a built-in class name (TStringList): `builtinClass`
    Dynamic,        // looked up when run: a global object, then a report variable
    ExceptionText,  // the message of the exception being handled (ExceptionMessage)
    // The exception being handled, as an object of its class (the hidden name that Pascal
    // `except on` arms read).
    HandledException,
};

struct Expr;

struct Resolution {
    NameKind kind = NameKind::Unresolved;
    int index = -1;  // slot or routine index
    int depth = 0;   // Outer: how many frames up
    const Expr* constant = nullptr;
    const BuiltinFunction* builtin = nullptr;
    const BuiltinClass* builtinClass = nullptr;
    // Pascal `with`: frame slots of the objects whose members come first, innermost first.
    std::vector<int> withSlots;
};

// ---------------------------------------------------------------------------------------------
// Expressions

enum class ExprKind : std::uint8_t {
    Literal,           // 42, 'text', true
    Name,              // x, Now (a call when it names a function)
    ReportVariable,    // <Company>
    DataField,         // Set."Field"
    Unary,             // -x, !x, not x
    Binary,            // x + y (every operator of Operators.h)
    Logical,           // && and || (short-circuit), Pascal and/or
    Conditional,       // c ? a : b
    In,                // x in [a, b, c..d]
    Range,             // a..b inside a set constructor or a case label
    Call,              // f(a), obj.Method(a)
    Member,            // obj.Prop
    Index,             // a[i], obj.Strings[i]
    ArrayConstructor,  // [a, b]
    New,               // new TStringList()
};

struct Expr {
    Expr(ExprKind k, Position p) : kind(k), pos(p) {}
    virtual ~Expr() = default;
    Expr(const Expr&) = delete;
    Expr& operator=(const Expr&) = delete;

    ExprKind kind;
    Position pos;
    int depth = 1;       // height of the subtree; the parsers bound it so nothing recurses too deep
    bool isSet = false;  // a Pascal set by its declaration: + - * = <> <= >= are set operations
};
using ExprPtr = std::unique_ptr<Expr>;

struct Literal : Expr {
    Literal(Position p, Value v) : Expr(ExprKind::Literal, p), value(std::move(v)) {}
    Value value;
};

struct Name : Expr {
    Name(Position p, std::u16string n) : Expr(ExprKind::Name, p), name(std::move(n)) {}
    std::u16string name;
    Resolution resolved;
};

struct ReportVariable : Expr {
    ReportVariable(Position p, std::u16string n)
        : Expr(ExprKind::ReportVariable, p), name(std::move(n)) {}
    std::u16string name;
};

struct DataField : Expr {
    DataField(Position p, std::u16string set, std::u16string f)
        : Expr(ExprKind::DataField, p), dataSet(std::move(set)), field(std::move(f)) {}
    std::u16string dataSet;
    std::u16string field;
};

struct Unary : Expr {
    Unary(Position p, UnaryOp o, ExprPtr e)
        : Expr(ExprKind::Unary, p), op(o), operand(std::move(e)) {}
    UnaryOp op;
    ExprPtr operand;
};

struct Binary : Expr {
    Binary(Position p, BinaryOp o, ExprPtr l, ExprPtr r)
        : Expr(ExprKind::Binary, p), op(o), left(std::move(l)), right(std::move(r)) {}
    BinaryOp op;
    ExprPtr left;
    ExprPtr right;
};

struct Logical : Expr {
    Logical(Position p, bool conjunction, ExprPtr l, ExprPtr r)
        : Expr(ExprKind::Logical, p), isAnd(conjunction), left(std::move(l)), right(std::move(r)) {}
    bool isAnd;  // && (true) or || (false)
    // Pascal `and`/`or`: short-circuit when the left side is a boolean, bitwise on integers.
    bool bitwiseOnIntegers = false;
    ExprPtr left;
    ExprPtr right;
};

struct Conditional : Expr {
    Conditional(Position p, ExprPtr c, ExprPtr a, ExprPtr b)
        : Expr(ExprKind::Conditional, p),
          condition(std::move(c)),
          whenTrue(std::move(a)),
          whenFalse(std::move(b)) {}
    ExprPtr condition;
    ExprPtr whenTrue;
    ExprPtr whenFalse;
};

struct Range : Expr {
    Range(Position p, ExprPtr lo, ExprPtr hi)
        : Expr(ExprKind::Range, p), low(std::move(lo)), high(std::move(hi)) {}
    ExprPtr low;
    ExprPtr high;
};

struct ArrayConstructor : Expr {
    explicit ArrayConstructor(Position p) : Expr(ExprKind::ArrayConstructor, p) {}
    std::vector<ExprPtr> items;  // may hold Range items (sets in Pascal)
};

struct In : Expr {
    In(Position p, ExprPtr v, ExprPtr s)
        : Expr(ExprKind::In, p), value(std::move(v)), set(std::move(s)) {}
    ExprPtr value;
    ExprPtr set;  // usually an ArrayConstructor; any array value works
};

struct Call : Expr {
    Call(Position p, ExprPtr c) : Expr(ExprKind::Call, p), callee(std::move(c)) {}
    ExprPtr callee;  // a Name (function) or a Member (method)
    std::vector<ExprPtr> args;
    // The arguments as written, for a call of a bare name: the host may read such a call
    // itself (a report's SUM(<Sales."Amount">, MasterData1)).
    std::vector<std::u16string> argumentTexts;
};

struct Member : Expr {
    Member(Position p, ExprPtr o, std::u16string n)
        : Expr(ExprKind::Member, p), object(std::move(o)), name(std::move(n)) {}
    ExprPtr object;
    std::u16string name;
};

struct Index : Expr {
    Index(Position p, ExprPtr o) : Expr(ExprKind::Index, p), object(std::move(o)) {}
    ExprPtr object;  // a Member gives an indexed property (obj.Strings[i])
    std::vector<ExprPtr> indices;
    // Pascal arrays count from their declared low bounds: each index here already has its
    // low bound taken off, and lows (outermost first) let errors show the index as written.
    std::vector<std::int64_t> lows;
};

struct New : Expr {
    New(Position p, std::u16string c) : Expr(ExprKind::New, p), className(std::move(c)) {}
    std::u16string className;
    std::vector<ExprPtr> args;
    const BuiltinClass* resolvedClass = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Statements

enum class StmtKind : std::uint8_t {
    Empty,
    Expression,  // a call
    Assign,      // x = e, x += e, x++ (as += 1)
    VarDecl,
    Block,
    If,
    Switch,  // C switch (falls through) and Pascal case (does not)
    While,
    DoWhile,   // C do-while and Pascal repeat-until
    For,       // C for (init; cond; step)
    ForRange,  // Pascal for v := a to/downto b
    Break,
    Continue,
    Return,
    Exit,
    TryCatch,
    TryFinally,
    Delete,
    With,
    Raise,  // Pascal raise [value]
};

struct Stmt {
    Stmt(StmtKind k, Position p) : kind(k), pos(p) {}
    virtual ~Stmt() = default;
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    StmtKind kind;
    Position pos;
};
using StmtPtr = std::unique_ptr<Stmt>;

struct ExpressionStmt : Stmt {
    ExpressionStmt(Position p, ExprPtr e) : Stmt(StmtKind::Expression, p), expr(std::move(e)) {}
    ExprPtr expr;
};

enum class AssignOp : std::uint8_t { Set, Add, Subtract, Multiply, Divide };

struct Assign : Stmt {
    Assign(Position p, ExprPtr t, AssignOp o, ExprPtr v)
        : Stmt(StmtKind::Assign, p), target(std::move(t)), op(o), value(std::move(v)) {}
    ExprPtr target;  // Name, Member or Index
    AssignOp op;
    ExprPtr value;
    int copyDepth = 0;  // a record stored into an element or field: copied this deep
};

struct VarSpec {
    Position pos;
    std::u16string name;
    TypeSpec type;
    // Array dimensions, outermost first: C `a[10]` is {0, 10 elements}; Pascal
    // `array[1..10]` is {low 1, high 10}.
    struct Dimension {
        ExprPtr low;    // null: 0
        ExprPtr count;  // C: number of elements
        ExprPtr high;   // Pascal: highest index
    };
    std::vector<Dimension> dimensions;
    ExprPtr init;
    bool isConstant = false;  // Pascal const and C #define: no slot, a named value
    // Pascal records (held as arrays of their fields) are values: how many levels of each
    // element are records and their fields, copied on assignment after the dimensions.
    int recordDepth = 0;
    ExprPtr elementInit;  // an array of records: each element starts as a fresh one of these
    int slot = -1;        // filled by the resolver
    bool global = false;  // filled by the resolver
};

struct VarDecl : Stmt {
    explicit VarDecl(Position p) : Stmt(StmtKind::VarDecl, p) {}
    std::vector<VarSpec> vars;
};

struct Block : Stmt {
    explicit Block(Position p) : Stmt(StmtKind::Block, p) {}
    std::vector<StmtPtr> statements;
};

struct If : Stmt {
    If(Position p, ExprPtr c, StmtPtr t, StmtPtr e)
        : Stmt(StmtKind::If, p),
          condition(std::move(c)),
          then(std::move(t)),
          otherwise(std::move(e)) {}
    ExprPtr condition;
    StmtPtr then;
    StmtPtr otherwise;  // may be null
};

struct SwitchArm {
    Position pos;
    std::vector<ExprPtr> labels;  // values or Ranges; empty for default/else
    bool isDefault = false;
    std::vector<StmtPtr> body;
};

struct Switch : Stmt {
    Switch(Position p, ExprPtr v, bool fall)
        : Stmt(StmtKind::Switch, p), value(std::move(v)), fallsThrough(fall) {}
    ExprPtr value;
    bool fallsThrough;  // C: run on to the next arm until break; Pascal: one arm only
    std::vector<SwitchArm> arms;
};

struct While : Stmt {
    While(Position p, ExprPtr c, StmtPtr b)
        : Stmt(StmtKind::While, p), condition(std::move(c)), body(std::move(b)) {}
    ExprPtr condition;
    StmtPtr body;
};

struct DoWhile : Stmt {
    DoWhile(Position p, StmtPtr b, ExprPtr c, bool until)
        : Stmt(StmtKind::DoWhile, p),
          body(std::move(b)),
          condition(std::move(c)),
          untilTrue(until) {}
    StmtPtr body;
    ExprPtr condition;
    bool untilTrue;  // Pascal repeat-until stops when the condition holds
};

struct For : Stmt {
    explicit For(Position p) : Stmt(StmtKind::For, p) {}
    std::vector<StmtPtr> init;
    ExprPtr condition;  // may be null: forever
    std::vector<StmtPtr> step;
    StmtPtr body;
};

struct ForRange : Stmt {
    ForRange(Position p, ExprPtr v, ExprPtr f, ExprPtr t, bool down, StmtPtr b)
        : Stmt(StmtKind::ForRange, p),
          variable(std::move(v)),
          from(std::move(f)),
          to(std::move(t)),
          downTo(down),
          body(std::move(b)) {}
    ExprPtr variable;  // a Name
    ExprPtr from;
    ExprPtr to;
    bool downTo;
    StmtPtr body;
};

struct Jump : Stmt {  // Break, Continue, Exit
    Jump(StmtKind k, Position p) : Stmt(k, p) {}
};

struct Return : Stmt {
    Return(Position p, ExprPtr v) : Stmt(StmtKind::Return, p), value(std::move(v)) {}
    ExprPtr value;  // may be null
};

struct TryStmt : Stmt {  // TryCatch and TryFinally
    TryStmt(StmtKind k, Position p, StmtPtr b, StmtPtr h)
        : Stmt(k, p), body(std::move(b)), handler(std::move(h)) {}
    StmtPtr body;
    StmtPtr handler;  // the catch/except part or the finally part
};

struct Delete : Stmt {
    Delete(Position p, ExprPtr o) : Stmt(StmtKind::Delete, p), object(std::move(o)) {}
    ExprPtr object;
};

struct Raise : Stmt {
    Raise(Position p, ExprPtr v) : Stmt(StmtKind::Raise, p), value(std::move(v)) {}
    ExprPtr value;  // an exception object or a text; null: raise the handled error again
};

struct With : Stmt {
    With(Position p, ExprPtr o, StmtPtr b)
        : Stmt(StmtKind::With, p), object(std::move(o)), body(std::move(b)) {}
    ExprPtr object;
    StmtPtr body;
    int slot = -1;  // filled by the resolver: the frame slot holding the object
};

// ---------------------------------------------------------------------------------------------
// Routines and the program

struct Parameter {
    Position pos;
    std::u16string name;
    TypeSpec type;
    bool byReference = false;           // C `&`, Pascal `var`/`out`
    std::optional<Value> defaultValue;  // a call may leave this and later arguments out
    int copyDepth = 0;                  // a record passed by value is copied this deep
};

struct SlotInfo {
    std::u16string name;
    TypeSpec type;
    bool isArray = false;
    bool byReference = false;  // a parameter passed by reference
    int arrayDimensions = 0;   // of a declared (static) array: assignment copies this deep
};

struct Routine {
    Position pos;
    std::u16string name;
    std::vector<Parameter> params;
    TypeSpec result;
    int resultCopyDepth = 0;                       // a record result: Result := r copies this deep
    bool isProcedure = false;                      // void / procedure: no value
    std::vector<StmtPtr> declarations;             // Pascal var/const sections (VarDecl)
    std::vector<std::unique_ptr<Routine>> nested;  // Pascal nested routines
    std::unique_ptr<Block> body;
    // Filled by the resolver.
    std::vector<SlotInfo> slots;  // parameters first, then locals
    int resultSlot = -1;          // Pascal Result / the value of `return`
    int index = -1;               // index into Program::routines
    int level = 0;                // nesting depth: 0 for top-level routines
};

struct Program {
    std::vector<std::string> files;     // UTF-8 file names; [0] is the script's own (may be empty)
    std::vector<StmtPtr> declarations;  // top-level VarDecls (and constants)
    std::vector<std::unique_ptr<Routine>> routines;  // top-level routines in source order
    std::unique_ptr<Block> main;
    // Filled by the resolver.
    std::vector<SlotInfo> globals;      // top-level variables first, then main-block locals
    int topLevelCount = 0;              // globals visible to the host: [0, topLevelCount)
    std::vector<Routine*> allRoutines;  // every routine incl. nested ones; Routine::index
};

}  // namespace tarn::script::ast
