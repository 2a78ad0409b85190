// Grows memos to their text and moves what lies under them.
#include "engine/report/BandStretch.h"

#include <algorithm>
#include <numeric>

#include "engine/report/MemoText.h"

namespace tarn::engine {
namespace {

// Makes the item reach down to `bottom`: boxes by their height, a vertical rule by its lower
// end; other lines keep their slope.
void reachDownTo(PreparedItem& item, double bottom) {
    // Only a vertical line (x1 == x2) changes, having its lower end moved to bottom; a sloped or
    // horizontal line is left as it is.
    if (auto* line = std::get_if<PreparedLine>(&item)) {
        if (line->x1 == line->x2) {
            (line->y1 > line->y2 ? line->y1 : line->y2) = bottom;
        }
        return;
    }
    std::visit(
        [bottom](auto& it) {
            if constexpr (requires { it.rect; }) {
                // Clamped at zero, so a bottom above the item's top leaves it zero high rather
                // than negative.
                it.rect.height = std::max(0.0, bottom - it.rect.top);
            }
        },
        item);
}

// ActualHeight both grows and shrinks, CanGrow only grows and CanShrink only shrinks. For example,
// a 40-pixel memo whose text needs 60 becomes 60 with CanGrow and stays 40 with only CanShrink.
void fitToText(DrawnView& view, const TextMeasure& measure) {
    auto* text = std::get_if<PreparedText>(&view.item);
    const bool grows = view.stretch == StretchMode::ActualHeight || view.canGrow;
    const bool shrinks = view.stretch == StretchMode::ActualHeight || view.canShrink;
    if (text == nullptr || (!grows && !shrinks)) {
        return;
    }
    const double needed = measure.heightOf(*text);
    if ((needed > text->rect.height && grows) || (needed < text->rect.height && shrinks)) {
        text->rect.height = needed;
    }
}

// Edges that only touch count as side by side, so a view starting exactly at another's right edge
// is not under it.
bool sideBySide(const ItemExtent& a, const ItemExtent& b) {
    return a.right <= b.left || b.right <= a.left;
}

// Moves each view under the views above it that changed: by their growth (ShiftMode smAlways),
// or just clear of them where they now overlap it (smWhenOverlapped).
void shiftViews(std::vector<DrawnView>& views, const std::vector<ItemExtent>& designed) {
    // Views are visited by designed top, and the stable sort keeps the drawing order on equal
    // tops. Each view above has therefore already moved when a view below it is placed.
    std::vector<std::size_t> order(views.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return designed[a].top < designed[b].top;
    });
    for (std::size_t at = 0; at < order.size(); ++at) {
        const std::size_t below = order[at];
        if (views[below].shift == ShiftMode::DontShift) {
            continue;
        }
        double by = 0;
        bool under = false;
        for (std::size_t before = 0; before < at; ++before) {
            const std::size_t above = order[before];
            // A view counts as above only if its designed bottom is no more than 0.5 pixel below
            // this view's designed top and the two overlap across.
            if (designed[above].bottom > designed[below].top + 0.5 ||
                sideBySide(designed[above], designed[below])) {
                continue;
            }
            // The bottom includes the growth and any shift already given to that view above.
            const double bottomNow = extentOf(views[above].item).bottom;
            // Always moves by the change of the lowest-changing view's bottom, and the first view
            // above sets it even when negative, so a memo above that shrank pulls this one up. For
            // example, a view above designed to end at 50 that now ends at 70 moves this one 20
            // down.
            if (views[below].shift == ShiftMode::Always) {
                by = under ? std::max(by, bottomNow - designed[above].bottom)
                           : bottomNow - designed[above].bottom;
                under = true;
            } else {
                by = std::max(by, bottomNow - designed[below].top);
            }
        }
        if (by != 0) {
            moveDown(views[below].item, by);
        }
    }
}

}  // namespace

// A line's extent is the box around its two ends; an item without a rect gets the extent of an
// empty PixelRect{}.
ItemExtent extentOf(const PreparedItem& item) {
    if (const auto* line = std::get_if<PreparedLine>(&item)) {
        return {std::min(line->y1, line->y2), std::max(line->y1, line->y2),
                std::min(line->x1, line->x2), std::max(line->x1, line->x2)};
    }
    const PixelRect rect = std::visit(
        [](const auto& it) {
            if constexpr (requires { it.rect; }) {
                return it.rect;
            }
            return PixelRect{};
        },
        item);
    return {rect.top, rect.top + rect.height, rect.left, rect.left + rect.width};
}

