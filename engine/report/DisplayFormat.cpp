// A memo's DisplayFormat applied to an expression's value.
#include "engine/report/DisplayFormat.h"

#include <array>

#include "engine/builtins/Builtins.h"
#include "platform/LocaleFormats.h"

namespace tarn::engine {
namespace {

using script::Value;

Value callBuiltin(std::u16string_view name, script::BuiltinContext& context,
                  std::array<Value, 2> args) {
    const auto* function = script::findBuiltinFunction(name);
    if (!function) {
        return args[1];
    }
    return function->call(context, args);
}

std::u16string numberText(const Value& value, std::u16string_view pattern,
                          script::BuiltinContext& context) {
    if (pattern.find(u'%') != std::u16string_view::npos) {
        return callBuiltin(u"Format", context, {Value(pattern), Value::array({value})}).toText();
    }
    return callBuiltin(u"FormatFloat", context, {Value(pattern), value}).toText();
}

// The memo's own separators replace the host's in the formatted text.
std::u16string withSeparators(std::u16string text, const ReportObject& view) {
    auto decimal = view.attribute(u"DisplayFormat.DecimalSeparator");
    auto host = platform::localeFormats().decimalSeparator;
    if (decimal.size() == 1 && decimal[0] != host) {
        for (auto& c : text) {
            if (c == host) {
                c = decimal[0];
            }
        }
    }
    return text;
}

}  // namespace

std::u16string displayText(const Value& value, const ReportObject& view,
                           script::BuiltinContext& context) {
    auto kind = view.attribute(u"DisplayFormat.Kind", u"fkText");
    auto pattern = view.attribute(u"DisplayFormat.FormatStr");
    if (kind == u"fkText" || pattern.empty() || value.isUnassigned() || value.isNull()) {
        return value.toText();
    }
    if (kind == u"fkNumeric" && (value.isNumber() || value.isText())) {
        return withSeparators(numberText(value, pattern, context), view);
    }
    if (kind == u"fkDateTime" && (value.isNumber() || value.isText())) {
        return callBuiltin(u"FormatDateTime", context, {Value(pattern), value}).toText();
    }
    if (kind == u"fkBoolean") {
        auto comma = pattern.find(u',');
        if (comma != std::u16string::npos) {
            return value.toBoolean() ? pattern.substr(comma + 1) : pattern.substr(0, comma);
        }
    }
    return value.toText();
}

}  // namespace tarn::engine
