// A memo's DisplayFormat applied to an expression's value.
#include "engine/report/DisplayFormat.h"

#include <array>

#include "engine/builtins/Builtins.h"
#include "engine/report/JalaliDateFormat.h"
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

// The memo's own separators replace the host's in the formatted text, in one pass so that a
// decimal comma never turns into a thousands comma. A memo that names its decimal separator and
// not its thousands separator, where the two would be the same sign, gets the host's decimal
// sign between its thousands ("1.234.567,89" for a decimal comma on a host writing
// "1,234,567.89").
std::u16string withSeparators(std::u16string text, const ReportObject& view) {
    const auto& host = platform::localeFormats();
    const auto* decimalAttribute = view.findAttribute(u"DisplayFormat.DecimalSeparator");
    const auto* thousandAttribute = view.findAttribute(u"DisplayFormat.ThousandSeparator");
    const std::u16string decimal = decimalAttribute && decimalAttribute->size() == 1
                                       ? *decimalAttribute
                                       : std::u16string(1, host.decimalSeparator);
    std::u16string thousand =
        thousandAttribute ? *thousandAttribute : std::u16string(1, host.thousandSeparator);
    if (!thousandAttribute && thousand == decimal) {
        thousand = std::u16string(1, host.decimalSeparator);
    }
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        if (c == host.decimalSeparator) {
            out += decimal;
        } else if (c == host.thousandSeparator) {
            out += thousand;
        } else {
            out += c;
        }
    }
    return out;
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
    if (kind == u"fkDateTime" && (value.isNumber() || value.isText()) && isJalaliPattern(pattern)) {
        return formatJalaliDate(pattern, value.toDateTime());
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
