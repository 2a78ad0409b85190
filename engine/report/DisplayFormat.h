// A memo's DisplayFormat applied to an expression's value: numbers by a Format or FormatFloat
// pattern, dates by a FormatDateTime pattern (or a Jalali one, "jalali:yyyy/mm/dd"), booleans by
// "No,Yes"; else the value's text.
#pragma once

#include <string>

#include "engine/report/ReportObject.h"
#include "engine/value/Value.h"

namespace tarn::script {
class BuiltinContext;
}

namespace tarn::engine {

std::u16string displayText(const script::Value& value, const ReportObject& view,
                           script::BuiltinContext& context);

}  // namespace tarn::engine
