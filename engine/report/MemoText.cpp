// Expressions inside memo texts.
#include "engine/report/MemoText.h"

namespace tarn::engine {
namespace {

// The end of the quoted text starting at `quote`, or npos when it never closes.
std::size_t skipQuoted(std::u16string_view text, std::size_t quote) {
    // There is no escape inside quotes. "'it''s'" is skipped as two quoted texts back to back,
    // which ends at the same place.
    auto end = text.find(text[quote], quote + 1);
    return end;
}

// Position of the delimiter closing the expression that starts at `from`, or npos.
std::size_t findClose(std::u16string_view text, std::size_t from, std::u16string_view open,
                      std::u16string_view close) {
    // Close is tested before open, so when the two delimiters are equal nothing nests and the
    // first one closes. In "[a[b]c]", scanning after the first "[" goes to depth 2 and back, and
    // stops at the last "]".
    int depth = 1;
    for (std::size_t i = from; i < text.size();) {
        if (text.substr(i).starts_with(close)) {
            if (--depth == 0) {
                return i;
            }
            i += close.size();
        } else if (open != close && text.substr(i).starts_with(open)) {
            ++depth;
            i += open.size();
        } else if (text[i] == u'\'' || text[i] == u'"') {
            auto end = skipQuoted(text, i);
            // An unclosed quote makes the whole expression unclosed.
            if (end == std::u16string_view::npos) {
                return end;
            }
            i = end + 1;
        } else {
            ++i;
        }
    }
    return std::u16string_view::npos;
}

}  // namespace

std::u16string expandMemoText(std::u16string_view text, std::u16string_view open,
                              std::u16string_view close, const ExpressionEvaluator& evaluate) {
    // Empty delimiters leave the text unchanged. This also avoids finding an empty `open` at every
    // position.
    if (open.empty() || close.empty()) {
        return std::u16string(text);
    }
    std::u16string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        auto start = text.find(open, pos);
        if (start == std::u16string_view::npos) {
            break;
        }
        auto inner = start + open.size();
        auto end = findClose(text, inner, open, close);
        if (end == std::u16string_view::npos) {
            // An unclosed expression ends the scan, and the rest of the text from `pos` is
            // appended as written.
            break;
        }
        out.append(text.substr(pos, start - pos));
        auto expression = text.substr(inner, end - inner);
        // A blank expression such as "[ ]" is copied with its delimiters and never evaluated.
        if (expression.find_first_not_of(u" \t") == std::u16string_view::npos) {
            out.append(text.substr(start, end + close.size() - start));
        } else {
            out += evaluate(expression);
        }
        // Scanning resumes after the close, so expressions nested in this one are not expanded on
        // their own.
        pos = end + close.size();
    }
    out.append(text.substr(pos));
    return out;
}

std::pair<std::u16string, std::u16string> expressionDelimiters(std::u16string_view property) {
    auto comma = property.find(u',');
    // Only the first comma splits. "<%,%>" gives "<%" and "%>", and "a,b,c" gives "a" and "b,c". A
    // comma first or last, or no comma at all, gives the brackets.
    if (comma == std::u16string_view::npos || comma == 0 || comma + 1 >= property.size()) {
        return {u"[", u"]"};
    }
    return {std::u16string(property.substr(0, comma)), std::u16string(property.substr(comma + 1))};
}

void forEachMemoExpression(
    ReportObject& root,
    const std::function<void(ReportObject& memo, std::u16string_view expression)>& visit) {
    root.forEach([&visit](ReportObject& memo) {
        // AllowExpressions defaults to true, and only memos and system memos are visited.
        if ((memo.kind() != ObjectKind::Memo && memo.kind() != ObjectKind::SysMemo) ||
            !memo.boolean(u"AllowExpressions", true)) {
            return;
        }
        auto [open, close] = expressionDelimiters(memo.attribute(u"ExpressionDelimiters"));
        // Expansion is used only to find the expressions in text order; its output is thrown away.
        // A nested expression reaches `visit` only inside its outer one.
        expandMemoText(memo.attribute(u"Text"), open, close, [&](std::u16string_view expression) {
            visit(memo, expression);
            return std::u16string();
        });
    });
}

}  // namespace tarn::engine
