// IIF takes all three values already evaluated; ShowMessage goes to the program's own display.
#include "engine/builtins/OtherFunctions.h"

#include "engine/value/ExceptionClasses.h"
#include "engine/value/ScriptError.h"

namespace tarn::script {

Value iifFunction(BuiltinContext&, std::span<Value> args) {
    return args[0].toBoolean() ? args[1] : args[2];
}

Value showMessageFunction(BuiltinContext& context, std::span<Value> args) {
    context.showMessage(args[0].toText());
    return Value();
}

Value abortFunction(BuiltinContext&, std::span<Value>) {
    throw ScriptError(exception_class::kAbort, "Operation aborted");
}

}  // namespace tarn::script
