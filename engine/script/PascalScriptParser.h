// PascalScript tokens to the shared syntax tree: program, uses, var/const sections, nested
// routines, statements and expressions with Pascal precedence.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/script/Ast.h"
#include "engine/script/ParserBase.h"
#include "engine/script/SourceLoader.h"

namespace tarn::script {

class PascalScriptParser : private ParserBase {
public:
    // `uses` files are read through `loader`, relative to `folder` (the script's folder).
    static ast::Program parseProgram(std::u16string_view text, const std::string& fileName,
                                     const std::filesystem::path& folder,
                                     const SourceLoader& loader);
    // One expression (memo text, `evaluate`); ScriptError when text is left over.
    static ast::ExprPtr parseExpression(std::u16string_view text);
};

}  // namespace tarn::script
