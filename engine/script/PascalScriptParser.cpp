// The PascalScript parser: one function per grammar rule, each named after the rule it accepts.
#include "engine/script/PascalScriptParser.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/script/PascalScriptLexer.h"
#include "engine/script/Resolver.h"
#include "engine/script/TypeNames.h"
#include "engine/value/ExceptionClasses.h"
#include "engine/value/ScriptError.h"
#include "engine/value/ScriptObject.h"
#include "platform/TextCodec.h"

namespace tarn::script {
namespace {

using namespace ast;

// All elements of one array together; the bounds are constants, so the parser can tell.
constexpr std::int64_t kMaxArrayElements = std::int64_t{1} << 24;
// A static array inside a record: each record value is built with all of its elements.
constexpr std::int64_t kMaxRecordFieldElements = std::int64_t{1} << 16;

ExprPtr integerLiteral(Position at, std::int64_t value) {
    if (value >= std::numeric_limits<std::int32_t>::min() &&
        value <= std::numeric_limits<std::int32_t>::max()) {
        return std::make_unique<Literal>(at, Value(static_cast<std::int32_t>(value)));
    }
    return std::make_unique<Literal>(at, Value(value));
}

}  // namespace

PascalScriptParser::PascalScriptParser(Lexer& lexer, Program* program, Unit* unit,
                                       Inclusion* inclusion, int depth)
    : ParserBase(lexer, pascalScriptTraits(), inclusion, depth), m_program(program), m_unit(unit) {
    advance();
}

Program PascalScriptParser::parseProgram(std::u16string_view text, const std::string& fileName,
                                         const std::filesystem::path& folder,
                                         const SourceLoader& loader) {
    Program program;
    program.files.push_back(fileName);
    Unit unit;
    unit.scopes.emplace_back();
    Inclusion inclusion{&folder, &loader, {}};
    PascalScriptLexer lexer(text, 0, fileName);
    PascalScriptParser parser(lexer, &program, &unit, &inclusion, 0);
    std::unique_ptr<Block> main = parser.parseUnit();
    if (!main) {
        main = std::make_unique<Block>(Position{1, 1, 0});
    }
    if (!unit.usedMainBlocks.empty()) {
        // The main blocks of used files run first, in the order of their `uses`.
        auto whole = std::make_unique<Block>(main->pos);
        whole->statements = std::move(unit.usedMainBlocks);
        whole->statements.push_back(std::move(main));
        main = std::move(whole);
    }
    program.main = std::move(main);
    return program;
}

ExprPtr PascalScriptParser::parseExpression(std::u16string_view text) {
    PascalScriptLexer lexer(text, 0, {});
    PascalScriptParser parser(lexer, nullptr, nullptr, nullptr, 0);
    ExprPtr expr = parser.parseExpr();
    if (parser.m_tok.kind != TokenKind::End) {
        parser.failExpected("end of expression");
    }
    return expr;
}

// ---------------------------------------------------------------------------------------------
// Program structure

// unit := ['program' NAME ';'] {'uses' names ';'} {section} ['begin' statements 'end' '.']
std::unique_ptr<Block> PascalScriptParser::parseUnit() {
    if (accept(Keyword::Program)) {
        expectIdentifier();
        expect(u";");
    }
    while (m_tok.is(Keyword::Uses)) {
        parseUses();
    }
    while (m_tok.kind != TokenKind::End) {
        if (accept(u";") || parseSection(m_program->declarations, m_program->routines)) {
            continue;
        }
        if (!m_tok.is(Keyword::Begin)) {
            failExpected("'begin'");
        }
        std::unique_ptr<Block> main = parseCompound();
        if (m_tok.kind != TokenKind::End) {
            expect(u".");  // whatever follows the final "end." is not read, as in Pascal
        }
        return main;
    }
    return nullptr;
}

// uses := 'uses' (STRING | NAME) {',' (STRING | NAME)} ';'
// Quoted names are script files beside the report; bare unit names (SysUtils) need nothing.
void PascalScriptParser::parseUses() {
    advance();
    do {
        if (m_tok.kind == TokenKind::String) {
            const Token name = m_tok;
            advance();
            useFile(name.text, name.pos);
        } else {
            expectIdentifier();
        }
    } while (accept(u","));
    expect(u";");
}

// A unit is read once, however many files name it (and circles end there).
void PascalScriptParser::useFile(const std::u16string& name, Position at) {
    std::optional<std::u16string> text = readIncludedFile(name, at, "Uses", "used");
    if (!text) {
        return;
    }
    const std::string utf8 = platform::utf16ToUtf8(name);
    const int index = static_cast<int>(m_program->files.size());
    m_program->files.push_back(utf8);
    PascalScriptLexer lexer(*text, index, utf8);
    PascalScriptParser used(lexer, m_program, m_unit, m_inclusion, m_depth + 1);
    if (std::unique_ptr<Block> main = used.parseUnit()) {
        m_unit->usedMainBlocks.push_back(std::move(main));
    }
}

// section := var-section | const-section | type-section | routine
bool PascalScriptParser::parseSection(std::vector<StmtPtr>& declarations,
                                      std::vector<std::unique_ptr<Routine>>& routines) {
    if (accept(Keyword::Var)) {
        parseVarSection(declarations);
    } else if (accept(Keyword::Const)) {
        parseConstSection(declarations);
    } else if (accept(Keyword::Type)) {
        parseTypeSection(declarations);
    } else if (m_tok.is(Keyword::Procedure) || m_tok.is(Keyword::Function)) {
        if (std::unique_ptr<Routine> routine = parseRoutine()) {
            routines.push_back(std::move(routine));
        }
    } else {
        return false;
    }
    return true;
}

// var-section := { NAME {',' NAME} ':' type ['=' expr] ';' }+
void PascalScriptParser::parseVarSection(std::vector<StmtPtr>& declarations) {
    do {
        auto decl = std::make_unique<VarDecl>(m_tok.pos);
        std::vector<std::pair<std::u16string, Position>> names;
        do {
            const Position at = m_tok.pos;
            names.emplace_back(expectIdentifier(), at);
        } while (accept(u","));
        expect(u":");
        const ParsedType type = parseType();
        for (auto& [name, at] : names) {
            decl->vars.push_back(declareVariable(name, at, type));
        }
        if (names.size() == 1 && type.bounds.empty() && !type.shape.record && accept(u"=")) {
            decl->vars.front().init = parseExpr();
        }
        expect(u";");
        declarations.push_back(std::move(decl));
    } while (m_tok.kind == TokenKind::Identifier);
}

VarSpec PascalScriptParser::declareVariable(const std::u16string& name, Position at,
                                            const ParsedType& type) {
    VarSpec varSpec;
    varSpec.pos = at;
    varSpec.name = name;
    varSpec.type = type.typeSpec;
    Symbol symbol;
    symbol.shape = type.shape;
    for (const auto& [low, high] : type.bounds) {
        varSpec.dimensions.push_back({integerLiteral(at, low), nullptr, integerLiteral(at, high)});
    }
    if (!type.bounds.empty()) {
        symbol.high = type.bounds.front().second;
        symbol.staticArray = true;
    }
    if (type.shape.set && type.shape.lows.empty()) {
        varSpec.init = emptySet(at);
    }
    // Each field of a record starts at its type's zero, in every element of an array of them.
    if (const auto record = type.elementRecord()) {
        varSpec.recordDepth = record->depth;
        if (type.bounds.empty()) {
            varSpec.init = recordZero(*record, at);
        } else {
            varSpec.elementInit = recordZero(*record, at);
        }
    }
    declareName(name, std::move(symbol));
    return varSpec;
}

std::shared_ptr<const RecordLayout> PascalScriptParser::ParsedType::elementRecord() const {
    return shape.lows.size() == bounds.size() ? shape.record : nullptr;
}

// A fresh record: an array constructor of its fields' zeros, built anew each time it runs.
ExprPtr PascalScriptParser::recordZero(const RecordLayout& layout, Position at) const {
    auto fields = std::make_unique<ArrayConstructor>(at);
    for (const RecordField& field : layout.fields) {
        fields->items.push_back(fieldZero(field, 0, at));
    }
    return fields;
}

ExprPtr PascalScriptParser::fieldZero(const RecordField& field, std::size_t dimension,
                                      Position at) const {
    if (dimension < field.bounds.size()) {  // a static array field: each element its zero
        auto items = std::make_unique<ArrayConstructor>(at);
        const auto [low, high] = field.bounds[dimension];
        for (std::int64_t i = low; i <= high; ++i) {
            items->items.push_back(fieldZero(field, dimension + 1, at));
        }
        return items;
    }
    if (field.shape.record && field.shape.lows.size() == field.bounds.size()) {
        return recordZero(*field.shape.record, at);
    }
    if (field.shape.lows.size() > field.bounds.size()) {
        return std::make_unique<Literal>(at, Value());  // a dynamic array starts empty
    }
    if (field.shape.set) {
        return emptySet(at);
    }
    return std::make_unique<Literal>(at, Value::zeroOf(field.type.type));
}

// const-section := { NAME [':' type] '=' expr ';' }+
void PascalScriptParser::parseConstSection(std::vector<StmtPtr>& declarations) {
    do {
        auto decl = std::make_unique<VarDecl>(m_tok.pos);
        VarSpec varSpec;
        varSpec.pos = m_tok.pos;
        varSpec.name = expectIdentifier();
        varSpec.isConstant = true;
        ParsedType type;
        if (accept(u":")) {
            type = parseType();
            varSpec.type = type.typeSpec;
        }
        expect(u"=");
        const auto record = type.elementRecord();
        if ((!type.bounds.empty() && type.bounds.size() == type.shape.lows.size()) || record) {
            // A typed array or record constant is a variable that starts with its value.
            varSpec.isConstant = false;
            varSpec.type = valueTypeSpec(type);
            varSpec.recordDepth = record ? record->depth : 0;
            varSpec.init =
                type.bounds.empty() ? parseRecordConstant(*record) : parseArrayConstant(type, 0);
            declareName(varSpec.name, symbolOf(type));
            expect(u";");
            decl->vars.push_back(std::move(varSpec));
            declarations.push_back(std::move(decl));
            continue;
        }
        varSpec.init = parseExpr();
        Symbol symbol;
        symbol.integer = foldInteger(*varSpec.init);    // for array bounds that name it
        symbol.constant = foldConstant(*varSpec.init);  // for default parameter values
        declareName(varSpec.name, symbol);
        expect(u";");
        decl->vars.push_back(std::move(varSpec));
        declarations.push_back(std::move(decl));
    } while (m_tok.kind == TokenKind::Identifier);
}

// array-constant := '(' item {',' item} ')', one item per element of the dimension, each an
// array-constant for the next dimension or a constant of the element type
ExprPtr PascalScriptParser::parseArrayConstant(const ParsedType& type, std::size_t dimension) {
    Nesting nesting(*this);
    auto items = std::make_unique<ArrayConstructor>(m_tok.pos);
    expect(u"(");
    do {
        if (dimension + 1 < type.bounds.size()) {
            items->items.push_back(parseArrayConstant(type, dimension + 1));
        } else if (const auto record = type.elementRecord()) {
            items->items.push_back(parseRecordConstant(*record));
        } else {
            items->items.push_back(parseConstantOf(type.typeSpec.type));
        }
        grow(*items, items->items.back().get());
    } while (accept(u","));
    const auto [low, high] = type.bounds[dimension];
    if (static_cast<std::int64_t>(items->items.size()) != high - low + 1) {
        fail("Number of elements differs from declaration", m_tok.pos);
    }
    expect(u")");
    return items;
}

// record-constant := '(' [NAME ':' value {';' NAME ':' value} [';']] ')', each value a
// constant, an array-constant or a record-constant as the field's type is; fields left out
// are zero
ExprPtr PascalScriptParser::parseRecordConstant(const RecordLayout& layout) {
    Nesting nesting(*this);
    const Position at = m_tok.pos;
    expect(u"(");
    std::vector<ExprPtr> values(layout.fields.size());
    while (!m_tok.is(u")")) {
        const Position namePos = m_tok.pos;
        const std::u16string name = expectIdentifier();
        const auto field =
            std::find_if(layout.fields.begin(), layout.fields.end(),
                         [&](const RecordField& f) { return sameName(f.name, name); });
        if (field == layout.fields.end()) {
            fail("Unknown field '" + platform::utf16ToUtf8(name) + "'", namePos);
        }
        expect(u":");
        ParsedType type;
        type.typeSpec = field->type;
        type.bounds = field->bounds;
        type.shape = field->shape;
        const auto nested = type.elementRecord();
        ExprPtr& value = values[static_cast<std::size_t>(field - layout.fields.begin())];
        if (!type.bounds.empty() && type.bounds.size() == type.shape.lows.size()) {
            value = parseArrayConstant(type, 0);
        } else if (nested) {
            value = parseRecordConstant(*nested);
        } else {
            value = parseConstantOf(type.typeSpec.type);
        }
        if (!accept(u";")) {
            break;
        }
    }
    expect(u")");
    auto record = std::make_unique<ArrayConstructor>(at);
    for (std::size_t i = 0; i < values.size(); ++i) {
        record->items.push_back(values[i] ? std::move(values[i])
                                          : fieldZero(layout.fields[i], 0, at));
        grow(*record, record->items.back().get());
    }
    return record;
}

// A constant expression, converted to the type it is stored as.
ExprPtr PascalScriptParser::parseConstantOf(DeclaredType type) {
    const ExprPtr item = parseExpr();
    const std::optional<Value> value = foldConstant(*item);
    if (!value) {
        fail("Constant expression expected", item->pos);
    }
    try {
        return std::make_unique<Literal>(item->pos, value->convertedTo(type));
    } catch (const ScriptError& e) {
        fail(e.what(), item->pos);
    }
}

// type-section := { NAME '=' (enumeration | type) ';' }+
// A named type stands for what it names; an enumeration's names are integer constants from 0,
// so that ordinal loops, case labels, sets and Ord work on them.
void PascalScriptParser::parseTypeSection(std::vector<StmtPtr>& declarations) {
    do {
        std::u16string name = expectIdentifier();
        expect(u"=");
        ParsedType type;
        if (m_tok.is(u"(")) {
            type.ordinal =
                std::pair<std::int64_t, std::int64_t>(0, parseEnumeration(declarations) - 1);
            type.typeSpec = TypeSpec{DeclaredType::Integer, name};
        } else {
            type = parseType();
        }
        expect(u";");
        m_unit->types[foldName(name)] = std::move(type);
    } while (m_tok.kind == TokenKind::Identifier);
}

// enumeration := '(' NAME {',' NAME} ')'; gives the number of names
std::int64_t PascalScriptParser::parseEnumeration(std::vector<StmtPtr>& declarations) {
    expect(u"(");
    std::int64_t ordinal = 0;
    do {
        auto decl = std::make_unique<VarDecl>(m_tok.pos);
        VarSpec constant;
        constant.pos = m_tok.pos;
        constant.name = expectIdentifier();
        constant.isConstant = true;
        constant.type = TypeSpec{DeclaredType::Integer, u"Integer"};
        constant.init = integerLiteral(constant.pos, ordinal);
        Symbol symbol;
        symbol.constant = Value(static_cast<std::int32_t>(ordinal));
        symbol.integer = ordinal++;
        declareName(constant.name, std::move(symbol));
        decl->vars.push_back(std::move(constant));
        declarations.push_back(std::move(decl));
    } while (accept(u","));
    expect(u")");
    return ordinal;
}

const PascalScriptParser::ParsedType* PascalScriptParser::findType(
    const std::u16string& name) const {
    if (m_unit == nullptr) {
        return nullptr;
    }
    const auto found = m_unit->types.find(foldName(name));
    return found != m_unit->types.end() ? &found->second : nullptr;
}

// A set starts empty: a fresh array in each variable.
ExprPtr PascalScriptParser::emptySet(Position at) const {
    return std::make_unique<ArrayConstructor>(at);
}

// routine := ('procedure' | 'function') NAME [params] [':' type] ';'
//            ('forward' ';' | {section} compound ';')
std::unique_ptr<Routine> PascalScriptParser::parseRoutine() {
    auto routine = std::make_unique<Routine>();
    routine->pos = m_tok.pos;
    routine->isProcedure = m_tok.is(Keyword::Procedure);
    advance();
    routine->name = expectIdentifier();
    declareName(routine->name, Symbol{});
    m_unit->scopes.emplace_back();
    parseParameters(*routine);
    ParsedType resultType;
    if (!routine->isProcedure && accept(u":")) {
        resultType = parseType();
    }
    routine->result = valueTypeSpec(resultType);
    routine->resultCopyDepth = valueDepth(resultType);
    if (routine->resultCopyDepth > 0 || resultType.shape.set) {  // F(x).Field, F(x)[i], F + [a]
        m_unit->scopes[m_unit->scopes.size() - 2][foldName(routine->name)].resultShape =
            resultType.shape;
    }
    expect(u";");
    if (acceptName(u"forward")) {
        expect(u";");
        m_unit->scopes.pop_back();
        return nullptr;  // the definition follows; every routine is known before any body
    }
    declareName(u"Result", symbolOf(resultType));
    while (parseSection(routine->declarations, routine->nested)) {
    }
    if (!m_tok.is(Keyword::Begin)) {
        failExpected("'begin'");
    }
    routine->body = parseCompound();
    // A record or static array result starts zeroed, a value of its own in every call.
    if (ExprPtr zero = zeroOf(resultType, routine->body->pos)) {
        const Position at = routine->body->pos;
        routine->body->statements.insert(
            routine->body->statements.begin(),
            std::make_unique<Assign>(at, std::make_unique<Name>(at, u"Result"), AssignOp::Set,
                                     std::move(zero)));
    }
    expect(u";");
    m_unit->scopes.pop_back();
    return routine;
}

// params := '(' [group {';' group} [';']] ')'
void PascalScriptParser::parseParameters(Routine& routine) {
    if (!accept(u"(")) {
        return;
    }
    while (!accept(u")")) {
        parseParameterGroup(routine);
        if (!accept(u";") && !m_tok.is(u")")) {
            failExpected("')'");
        }
    }
}

// group := ['var' | 'const' | 'out'] NAME {',' NAME} [':' type ['=' constant]]
void PascalScriptParser::parseParameterGroup(Routine& routine) {
    const bool byReference = accept(Keyword::Var) || acceptName(u"out");
    if (!byReference) {
        accept(Keyword::Const);
    }
    const std::size_t first = routine.params.size();
    do {
        Parameter param;
        param.pos = m_tok.pos;
        param.name = expectIdentifier();
        param.byReference = byReference;
        declareName(param.name, Symbol{});
        routine.params.push_back(std::move(param));
    } while (accept(u","));
    if (accept(u":")) {
        const ParsedType type = parseType();
        const std::optional<Value> defaultValue = parseDefaultValue();
        for (std::size_t i = first; i < routine.params.size(); ++i) {
            routine.params[i].type = valueTypeSpec(type);
            routine.params[i].defaultValue = defaultValue;
            // A record or a static array is a value: passed by value, the callee has a copy.
            // Its fields and elements are reached as a variable's are.
            routine.params[i].copyDepth = valueDepth(type);
            if (routine.params[i].copyDepth > 0 || type.shape.set) {
                declareName(routine.params[i].name, symbolOf(type));
            }
        }
    }
}

// What a variable of the type holds in the tree: a static array is an array, whatever its
// elements are.
TypeSpec PascalScriptParser::valueTypeSpec(const ParsedType& type) {
    if (!type.bounds.empty()) {
        return TypeSpec{DeclaredType::Variant, u"array"};
    }
    return type.typeSpec;
}

// How many levels of a value of the type are values, copied on assignment (0: shared).
int PascalScriptParser::valueDepth(const ParsedType& type) {
    int depth = static_cast<int>(type.bounds.size());
    if (const auto record = type.elementRecord()) {
        depth += record->depth;
    }
    return depth;
}

PascalScriptParser::Symbol PascalScriptParser::symbolOf(const ParsedType& type) {
    Symbol symbol;
    symbol.shape = type.shape;
    if (!type.bounds.empty()) {
        symbol.high = type.bounds.front().second;
        symbol.staticArray = true;
    }
    return symbol;
}

// The value a variable of the type starts with: a record's zeroed fields, a static array's
// zeroed elements; null for the other types, which start at their type's zero.
ExprPtr PascalScriptParser::zeroOf(const ParsedType& type, Position at) const {
    if (type.bounds.empty() && type.shape.set && type.shape.lows.empty()) {
        return emptySet(at);
    }
    if (type.bounds.empty()) {
        const auto record = type.elementRecord();
        return record ? recordZero(*record, at) : nullptr;
    }
    const RecordField whole{u"", type.typeSpec, type.bounds, type.shape};
    return fieldZero(whole, 0, at);
}

// type := 'array' ['[' bounds {',' bounds} ']'] 'of' type | NAME ['[' expr ']']
PascalScriptParser::ParsedType PascalScriptParser::parseType() {
    Nesting nesting(*this);
    ParsedType parsed;
    const Position at = m_tok.pos;
    if (accept(Keyword::Record)) {
        parsed.typeSpec = TypeSpec{DeclaredType::Variant, u"record"};
        parsed.shape.record = parseRecord();
        return parsed;
    }
    if (m_tok.isName(u"set") && peekToken().is(Keyword::Of)) {  // set of T
        advance();
        advance();
        parseType();
        parsed.typeSpec = TypeSpec{DeclaredType::Variant, u"set"};
        parsed.shape.set = true;
        return parsed;
    }
    if (accept(Keyword::Array)) {
        const bool sized = accept(u"[");
        if (sized) {
            do {
                parsed.bounds.push_back(parseBounds());
            } while (accept(u","));
            expect(u"]");
        }
        expect(Keyword::Of);
        ParsedType element = parseType();
        parsed.shape = element.shape;
        if (!sized) {  // array of T: a dynamic array, held in a variant
            parsed.typeSpec = TypeSpec{DeclaredType::Variant, u"array"};
            parsed.shape.lows.insert(parsed.shape.lows.begin(), 0);
            return parsed;
        }
        for (auto bound = parsed.bounds.rbegin(); bound != parsed.bounds.rend(); ++bound) {
            parsed.shape.lows.insert(parsed.shape.lows.begin(), bound->first);
        }
        parsed.typeSpec = element.typeSpec;
        if (element.bounds.size() == element.shape.lows.size()) {  // static all the way down
            parsed.bounds.insert(parsed.bounds.end(), element.bounds.begin(), element.bounds.end());
        }
        std::int64_t elements = 1;
        for (const auto& [low, high] : parsed.bounds) {
            elements *= high - low + 1;
            if (elements > kMaxArrayElements) {
                fail("Array too large", at);
            }
        }
        return parsed;
    }
    if (m_tok.kind == TokenKind::Integer || m_tok.kind == TokenKind::String || m_tok.is(u"-") ||
        (m_tok.kind == TokenKind::Identifier && peekToken().is(u".."))) {
        return parseSubrange();
    }
    if (m_tok.kind != TokenKind::Identifier) {
        failExpected("type name");
    }
    if (m_unit != nullptr) {
        if (const auto found = m_unit->types.find(foldName(m_tok.text));
            found != m_unit->types.end()) {
            advance();
            return found->second;
        }
    }
    parsed.typeSpec.name = m_tok.text;
    parsed.typeSpec.type = builtinTypeFromName(m_tok.text).value_or(DeclaredType::Object);
    advance();
    if (accept(u"[")) {  // string[20]: the length limit is not kept
        parseExpr();
        expect(u"]");
    }
    return parsed;
}

// subrange := const-expr '..' const-expr; of integers (their bounds index arrays) or of
// characters
PascalScriptParser::ParsedType PascalScriptParser::parseSubrange() {
    const int relational = priorityOf(Operator::Equal);
    const ExprPtr low = parseBinary(relational);
    expect(u"..");
    const ExprPtr high = parseBinary(relational);
    ParsedType parsed;
    const std::optional<Value> first = foldConstant(*low);
    if (first && first->isText()) {
        parsed.typeSpec = TypeSpec{DeclaredType::Text, u"Char"};
        return parsed;
    }
    parsed.typeSpec = TypeSpec{DeclaredType::Integer, u"Integer"};
    parsed.ordinal =
        std::pair<std::int64_t, std::int64_t>(constantInteger(*low), constantInteger(*high));
    if (parsed.ordinal->second < parsed.ordinal->first) {
        fail("The upper bound is below the lower bound", high->pos);
    }
    return parsed;
}

// record := 'record' { NAME {',' NAME} ':' type ';' } 'end'
std::shared_ptr<const RecordLayout> PascalScriptParser::parseRecord() {
    auto layout = std::make_shared<RecordLayout>();
    while (!accept(Keyword::End)) {
        std::vector<std::u16string> names;
        do {
            names.push_back(expectIdentifier());
        } while (accept(u","));
        expect(u":");
        const Position at = m_tok.pos;
        const ParsedType type = parseType();
        std::int64_t elements = 1;
        for (const auto& [low, high] : type.bounds) {
            elements *= high - low + 1;
        }
        if (elements > kMaxRecordFieldElements) {  // every record carries the field's zeros
            fail("Array too large", at);
        }
        int depth = static_cast<int>(type.bounds.size());
        if (const auto record = type.elementRecord()) {
            depth += record->depth;
        }
        layout->depth = std::max(layout->depth, 1 + depth);
        for (std::u16string& name : names) {
            layout->fields.push_back(
                RecordField{std::move(name), type.typeSpec, type.bounds, type.shape});
        }
        if (!accept(u";") && !m_tok.is(Keyword::End)) {
            failExpected("';'");
        }
    }
    return layout;
}

// bounds := const-expr '..' const-expr | ENUMERATION-TYPE
std::pair<std::int64_t, std::int64_t> PascalScriptParser::parseBounds() {
    // array[TShade]: the enumeration's ordinals
    if (m_tok.kind == TokenKind::Identifier && !peekToken().is(u"..")) {
        if (const ParsedType* type = findType(m_tok.text); type != nullptr && type->ordinal) {
            advance();
            return *type->ordinal;
        }
    }
    // A bound is a simple expression: it stops before relational operators.
    const int relational = priorityOf(Operator::Equal);
    ExprPtr low = parseBinary(relational);
    expect(u"..");
    ExprPtr high = parseBinary(relational);
    const std::int64_t lowValue = constantInteger(*low);
    const std::int64_t highValue = constantInteger(*high);
    if (highValue < lowValue) {
        fail("The upper bound is below the lower bound", high->pos);
    }
    return {lowValue, highValue};
}

// The value of an integer constant expression (literals, integer constants, + - * div), or
// nullopt. Values stay far below 64 bits so the arithmetic is exact.
std::optional<std::int64_t> PascalScriptParser::foldInteger(const Expr& expr) const {
    constexpr std::int64_t kLimit = std::int64_t{1} << 30;
    std::optional<std::int64_t> value;
    if (expr.kind == ExprKind::Literal) {
        const Value& literal = static_cast<const Literal&>(expr).value;
        if (literal.type() == ValueType::Int32 || literal.type() == ValueType::Int64) {
            value = literal.toInt64();
        }
    } else if (expr.kind == ExprKind::Name) {
        if (const Symbol* symbol = findName(static_cast<const Name&>(expr).name)) {
            value = symbol->integer;
        }
    } else if (expr.kind == ExprKind::Unary) {
        const auto& unary = static_cast<const Unary&>(expr);
        value = foldInteger(*unary.operand);
        if (value && unary.op == UnaryOp::Negate) {
            value = -*value;
        } else if (unary.op != UnaryOp::Plus) {
            value.reset();
        }
    } else if (expr.kind == ExprKind::Binary) {
        value = foldBinary(static_cast<const Binary&>(expr));
    }
    if (value && (*value > kLimit || *value < -kLimit)) {
        value.reset();
    }
    return value;
}

std::optional<std::int64_t> PascalScriptParser::foldBinary(const Binary& binary) const {
    const std::optional<std::int64_t> left = foldInteger(*binary.left);
    const std::optional<std::int64_t> right = foldInteger(*binary.right);
    if (!left || !right) {
        return std::nullopt;
    }
    switch (binary.op) {
        case BinaryOp::Add:
            return *left + *right;
        case BinaryOp::Subtract:
            return *left - *right;
        case BinaryOp::Multiply:
            return *left * *right;
        case BinaryOp::IntDivide:
            return *right != 0 ? std::optional<std::int64_t>(*left / *right) : std::nullopt;
        default:
            return std::nullopt;
    }
}

std::int64_t PascalScriptParser::constantInteger(const Expr& expr) const {
    const std::optional<std::int64_t> value = foldInteger(expr);
    if (!value) {
        fail("Integer constant expected", expr.pos);
    }
    return *value;
}

void PascalScriptParser::declareName(const std::u16string& name, Symbol symbol) {
    if (m_unit != nullptr) {
        m_unit->scopes.back()[foldName(name)] = std::move(symbol);
    }
}

const PascalScriptParser::Symbol* PascalScriptParser::findName(const std::u16string& name) const {
    if (m_unit == nullptr) {
        return nullptr;
    }
    const std::u16string key = foldName(name);
    for (auto scope = m_unit->scopes.rbegin(); scope != m_unit->scopes.rend(); ++scope) {
        if (const auto found = scope->find(key); found != scope->end()) {
            return &found->second;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Statements

// compound := 'begin' statements 'end'
std::unique_ptr<Block> PascalScriptParser::parseCompound() {
    Nesting nesting(*this);
    auto block = std::make_unique<Block>(m_tok.pos);
    expect(Keyword::Begin);
    parseStatementList(block->statements, {Keyword::End});
    expect(Keyword::End);
    return block;
}

// statements := statement {';' statement}, up to one of `ends` (not consumed)
void PascalScriptParser::parseStatementList(std::vector<StmtPtr>& list,
                                            std::initializer_list<Keyword> ends) {
    for (;;) {
        StmtPtr statement = parseStatement();
        if (statement->kind != StmtKind::Empty) {
            list.push_back(std::move(statement));
        }
        if (accept(u";")) {
            continue;
        }
        for (Keyword end : ends) {
            if (m_tok.is(end)) {
                return;
            }
        }
        if (!atStatementEnd()) {
            failExpected("';'");
        }
        // Another closing word, or the end of the file: the awaited closer is missing.
        std::string awaited;
        for (Keyword end : ends) {
            awaited += (awaited.empty() ? "'" : " or '") + keywordText(end) + "'";
        }
        failExpected(awaited);
    }
}

// Where an empty statement stands: before ';' or a word that closes a statement.
bool PascalScriptParser::atStatementEnd() {
    if (m_tok.is(u";") || m_tok.kind == TokenKind::End) {
        return true;
    }
    for (Keyword word :
         {Keyword::End, Keyword::Else, Keyword::Until, Keyword::Finally, Keyword::Except}) {
        if (m_tok.is(word)) {
            return true;
        }
    }
    return false;
}

// statement := [compound | keyword-statement | simple]
StmtPtr PascalScriptParser::parseStatement() {
    Nesting nesting(*this);
    if (atStatementEnd()) {
        return std::make_unique<Stmt>(StmtKind::Empty, m_tok.pos);
    }
    if (m_tok.is(Keyword::Begin)) {
        return parseCompound();
    }
    if (StmtPtr statement = parseKeywordStatement()) {
        return statement;
    }
    if (m_tok.kind != TokenKind::Identifier) {
        failExpected("statement");
    }
    return parseSimpleStatement();
}

StmtPtr PascalScriptParser::parseKeywordStatement() {
    if (m_tok.is(Keyword::If)) {
        return parseIf();
    }
    if (m_tok.is(Keyword::Case)) {
        return parseCase();
    }
    if (m_tok.is(Keyword::While)) {
        return parseWhile();
    }
    if (m_tok.is(Keyword::Repeat)) {
        return parseRepeat();
    }
    if (m_tok.is(Keyword::For)) {
        return parseFor();
    }
    if (m_tok.is(Keyword::Try)) {
        return parseTry();
    }
    if (m_tok.is(Keyword::With)) {
        return parseWith();
    }
    if (m_tok.is(Keyword::Exit)) {
        return parseExit();
    }
    if (m_tok.is(Keyword::Raise)) {
        return parseRaise();
    }
    const Position at = m_tok.pos;
    if (accept(Keyword::Break)) {
        return std::make_unique<Jump>(StmtKind::Break, at);
    }
    if (accept(Keyword::Continue)) {
        return std::make_unique<Jump>(StmtKind::Continue, at);
    }
    return nullptr;
}

// if := 'if' expr 'then' statement ['else' statement]
StmtPtr PascalScriptParser::parseIf() {
    const Position at = m_tok.pos;
    advance();
    ExprPtr condition = parseExpr();
    expect(Keyword::Then);
    StmtPtr then = parseStatement();
    StmtPtr otherwise = accept(Keyword::Else) ? parseStatement() : nullptr;
    return std::make_unique<If>(at, std::move(condition), std::move(then), std::move(otherwise));
}

// case := 'case' expr 'of' arm {';' arm} [';'] ['else' statements] 'end'
StmtPtr PascalScriptParser::parseCase() {
    const Position at = m_tok.pos;
    advance();
    auto statement = std::make_unique<Switch>(at, parseExpr(), false);
    expect(Keyword::Of);
    while (!m_tok.is(Keyword::Else) && !m_tok.is(Keyword::End)) {
        parseCaseArm(*statement);
        if (!accept(u";")) {
            break;
        }
    }
    if (m_tok.is(Keyword::Else)) {
        SwitchArm arm;
        arm.pos = m_tok.pos;
        arm.isDefault = true;
        advance();
        parseStatementList(arm.body, {Keyword::End});
        statement->arms.push_back(std::move(arm));
    }
    expect(Keyword::End);
    return statement;
}

// arm := label {',' label} ':' statement;  label := expr ['..' expr]
void PascalScriptParser::parseCaseArm(Switch& statement) {
    SwitchArm arm;
    arm.pos = m_tok.pos;
    do {
        arm.labels.push_back(parseSetItem());
    } while (accept(u","));
    expect(u":");
    StmtPtr body = parseStatement();
    if (body->kind != StmtKind::Empty) {
        arm.body.push_back(std::move(body));
    }
    statement.arms.push_back(std::move(arm));
}

// while := 'while' expr 'do' statement
StmtPtr PascalScriptParser::parseWhile() {
    const Position at = m_tok.pos;
    advance();
    ExprPtr condition = parseExpr();
    expect(Keyword::Do);
    return std::make_unique<While>(at, std::move(condition), parseStatement());
}

// repeat := 'repeat' statements 'until' expr
StmtPtr PascalScriptParser::parseRepeat() {
    const Position at = m_tok.pos;
    advance();
    auto body = std::make_unique<Block>(at);
    parseStatementList(body->statements, {Keyword::Until});
    expect(Keyword::Until);
    return std::make_unique<DoWhile>(at, std::move(body), parseExpr(), true);
}

// for := 'for' NAME ':=' expr ('to' | 'downto') expr 'do' statement
StmtPtr PascalScriptParser::parseFor() {
    const Position at = m_tok.pos;
    advance();
    const Position namePos = m_tok.pos;
    ExprPtr counter = std::make_unique<Name>(namePos, expectIdentifier());
    expect(u":=");
    ExprPtr from = parseExpr();
    bool down = false;
    if (accept(Keyword::Downto)) {
        down = true;
    } else {
        expect(Keyword::To);
    }
    ExprPtr to = parseExpr();
    expect(Keyword::Do);
    return std::make_unique<ForRange>(at, std::move(counter), std::move(from), std::move(to), down,
                                      parseStatement());
}

// try := 'try' statements ('finally' statements | 'except' (handlers | statements)) 'end'
StmtPtr PascalScriptParser::parseTry() {
    const Position at = m_tok.pos;
    advance();
    auto body = std::make_unique<Block>(at);
    parseStatementList(body->statements, {Keyword::Finally, Keyword::Except});
    const StmtKind kind = m_tok.is(Keyword::Finally) ? StmtKind::TryFinally : StmtKind::TryCatch;
    StmtPtr handler;
    const Position handlerAt = m_tok.pos;
    advance();
    if (kind == StmtKind::TryCatch && m_tok.isName(u"on")) {
        handler = parseExceptionHandlers();
    } else {
        auto block = std::make_unique<Block>(handlerAt);
        parseStatementList(block->statements, {Keyword::End});
        handler = std::move(block);
    }
    expect(Keyword::End);
    return std::make_unique<TryStmt>(kind, at, std::move(body), std::move(handler));
}

// handlers := 'on' [NAME ':'] CLASS 'do' statement {';' 'on' ...} [';'] ['else' statements]
// The arms are tried in order: the first whose class is the error's class or one of its
// ancestors handles it; then the else part; with neither, the error goes on. Inside, the error
// is an exception object held in a hidden variable:
//   begin var h := <handled exception>; if h.ClassName in [...] then ... else ... end
StmtPtr PascalScriptParser::parseExceptionHandlers() {
    const Position at = m_tok.pos;
    const std::u16string hidden =
        u"handled exception " + platform::utf8ToUtf16(std::to_string(++m_unit->handlers));
    struct Arm {
        Position pos;
        std::u16string variable;
        std::u16string className;
        StmtPtr body;
    };
    std::vector<Arm> arms;
    while (acceptName(u"on")) {
        Arm arm;
        arm.pos = m_tok.pos;
        arm.className = expectIdentifier();
        if (accept(u":")) {
            arm.variable = std::move(arm.className);
            arm.className = expectIdentifier();
        }
        expect(Keyword::Do);
        arm.body = parseStatement();
        arms.push_back(std::move(arm));
        if (!accept(u";")) {
            break;
        }
    }
    StmtPtr chosen = parseHandlersElse();
    for (auto arm = arms.rbegin(); arm != arms.rend(); ++arm) {
        StmtPtr body = arm->variable.empty() ? std::move(arm->body)
                                             : bindException(std::move(arm->variable), hidden,
                                                             arm->pos, std::move(arm->body));
        chosen =
            std::make_unique<If>(arm->pos, exceptionClassTest(hidden, arm->className, arm->pos),
                                 std::move(body), std::move(chosen));
    }
    auto block = std::make_unique<Block>(at);
    block->statements.push_back(hiddenVariable(hidden, at, u"handled exception"));
    block->statements.push_back(std::move(chosen));
    return block;
}

// The else part of the handlers; without one, the error goes on.
StmtPtr PascalScriptParser::parseHandlersElse() {
    if (!m_tok.is(Keyword::Else)) {
        return std::make_unique<Raise>(m_tok.pos, nullptr);
    }
    auto otherwise = std::make_unique<Block>(m_tok.pos);
    advance();
    parseStatementList(otherwise->statements, {Keyword::End});
    return otherwise;
}

// `h.ClassName in [the class and its descendants]`; a class that is not an exception class
// takes nothing.
ExprPtr PascalScriptParser::exceptionClassTest(const std::u16string& hidden,
                                               const std::u16string& className, Position at) {
    const std::string wanted = platform::utf16ToUtf8(className);
    if (sameName(className, u"Exception")) {
        return std::make_unique<Literal>(at, Value(true));
    }
    auto classes = std::make_unique<ArrayConstructor>(at);
    for (std::string_view name : exceptionClassNames()) {
        if (exceptionClassIs(name, wanted)) {
            classes->items.push_back(
                std::make_unique<Literal>(at, Value(std::u16string(name.begin(), name.end()))));
        }
    }
    if (classes->items.empty()) {
        return std::make_unique<Literal>(at, Value(false));
    }
    classes->depth = 2;
    auto classOf = std::make_unique<Member>(at, std::make_unique<Name>(at, hidden), u"ClassName");
    classOf->depth = 2;
    auto test = std::make_unique<In>(at, std::move(classOf), std::move(classes));
    test->depth = 3;
    return test;
}

// var NAME := INIT (a name), as a statement of its own.
StmtPtr PascalScriptParser::hiddenVariable(std::u16string name, Position at, std::u16string init) {
    auto decl = std::make_unique<VarDecl>(at);
    VarSpec variable;
    variable.pos = at;
    variable.name = std::move(name);
    variable.type = TypeSpec{DeclaredType::Object, u"Exception"};
    variable.init = std::make_unique<Name>(at, std::move(init));
    decl->vars.push_back(std::move(variable));
    return decl;
}

// on E: EConvertError do body  is  begin var E := h; body end
StmtPtr PascalScriptParser::bindException(std::u16string variable, const std::u16string& hidden,
                                          Position at, StmtPtr body) {
    auto block = std::make_unique<Block>(at);
    block->statements.push_back(hiddenVariable(std::move(variable), at, hidden));
    block->statements.push_back(std::move(body));
    return block;
}

// raise := 'raise' [expr]
StmtPtr PascalScriptParser::parseRaise() {
    const Position at = m_tok.pos;
    advance();
    return std::make_unique<Raise>(at, atStatementEnd() ? nullptr : parseExpr());
}

// with := 'with' expr {',' expr} 'do' statement;  with a, b do s  is  with a do with b do s
// An object's members are looked up when run. A record's fields are known here: the record
// goes into a hidden variable (sharing it, so that fields change in place) and its field
// names inside the statement become fields of that variable.
StmtPtr PascalScriptParser::parseWith() {
    const Position at = m_tok.pos;
    advance();
    std::vector<std::pair<ExprPtr, std::u16string>> objects;  // with the hidden name of a record
    const std::size_t outerRecords = m_withRecords.size();
    do {
        ExprPtr object = parseExpr();
        std::u16string hidden;
        if (object.get() == m_lastPostfix && m_lastShape.lows.empty() && m_lastShape.record) {
            hidden = u"with record " + platform::utf8ToUtf16(std::to_string(++m_unit->withRecords));
            m_withRecords.emplace_back(hidden, m_lastShape.record);
        }
        objects.emplace_back(std::move(object), std::move(hidden));
    } while (accept(u","));
    expect(Keyword::Do);
    StmtPtr body = parseStatement();
    m_withRecords.resize(outerRecords);
    while (!objects.empty()) {
        auto& [object, hidden] = objects.back();
        if (hidden.empty()) {
            body = std::make_unique<With>(at, std::move(object), std::move(body));
        } else {
            auto decl = std::make_unique<VarDecl>(at);
            VarSpec holder;
            holder.pos = at;
            holder.name = std::move(hidden);
            holder.init = std::move(object);
            decl->vars.push_back(std::move(holder));
            auto block = std::make_unique<Block>(at);
            block->statements.push_back(std::move(decl));
            block->statements.push_back(std::move(body));
            body = std::move(block);
        }
        objects.pop_back();
    }
    return body;
}

// exit := 'exit' ['(' [expr] ')']; Exit(value) sets the function's result first
StmtPtr PascalScriptParser::parseExit() {
    const Position at = m_tok.pos;
    advance();
    if (accept(u"(")) {
        if (!accept(u")")) {
            ExprPtr value = parseExpr();
            expect(u")");
            return std::make_unique<Return>(at, std::move(value));
        }
    }
    return std::make_unique<Jump>(StmtKind::Exit, at);
}

// simple := designator ':=' expr | designator   (a call, with or without brackets)
StmtPtr PascalScriptParser::parseSimpleStatement() {
    const Position at = m_tok.pos;
    ExprPtr target = parsePostfix(parseNameOrLiteral());
    // A record stored into an element or a field is copied: records are values.
    const int copyDepth =
        target.get() == m_lastPostfix && m_lastShape.lows.empty() && m_lastShape.record
            ? m_lastShape.record->depth
            : 0;
    if (accept(u":=")) {
        auto assign = std::make_unique<Assign>(at, std::move(target), AssignOp::Set, parseExpr());
        assign->copyDepth = copyDepth;
        return assign;
    }
    if (target->kind == ExprKind::Index || m_tok.is(u"=")) {
        failExpected("':='");  // `x = 1;` is a comparison, not an assignment, in Pascal
    }
    return std::make_unique<ExpressionStmt>(at, std::move(target));
}

// ---------------------------------------------------------------------------------------------
// Expressions

// expr := binary, Pascal precedence (LanguageTraits)
ExprPtr PascalScriptParser::parseExpr() {
    Nesting nesting(*this);
    return parseBinary(0);
}

// Low(a) and High(a) of a declared array are its constant bounds. SetLength of a dynamic
// array of records gets the record's zero as a third argument: each new element starts as one.
ExprPtr PascalScriptParser::foldCall(Call& call) const {
    if (call.callee->kind != ExprKind::Name || call.args.empty()) {
        return nullptr;
    }
    const std::u16string& function = static_cast<const Name&>(*call.callee).name;
    if (sameName(function, u"SetLength") && call.args.size() == 2) {
        const DeclaredShape& array = m_argumentShapes.front();
        if (array.lows.size() == 1 && array.record) {
            call.args.push_back(recordZero(*array.record, call.pos));
        }
        return nullptr;
    }
    if (call.args.size() != 1) {
        return nullptr;
    }
    // TShade(i): a cast to an enumeration is the ordinal itself.
    if (const ParsedType* type = findType(function);
        type != nullptr && type->ordinal && !findName(function)) {
        return std::move(call.args.front());
    }
    const bool low = sameName(function, u"Low");
    if ((!low && !sameName(function, u"High")) || call.args.front()->kind != ExprKind::Name) {
        return nullptr;
    }
    const std::u16string& argument = static_cast<const Name&>(*call.args.front()).name;
    const Symbol* array = findName(argument);
    if (array != nullptr && array->staticArray) {
        return integerLiteral(call.pos, low ? array->shape.lows.front() : array->high);
    }
    if (const ParsedType* type = findType(argument); array == nullptr && type && type->ordinal) {
        return integerLiteral(call.pos, low ? type->ordinal->first : type->ordinal->second);
    }
    return nullptr;
}

// On sets (by declaration, or set constructors on both sides), + - * are union, difference
// and intersection, = <> equality and <= >= inclusion: calls of the hidden set functions.
ExprPtr PascalScriptParser::setOperation(const Token& op, ExprPtr& left, ExprPtr& right) {
    struct SetOperator {
        Operator op;
        std::u16string_view function;  // a hidden built-in (SetFunctions.h)
        bool swapped;                  // a >= b is b <= a
        bool negated;                  // a <> b is not (a = b)
        bool givesSet;
    };
    static constexpr SetOperator kOperators[] = {
        {Operator::Add, u"set union", false, false, true},
        {Operator::Subtract, u"set difference", false, false, true},
        {Operator::Multiply, u"set intersection", false, false, true},
        {Operator::Equal, u"set equal", false, false, false},
        {Operator::NotEqual, u"set equal", false, true, false},
        {Operator::LessEqual, u"set subset", false, false, false},
        {Operator::GreaterEqual, u"set subset", true, false, false},
    };
    const auto constructor = [](const Expr& e) { return e.kind == ExprKind::ArrayConstructor; };
    const bool sets = (left->isSet || constructor(*left)) && (right->isSet || constructor(*right));
    const auto found = std::find_if(std::begin(kOperators), std::end(kOperators),
                                    [&](const SetOperator& o) { return o.op == op.binary; });
    if (!sets || found == std::end(kOperators)) {
        return nullptr;
    }
    const Expr* l = left.get();
    const Expr* r = right.get();
    auto call = std::make_unique<Call>(
        op.pos, std::make_unique<Name>(op.pos, std::u16string(found->function)));
    call->args.push_back(std::move(found->swapped ? right : left));
    call->args.push_back(std::move(found->swapped ? left : right));
    call->isSet = found->givesSet;
    ExprPtr result = finish(std::move(call), {l, r});
    if (found->negated) {
        const Expr* inner = result.get();
        result = finish(std::make_unique<Unary>(op.pos, UnaryOp::LogicalNot, std::move(result)),
                        {inner});
    }
    return result;
}

std::optional<Value> PascalScriptParser::constantOfName(const std::u16string& name) const {
    const Symbol* symbol = findName(name);
    return symbol != nullptr ? symbol->constant : std::nullopt;
}

// A name starts with what its declaration says; inside `with` a field of an open record comes
// first, as in Delphi.
DeclaredShape PascalScriptParser::shapeOfPrimary(ExprPtr& base) {
    if (base->kind != ExprKind::Name) {
        return {};
    }
    DeclaredShape shape;
    if (ExprPtr field = fieldOfWithRecord(static_cast<const Name&>(*base), shape)) {
        base = std::move(field);
        return shape;
    }
    const Symbol* symbol = findName(static_cast<const Name&>(*base).name);
    if (symbol == nullptr) {
        return {};
    }
    // A function named without brackets is called: its result's layout.
    const bool plain = symbol->shape.lows.empty() && !symbol->shape.record && !symbol->shape.set;
    return plain ? symbol->resultShape : symbol->shape;
}

DeclaredShape PascalScriptParser::shapeOfResult(const Call& call) {
    if (call.callee->kind != ExprKind::Name) {
        return {};
    }
    const Symbol* symbol = findName(static_cast<const Name&>(*call.callee).name);
    return symbol != nullptr ? symbol->resultShape : DeclaredShape{};
}

// `X` inside `with r do`: the field X of the record held in the with's hidden variable.
ExprPtr PascalScriptParser::fieldOfWithRecord(const Name& name, DeclaredShape& shape) const {
    for (auto open = m_withRecords.rbegin(); open != m_withRecords.rend(); ++open) {
        const auto& fields = open->second->fields;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (sameName(fields[i].name, name.name)) {
                auto index = std::make_unique<Index>(name.pos,
                                                     std::make_unique<Name>(name.pos, open->first));
                index->indices.push_back(integerLiteral(name.pos, static_cast<std::int64_t>(i)));
                index->lows.push_back(0);
                index->depth = 2;
                shape = fields[i].shape;
                return index;
            }
        }
    }
    return nullptr;
}

}  // namespace tarn::script
