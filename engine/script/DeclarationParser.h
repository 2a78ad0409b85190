// Host function declarations in Pascal syntax ("function Get_Data(d,id:Integer): double;") to
// the name, parameter types and result type the resolver checks calls against.
#pragma once

#include <string_view>

#include "engine/script/Script.h"

namespace tarn::script {

// Fills name, parameterCount, parameterTypes and resultType (Variant for procedures);
// ScriptError with the column when the text is not a function or procedure heading.
FunctionInfo parseFunctionDeclaration(std::u16string_view declaration);

}  // namespace tarn::script
