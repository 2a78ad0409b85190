// Dispatch to the C++Script or PascalScript parser.
#include "engine/script/Frontend.h"

#include "engine/script/CppScriptParser.h"
#include "engine/script/PascalScriptParser.h"

namespace tarn::script {

// Any language value other than PascalScript goes to the C++Script parser.
ast::Program parseProgram(ScriptLanguage language, std::u16string_view text,
                          const std::string& fileName, const std::filesystem::path& folder,
                          const SourceLoader& loader) {
    if (language == ScriptLanguage::PascalScript) {
        return PascalScriptParser::parseProgram(text, fileName, folder, loader);
    }
    return CppScriptParser::parseProgram(text, fileName, folder, loader);
}

// The same choice as parseProgram, for a single expression with nothing left over.
ast::ExprPtr parseExpression(ScriptLanguage language, std::u16string_view text) {
    if (language == ScriptLanguage::PascalScript) {
        return PascalScriptParser::parseExpression(text);
    }
    return CppScriptParser::parseExpression(text);
}

}  // namespace tarn::script
