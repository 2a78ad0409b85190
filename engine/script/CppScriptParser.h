// C++Script tokens to the shared syntax tree: directives, declarations, routines, statements
// and expressions with C precedence.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/script/Ast.h"
#include "engine/script/ParserBase.h"
#include "engine/script/SourceLoader.h"

namespace tarn::script {

class CppScriptParser final : private ParserBase {
public:
    // `#include` files are read through `loader`, relative to `folder` (the script's folder).
    static ast::Program parseProgram(std::u16string_view text, const std::string& fileName,
                                     const std::filesystem::path& folder,
                                     const SourceLoader& loader);
    // One expression (memo text, `evaluate`); ScriptError when text is left over.
    static ast::ExprPtr parseExpression(std::u16string_view text);

private:
    CppScriptParser(Lexer& lexer, ast::Program* program, Inclusion* inclusion, int depth);

    void parseTopLevel();
    void parseDirective();
    void parseDefine();
    void parseInclude();
    void includeFile(const std::u16string& name, ast::Position at);
    void parseDeclarationOrRoutine();
    std::unique_ptr<ast::Routine> parseRoutine(ast::TypeSpec result, bool isVoid,
                                               std::u16string name, ast::Position at);
    void parseParameters(ast::Routine& routine);

    // Statements.
    bool atDeclaration();
    ast::TypeSpec parseType();
    std::unique_ptr<ast::VarDecl> parseVarDecl(ast::TypeSpec type, std::u16string firstName,
                                               ast::Position at);
    void parseVarSpec(ast::VarSpec& varSpec);
    ast::StmtPtr parseStatement();
    std::unique_ptr<ast::Block> parseBlock();
    ast::StmtPtr parseKeywordStatement();
    ast::StmtPtr parseIf();
    ast::StmtPtr parseSwitch();
    ast::StmtPtr parseWhile();
    ast::StmtPtr parseDoWhile();
    ast::StmtPtr parseFor();
    ast::StmtPtr parseTry();
    ast::StmtPtr parseReturn();
    ast::StmtPtr parseSimpleStatement();  // assignment, ++/--, call; no ';'
    std::vector<ast::StmtPtr> parseSimpleList(std::u16string_view end);
    ast::ExprPtr parseCondition();  // ( expr )

    // expr := binary [ '?' expr ':' expr ]
    ast::ExprPtr parseExpr() override;

    ast::Program* m_program;
};

}  // namespace tarn::script
