// The choice of front end by script language: both give the same tree.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/script/Ast.h"
#include "engine/script/Script.h"
#include "engine/script/SourceLoader.h"

namespace tarn::script {

ast::Program parseProgram(ScriptLanguage language, std::u16string_view text,
                          const std::string& fileName, const std::filesystem::path& folder,
                          const SourceLoader& loader);
ast::ExprPtr parseExpression(ScriptLanguage language, std::u16string_view text);

}  // namespace tarn::script
