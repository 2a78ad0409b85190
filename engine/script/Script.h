// The script engine's public interface: one report script, compiled once, run, then asked
// for its variables; expressions and event procedures run against the same globals.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/script/RunLimit.h"
#include "engine/value/ScriptError.h"
#include "engine/value/Value.h"

namespace tarn::script {

class BuiltinContext;

enum class ScriptLanguage : std::uint8_t { CppScript, PascalScript };

// A host function as registered with its Pascal-syntax declaration text.
struct FunctionInfo {
    std::u16string declaration;  // "function Get_Data(d,id:Integer): double;"
    std::u16string category;     // "Tarn"
    std::u16string description;
    std::u16string name;  // parsed from the declaration
    int parameterCount = 0;
    std::vector<DeclaredType> parameterTypes;
    DeclaredType resultType = DeclaredType::Variant;  // Variant for procedures
};

// Receives the called name as declared and the argument values in order, unconverted.
using UserFunctionCallback =
    std::function<Value(std::u16string_view name, std::span<const Value> args)>;
// Reads a report variable by name for `<Name>`; nullopt when the report has none.
using ReportVariableResolver = std::function<std::optional<Value>(std::u16string_view name)>;
// Reads a call of the script's program that names no script routine or host function (a
// report's aggregate, SUM(<Sales."Amount">, MasterData1)), given the name and the arguments as
// written: the name of the report variable whose value stands for the call from then on, or
// nullopt to resolve the call as usual. It may throw ScriptError with `at`.
using CallReader = std::function<std::optional<std::u16string>(
    std::u16string_view name, std::span<const std::u16string> arguments, const SourcePosition& at)>;

class Script {
public:
    Script();
    ~Script();
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    void setLanguage(ScriptLanguage language);
    ScriptLanguage language() const;
    // The script text and the file it came from (for error messages and as the folder of
    // `#include` and `uses` files); an empty path means the report's embedded script.
    void setSource(std::u16string text, std::filesystem::path fileName = {});

    // Parses the declaration; ScriptError when it is not a valid Pascal function or procedure
    // heading. Accepts "function Is_Update(path:String;): Integer;" and "function F(): String;".
    void addFunction(std::u16string_view declaration, std::u16string_view category,
                     std::u16string_view description);
    const std::vector<FunctionInfo>& functions() const;
    void setUserFunctionCallback(UserFunctionCallback callback);

    // A named global object (report objects, "Report"); visible to the script by that name.
    void addGlobalObject(std::u16string name, ObjectRef object);
    void clearGlobalObjects();
    void setReportVariableResolver(ReportVariableResolver resolver);
    // Asked while the program compiles, for calls before a built-in of the same name; lone
    // expressions (evaluate) never ask it.
    void setCallReader(CallReader reader);
    // The program's services for built-ins (clock, ShowMessage, random); a default writes
    // ShowMessage to standard error and uses the system clock.
    void setBuiltinContext(std::shared_ptr<BuiltinContext> context);

    // Syntax, names and argument counts of host functions; ScriptError with position.
    // Nothing runs. Called implicitly by run() when the source changed.
    void compile();
    // Resets the script variables to their initial values and runs the main block.
    void run();
    // An expression in the script's language, with the script's variables and functions
    // (after run()). ScriptError with the expression's position on failure.
    Value evaluate(std::u16string_view expression);
    // Compiles the expression as evaluate() does, without evaluating it: the same ScriptError
    // for its syntax and names, before anything runs.
    void checkExpression(std::u16string_view expression);
    // Calls a procedure of the script (event handlers such as Memo1OnBeforePrint(Sender)).
    bool hasProcedure(std::u16string_view name) const;
    Value callProcedure(std::u16string_view name, std::span<const Value> args);
    // The same; the values of the procedure's `var` parameters come back in args (the
    // OnGetValue(VarName, var Value) handlers of data sets).
    Value callProcedureWithVarArgs(std::u16string_view name, std::span<Value> args);

    // A top-level script variable after the run; nullopt when the script declares none of
    // that name (an unassigned variable gives an unassigned value, not nullopt).
    std::optional<Value> variable(std::u16string_view name) const;
    void setVariable(std::u16string_view name, const Value& value);

    // Guards against scripts that never end (fuzzing, tests): 0 means no limit.
    void setStepLimit(std::uint64_t steps);
    // A deadline or cancel for the runs, expressions and procedures from now on (RunStoppedError
    // when it strikes); null for none.
    void setRunLimit(std::shared_ptr<const RunLimit> limit);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace tarn::script
