// Dispatch to the C++Script or PascalScript parser.
#include "engine/script/Frontend.h"

#include "engine/script/CppScriptParser.h"

namespace tarn::script {

ast::Program parseProgram(ScriptLanguage language, std::u16string_view text,
                          const std::string& fileName, const std::filesystem::path& folder,
                          const SourceLoader& loader) {
    if (language == ScriptLanguage::PascalScript) {
        throw ScriptError("PascalScript is not supported yet", SourcePosition{fileName, 1, 1});
    }
    return CppScriptParser::parseProgram(text, fileName, folder, loader);
}

ast::ExprPtr parseExpression(ScriptLanguage language, std::u16string_view text) {
    if (language == ScriptLanguage::PascalScript) {
        throw ScriptError("PascalScript is not supported yet", SourcePosition{{}, 1, 1});
    }
    return CppScriptParser::parseExpression(text);
}

}  // namespace tarn::script
