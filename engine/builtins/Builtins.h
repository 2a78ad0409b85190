// The built-in functions and classes that every script sees, registered from one table.
#pragma once

#include <cstdint>
#include <random>
#include <span>
#include <string_view>
#include <vector>

#include "engine/value/Value.h"
#include "platform/Clock.h"

namespace tarn::script {

// What a built-in may ask of the program that runs the script.
class BuiltinContext {
public:
    virtual ~BuiltinContext() = default;
    virtual const platform::Clock& clock() const = 0;
    // ShowMessage: a dialog in the panel; a line on standard error in the service and the tool.
    virtual void showMessage(std::u16string_view text) = 0;
    virtual std::mt19937_64& random() = 0;
};

using BuiltinCall = Value (*)(BuiltinContext& context, std::span<Value> args);

struct BuiltinFunction {
    std::u16string_view name;  // matched without regard to case
    int minArgs;
    int maxArgs;              // -1: any number
    std::uint32_t byRefMask;  // bit i: argument i is a var parameter written back after the call
    BuiltinCall call;
    // What report authors see in `tarn_report functions` and the designer's function tree.
    std::u16string_view category;
    std::u16string_view usage;  // the call with its parameters, as written in a script
    std::u16string_view description;
};

struct BuiltinClass {
    std::u16string_view name;  // `new TStringList()` in C++Script, `TStringList.Create` in Pascal
    // The class's Create; `self` tells the exception classes, which share one, apart.
    ObjectRef (*create)(const BuiltinClass& self, BuiltinContext& context, std::span<Value> args);
    bool isException = false;  // one of ExceptionClasses.h: also has CreateFmt
};

// Every built-in function, in one table; names are unique without regard to case.
std::span<const BuiltinFunction> builtinFunctions();
// TStringList and every exception class.
std::span<const BuiltinClass> builtinClasses();
const BuiltinFunction* findBuiltinFunction(std::u16string_view name);
const BuiltinClass* findBuiltinClass(std::u16string_view name);
// The categories of builtinFunctions(), in table order, each once.
std::vector<std::u16string_view> builtinCategories();

}  // namespace tarn::script
