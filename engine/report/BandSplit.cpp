// Cuts a band over two pages, memos between their lines of text.
#include "engine/report/BandSplit.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/report/TextRuns.h"

namespace tarn::engine {
namespace {

// Millimetre margins turned to pixels leave fractions: a memo that ends on the line still fits.
constexpr double kSlack = 0.001;

struct SplitMemo {
    PreparedText kept;
    std::optional<PreparedText> rest;
};

std::u16string withoutLineBreak(std::u16string text) {
    if (!text.empty() && text.back() == u'\n') {
        text.pop_back();
    }
    if (!text.empty() && text.back() == u'\r') {
        text.pop_back();
    }
    return text;
}

// The memo cut under its last line that ends above `at`; none when not even its first does.
std::optional<SplitMemo> splitMemo(const PreparedText& text, double at,
                                   const TextMeasure& measure) {
    const auto lines = measure.linesOf(text);
    std::size_t fit = 0;
    while (fit < lines.size() && text.rect.top + lines[fit].bottom + text.gapY <= at + kSlack) {
        ++fit;
    }
    if (fit == 0) {
        return std::nullopt;
    }
    SplitMemo split{text, std::nullopt};
    split.kept.rect.height = lines[fit - 1].bottom + text.gapY;
    if (fit == lines.size()) {
        return split;
    }
    const auto start = std::min(lines[fit].start, text.text.size());
    split.kept.text = withoutLineBreak(text.text.substr(0, start));
    split.kept.runs = runsWithin(text.runs, 0, split.kept.text.size());
    // The rest keeps its lines where they were in the band, so what was under the memo stays
    // under it.
    PreparedText rest = text;
    rest.text = text.text.substr(start);
    rest.runs = runsWithin(text.runs, start, text.text.size());
    rest.rect.top = text.rect.top + lines[fit].top - text.gapY;
    rest.rect.height = text.rect.top + text.rect.height - rest.rect.top;
    if (rest.rect.height > 0) {
        split.rest = std::move(rest);
    }
    return split;
}

// The pieces of a band as it is cut: `whole` went on uncut although it reaches above the line.
struct CutPieces {
    BandCut cut;
    std::vector<DrawnView> whole;
    std::vector<PreparedLine> rules;  // cut rules, whose lower pieces start where the rest does
    bool anyStays = false;            // more than cut rules stays
};

// Where a view across the line goes: split, cut, or on whole.
void splitAcross(const DrawnView& view, double at, const TextMeasure* measure, CutPieces& pieces) {
    if (const auto* line = std::get_if<PreparedLine>(&view.item); line && line->x1 == line->x2) {
        PreparedLine upper = *line;
        (upper.y1 > upper.y2 ? upper.y1 : upper.y2) = at;
        pieces.cut.kept.emplace_back(upper);
        pieces.rules.push_back(*line);
        return;
    }
    if (const auto* text = std::get_if<PreparedText>(&view.item); text && measure) {
        if (auto split = splitMemo(*text, at, *measure)) {
            pieces.cut.kept.emplace_back(std::move(split->kept));
            pieces.anyStays = true;
            if (split->rest) {
                DrawnView rest = view;
                rest.item = std::move(*split->rest);
                pieces.cut.rest.push_back(std::move(rest));
            }
            return;
        }
    }
    pieces.whole.push_back(view);
}

CutPieces piecesOf(const std::vector<DrawnView>& views, double at, const TextMeasure* measure) {
    CutPieces pieces;
    for (const auto& view : views) {
        const auto extent = extentOf(view.item);
        if (extent.bottom <= at + kSlack) {
            pieces.cut.kept.push_back(view.item);
            pieces.anyStays = true;
        } else if (extent.top >= at - kSlack) {
            pieces.cut.rest.push_back(view);
        } else {
            splitAcross(view, at, measure, pieces);
        }
    }
    return pieces;
}

double highestOf(const std::vector<DrawnView>& views, double below) {
    double top = below;
    for (const auto& view : views) {
        top = std::min(top, extentOf(view.item).top);
    }
    return top;
}

// Moves the rest up so that it starts at `from`, cut rules reaching up to there.
void startRestAt(CutPieces& pieces, double from, double height) {
    for (auto& rule : pieces.rules) {
        auto& upper = rule.y1 > rule.y2 ? rule.y2 : rule.y1;
        upper = std::max(upper, from);
        pieces.cut.rest.emplace_back().item.emplace<PreparedLine>(rule);
    }
    for (auto& view : pieces.cut.rest) {
        moveDown(view.item, -from);
    }
    pieces.cut.restHeight = height - from;
}

}  // namespace

std::optional<BandCut> cutBand(const std::vector<DrawnView>& views, double height, double at,
                               const TextMeasure* measure, bool emptyPage) {
    CutPieces pieces = piecesOf(views, at, measure);
    double from = highestOf(pieces.whole, highestOf(pieces.cut.rest, at));
    if ((from <= kSlack || !pieces.anyStays) && !emptyPage) {
        return std::nullopt;
    }
    if (from <= kSlack || !pieces.anyStays) {
        // Not to be split, and no page has more room than this empty one: it stays, running off
        // the foot.
        for (auto& view : pieces.whole) {
            pieces.cut.kept.push_back(std::move(view.item));
        }
        pieces.whole.clear();
        from = highestOf(pieces.cut.rest, at);
    }
    if (from <= kSlack) {
        // Views above the band's top: nothing moves on that a next page would hold better.
        for (auto& view : pieces.cut.rest) {
            pieces.cut.kept.push_back(std::move(view.item));
        }
        pieces.cut.rest.clear();
        pieces.rules.clear();
    }
    std::move(pieces.whole.begin(), pieces.whole.end(), std::back_inserter(pieces.cut.rest));
    if (pieces.cut.rest.empty()) {
        return std::move(pieces.cut);  // only space, or the lower ends of rules, was left
    }
    startRestAt(pieces, from, height);
    return std::move(pieces.cut);
}

}  // namespace tarn::engine
