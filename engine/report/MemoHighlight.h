// Conditional formatting of memos (Highlight): the conditions a memo carries, in their order,
// and the look the first that holds gives one printed copy. The design is never changed.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/report/PreparationHost.h"
#include "engine/report/PreparedPage.h"
#include "engine/report/ReportObject.h"

namespace tarn::engine {

struct HighlightRule {
    std::u16string condition;
    std::optional<FontSpec> font;  // none when ApplyFont is False
    std::optional<Rgb> fill;       // none: the memo keeps its own fill
    bool visible = true;           // False hides the printed copy
};

// The memo's `Highlight.*` properties (the older form, one rule) or else its `TfrxHighlight`
// children, in order; rules without a condition are left out. `font` is the memo's own font,
// which a rule's font properties change.
std::vector<HighlightRule> highlightRulesOf(const ReportObject& memo, const FontSpec& font);

// Each highlight condition of the memos under root, with its memo.
void forEachHighlightCondition(
    ReportObject& root,
    const std::function<void(ReportObject& memo, std::u16string_view condition)>& visit);

// Gives the printed memo the look of its first rule whose condition holds, `Value` standing for
// the memo's value; false when that rule hides it. A failing condition fails naming the memo.
bool applyHighlight(PreparedText& item, ReportObject& memo, PreparationHost& host);

}  // namespace tarn::engine
