// Conditional formatting of memos.
#include "engine/report/MemoHighlight.h"

#include "engine/report/FileNumberFormat.h"
#include "engine/report/ViewStyle.h"
#include "engine/value/DateTimeValue.h"
#include "platform/AsciiText.h"

namespace tarn::engine {
namespace {

// An absent property and a property that is not an integer both give no colour. Otherwise the
// result is whatever `colorFromValue` gives for the number.
std::optional<Rgb> colorOf(const ReportObject& object, const std::u16string& name) {
    const auto* text = object.findAttribute(name);
    if (!text) {
        return std::nullopt;
    }
    auto value = parseIntegerText(*text);
    return value ? colorFromValue(*value) : std::nullopt;
}

// One rule from properties named prefix + "Condition", prefix + "Font.Color", ... A font the
// rule does not name keeps the memo's, but turns red: the colour the original designer gives a
// new highlight, which its files then leave out.
HighlightRule ruleOf(const ReportObject& object, const std::u16string& prefix,
                     const FontSpec& memoFont) {
    HighlightRule rule;
    // An absent condition is empty, and the caller drops such rules.
    rule.condition = object.attribute(prefix + u"Condition");
    FontSpec highlighted = memoFont;
    highlighted.color = Rgb{255, 0, 0};
    // ApplyFont and ApplyFill default to true when the properties are absent.
    if (object.boolean(prefix + u"ApplyFont", true)) {
        rule.font = fontOf(object, prefix + u"Font.", highlighted);
    }
    if (object.boolean(prefix + u"ApplyFill", true)) {
        // `prefix + "Color"` is tried first; `Fill.BackColor` is used only when it gives no
        // colour.
        rule.fill = colorOf(object, prefix + u"Color");
        if (!rule.fill) {
            rule.fill = colorOf(object, prefix + u"Fill.BackColor");
        }
    }
    rule.visible = object.boolean(prefix + u"Visible", true);
    return rule;
}

// A condition made only of blanks counts as none.
bool hasCondition(const HighlightRule& rule) {
    return !platform::trimmed(rule.condition).empty();
}

// `Value` in a condition: the number, date or text a memo that is one expression shows, else
// its text.
script::Value memoValueOf(const PreparedText& item) {
    // Numbers and dates keep their shown value. Every other kind falls through to the memo's text.
    switch (item.shown.kind) {
        case ShownKind::Number:
            return script::Value(item.shown.value);
        case ShownKind::DateTime:
            return script::Value::dateTime(item.shown.value);
        case ShownKind::Text:
            break;
    }
    return script::Value(item.text);
}

}  // namespace

std::vector<HighlightRule> highlightRulesOf(const ReportObject& memo, const FontSpec& font) {
    std::vector<HighlightRule> rules;
    // The `Highlight.*` rule is taken first, and the `TfrxHighlight` children are collected after
    // it as well, in their order.
    if (auto rule = ruleOf(memo, u"Highlight.", font); hasCondition(rule)) {
        rules.push_back(std::move(rule));
    }
    for (const auto& child : memo.children()) {
        // Only direct children of this exact class count.
        if (child->className() != u"TfrxHighlight") {
            continue;
        }
        if (auto rule = ruleOf(*child, u"", font); hasCondition(rule)) {
            rules.push_back(std::move(rule));
        }
    }
    return rules;
}

void forEachHighlightCondition(
    ReportObject& root,
    const std::function<void(ReportObject& memo, std::u16string_view condition)>& visit) {
    root.forEach([&](ReportObject& object) {
        if (object.kind() != ObjectKind::Memo && object.kind() != ObjectKind::SysMemo) {
            return;
        }
        // A default font is passed because only the conditions are used here.
        for (const auto& rule : highlightRulesOf(object, FontSpec{})) {
            visit(object, rule.condition);
        }
    });
}

bool applyHighlight(PreparedText& item, ReportObject& memo, PreparationHost& host) {
    const auto rules = highlightRulesOf(memo, item.font);
    // A memo without rules stays visible and unchanged.
    if (rules.empty()) {
        return true;
    }
    // The memo's value is computed once for all rules.
    const auto value = memoValueOf(item);
    for (const auto& rule : rules) {
        // The first rule that holds wins and the rules after it are not evaluated. A rule without
        // a font or fill leaves the item's own.
        if (!host.evaluateCondition(rule.condition, memo, value).toBoolean()) {
            continue;
        }
        if (rule.font) {
            item.font = *rule.font;
        }
        if (rule.fill) {
            item.fill = rule.fill;
        }
        return rule.visible;
    }
    return true;
}

}  // namespace tarn::engine
