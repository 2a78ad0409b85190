// PascalScript tokens to the shared syntax tree: program, uses, var/const sections, nested
// routines, statements and expressions with Pascal precedence.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/script/Ast.h"
#include "engine/script/ParserBase.h"
#include "engine/script/SourceLoader.h"

namespace tarn::script {

class PascalScriptParser final : private ParserBase {
public:
    // `uses` files are read through `loader`, relative to `folder` (the script's folder).
    static ast::Program parseProgram(std::u16string_view text, const std::string& fileName,
                                     const std::filesystem::path& folder,
                                     const SourceLoader& loader);
    // One expression (memo text, `evaluate`); ScriptError when text is left over.
    static ast::ExprPtr parseExpression(std::u16string_view text);

private:
    // What the parser keeps of a declared name: arrays index from their declared low bounds,
    // which the tree (0-based, like C++Script arrays) does not carry; integer constants give
    // those bounds.
    struct Symbol {
        DeclaredShape shape;    // array low bounds (outermost first) and record
        std::int64_t high = 0;  // the outermost high bound of a static array
        bool staticArray = false;
        std::optional<std::int64_t> integer;
        std::optional<Value> constant;  // of a constant whose value is known while parsing
        DeclaredShape resultShape;      // of a function returning a record
        std::optional<std::pair<std::int64_t, std::int64_t>> ordinalRange;  // of a type name
    };
    using Scope = std::unordered_map<std::u16string, Symbol>;  // by folded name
    struct ParsedType {
        ast::TypeSpec typeSpec;
        std::vector<std::pair<std::int64_t, std::int64_t>> bounds;  // array[low..high, ...]
        // An enumeration's first and last ordinal: the bounds of array[TShade] and
        // Low/High(TShade).
        std::optional<std::pair<std::int64_t, std::int64_t>> ordinal;
        DeclaredShape shape;  // every dimension (a dynamic one counts from 0) and the record
        // The record each element of the static dimensions is (arrays of records), else null.
        std::shared_ptr<const RecordLayout> elementRecord() const;
    };
    // Shared by the parsers of the program and of its `uses` files.
    struct Unit {
        std::vector<Scope> scopes;                 // innermost last; [0] holds the globals
        std::vector<ast::StmtPtr> usedMainBlocks;  // main blocks of used files, run first
        std::unordered_map<std::u16string, ParsedType> types;  // named types, folded
        int withRecords = 0;  // numbers the hidden variables of `with` records
        int handlers = 0;     // numbers the hidden variables of exception handlers
    };

    PascalScriptParser(Lexer& lexer, ast::Program* program, Unit* unit, Inclusion* inclusion,
                       int depth);

    // Program structure.
    std::unique_ptr<ast::Block> parseUnit();
    void parseUses();
    void useFile(const std::u16string& name, ast::Position at);
    bool parseSection(std::vector<ast::StmtPtr>& declarations,
                      std::vector<std::unique_ptr<ast::Routine>>& routines);
    void parseVarSection(std::vector<ast::StmtPtr>& declarations);
    ast::VarSpec declareVariable(const std::u16string& name, ast::Position at,
                                 const ParsedType& type);
    std::shared_ptr<const RecordLayout> parseRecord();
    ast::ExprPtr recordZero(const RecordLayout& layout, ast::Position at) const;
    ast::ExprPtr fieldZero(const RecordField& field, std::size_t dimension, ast::Position at) const;
    void parseConstSection(std::vector<ast::StmtPtr>& declarations);
    ast::ExprPtr parseArrayConstant(const ParsedType& type, std::size_t dimension);
    ast::ExprPtr parseRecordConstant(const RecordLayout& layout);
    ast::ExprPtr parseConstantOf(DeclaredType type);
    void parseTypeSection(std::vector<ast::StmtPtr>& declarations);
    std::int64_t parseEnumeration(std::vector<ast::StmtPtr>& declarations);
    const ParsedType* findType(const std::u16string& name) const;
    ast::ExprPtr emptySet(ast::Position at) const;
    std::unique_ptr<ast::Routine> parseRoutine();
    void parseParameters(ast::Routine& routine);
    void parseParameterGroup(ast::Routine& routine);
    ParsedType parseType();
    ParsedType parseSubrange();
    static ast::TypeSpec valueTypeSpec(const ParsedType& type);
    static int valueDepth(const ParsedType& type);
    static Symbol symbolOf(const ParsedType& type);
    ast::ExprPtr zeroOf(const ParsedType& type, ast::Position at) const;
    std::pair<std::int64_t, std::int64_t> parseBounds();
    std::optional<std::int64_t> foldInteger(const ast::Expr& expr) const;
    std::optional<std::int64_t> foldBinary(const ast::Binary& binary) const;
    std::int64_t constantInteger(const ast::Expr& expr) const;
    void declareName(const std::u16string& name, Symbol symbol);
    const Symbol* findName(const std::u16string& name) const;

    // Statements.
    std::unique_ptr<ast::Block> parseCompound();
    void parseStatementList(std::vector<ast::StmtPtr>& list, std::initializer_list<Keyword> ends);
    bool atStatementEnd();
    ast::StmtPtr parseStatement();
    ast::StmtPtr parseKeywordStatement();
    ast::StmtPtr parseIf();
    ast::StmtPtr parseCase();
    void parseCaseArm(ast::Switch& statement);
    ast::StmtPtr parseWhile();
    ast::StmtPtr parseRepeat();
    ast::StmtPtr parseFor();
    ast::StmtPtr parseTry();
    ast::StmtPtr parseExceptionHandlers();
    ast::StmtPtr parseHandlersElse();
    ast::ExprPtr exceptionClassTest(const std::u16string& hidden, const std::u16string& className,
                                    ast::Position at);
    ast::StmtPtr hiddenVariable(std::u16string name, ast::Position at, std::u16string init);
    ast::StmtPtr bindException(std::u16string variable, const std::u16string& hidden,
                               ast::Position at, ast::StmtPtr body);
    ast::StmtPtr parseRaise();
    ast::StmtPtr parseWith();
    ast::StmtPtr parseExit();
    ast::StmtPtr parseSimpleStatement();

    // Expressions: the grammar is shared; these supply Pascal's parts.
    ast::ExprPtr parseExpr() override;
    ast::ExprPtr foldCall(ast::Call& call) const override;
    DeclaredShape shapeOfPrimary(ast::ExprPtr& base) override;
    DeclaredShape shapeOfResult(const ast::Call& call) override;
    ast::ExprPtr setOperation(const Token& op, ast::ExprPtr& left, ast::ExprPtr& right) override;
    ast::ExprPtr fieldOfWithRecord(const ast::Name& name, DeclaredShape& shape) const;
    std::optional<Value> constantOfName(const std::u16string& name) const override;

    ast::Program* m_program;
    Unit* m_unit;
    // Records opened by `with`, innermost last: the hidden variable holding each and its layout.
    std::vector<std::pair<std::u16string, std::shared_ptr<const RecordLayout>>> m_withRecords;
};

}  // namespace tarn::script
