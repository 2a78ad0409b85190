// Expressions inside memo texts: "Total: [Sum]" with the memo's delimiters ("[" and "]" unless
// the memo's ExpressionDelimiters says otherwise).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/report/ReportObject.h"

namespace tarn::engine {

using ExpressionEvaluator = std::function<std::u16string(std::u16string_view expression)>;

// Replaces each delimited expression by what `evaluate` returns. Delimiters nest inside an
// expression and are ignored inside quoted texts there; an expression that is never closed,
// or an empty one, stays as written.
std::u16string expandMemoText(std::u16string_view text, std::u16string_view open,
                              std::u16string_view close, const ExpressionEvaluator& evaluate);

// "[,]" → {"[", "]"}; the brackets when the property is absent or malformed.
std::pair<std::u16string, std::u16string> expressionDelimiters(std::u16string_view property);

// Each expression in the texts of the memos under root that allow expressions, with its memo.
void forEachMemoExpression(
    ReportObject& root,
    const std::function<void(ReportObject& memo, std::u16string_view expression)>& visit);

}  // namespace tarn::engine