void moveDown(PreparedItem& item, double by) {
    if (auto* line = std::get_if<PreparedLine>(&item)) {
        line->y1 += by;
        line->y2 += by;
        return;
    }
    std::visit(
        [by](auto& it) {
            if constexpr (requires { it.rect; }) {
                it.rect.top += by;
            }
        },
        item);
}

void moveRight(PreparedItem& item, double by) {
    if (auto* line = std::get_if<PreparedLine>(&item)) {
        line->x1 += by;
        line->x2 += by;
        return;
    }
    std::visit(
        [by](auto& it) {
            if constexpr (requires { it.rect; }) {
                it.rect.left += by;
            }
        },
        item);
}

bool showsPageNumber(ReportObject& band) {
    bool shows = false;
    forEachMemoExpression(band, [&](ReportObject&, std::u16string_view expression) {
        // "Page" or "Page#" as a name of its own, not "TotalPages" or "Pages".
        for (auto at = expression.find(u"age"); at != std::u16string_view::npos && !shows;
             at = expression.find(u"age", at + 1)) {
            const auto isLetter = [](char16_t c) {
                return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
            };
            // Matches "age" preceded by P or p, which is not itself preceded by a letter. In
            // "[Page#]" the "age" is at 2, '[' comes before the P and '#' after it, so it matches;
            // "TotalPages" fails on the 'l' and "Pages" on the 's'.
            const bool startsName = at >= 1 &&
                                    (expression[at - 1] == u'P' || expression[at - 1] == u'p') &&
                                    (at == 1 || !isLetter(expression[at - 2]));
            const bool endsName = at + 3 >= expression.size() || !isLetter(expression[at + 3]);
            shows = startsName && endsName;
        }
    });
    return shows;
}

DrawnView growingOf(const ReportObject& view, PreparedItem item) {
    DrawnView drawn{std::move(item)};
    // A missing or unknown StretchMode means DontStretch, and a missing or unknown ShiftMode means
    // Always.
    const auto stretch = view.attribute(u"StretchMode", u"smDontStretch");
    drawn.stretch = stretch == u"smActualHeight" ? StretchMode::ActualHeight
                    : stretch == u"smMaxHeight"  ? StretchMode::MaxHeight
                                                 : StretchMode::DontStretch;
    drawn.canGrow = view.boolean(u"CanGrow", false);
    drawn.canShrink = view.boolean(u"CanShrink", false);
    const auto shift = view.attribute(u"ShiftMode", u"smAlways");
    drawn.shift = shift == u"smDontShift"        ? ShiftMode::DontShift
                  : shift == u"smWhenOverlapped" ? ShiftMode::WhenOverlapped
                                                 : ShiftMode::Always;
    return drawn;
}

bool bandStretches(const ReportObject& band) {
    if (band.boolean(u"Stretched", false)) {
        return true;
    }
    // Only the band's direct children are checked, and only those that are views.
    return std::any_of(band.children().begin(), band.children().end(), [](const auto& child) {
        return child->isView() &&
               (child->attribute(u"StretchMode", u"smDontStretch") != u"smDontStretch" ||
                child->boolean(u"CanGrow", false) || child->boolean(u"CanShrink", false));
    });
}

double stretchBand(std::vector<DrawnView>& views, double designedHeight,
                   const TextMeasure& measure) {
    // Designed extents are taken before any memo is fitted, so shiftViews measures growth against
    // where each view was drawn.
    std::vector<ItemExtent> designed;
    designed.reserve(views.size());
    for (auto& view : views) {
        designed.push_back(extentOf(view.item));
        fitToText(view, measure);
    }
    shiftViews(views, designed);
    // The band is never shorter than designed, even when every memo shrinks.
    double height = designedHeight;
    for (const auto& view : views) {
        height = std::max(height, extentOf(view.item).bottom);
    }
    // MaxHeight views are stretched after the height is fixed, so reaching the band's foot never
    // makes the band taller.
    for (auto& view : views) {
        if (view.stretch == StretchMode::MaxHeight) {
            reachDownTo(view.item, height);
        }
    }
    return height;
}

}  // namespace tarn::engine
