// Rich views in preparation.
#include "engine/report/RichViewText.h"

#include "engine/report/RtfText.h"

namespace tarn::engine {
namespace {

// Decodes the view's RichEdit.PropData to RTF and reads it. `base` supplies what the RTF does not
// set: the family when no named font entry matches, and the colour when the colour index is 0 or
// has no entry. Each caller parses the data again.
RtfText rtfOf(const ReportObject& view, const FontSpec& base) {
    return readRtf(rtfFromPropData(view.attribute(u"RichEdit.PropData")), base);
}

}  // namespace

PreparedText richViewText(const ReportObject& view, const PixelRect& rect,
                          const StyleSources& sources, const TextExpander& expand) {
    PreparedText item;
    item.rect = rect;
    item.font = fontOf(view, sources);
    const auto rich = rtfOf(view, item.font);
    // Each run alone: an expression split over two fonts stays as written.
    for (const auto& run : rich.runs) {
        // Each run's slice is expanded on its own. A run that expands to nothing is left out.
        // Offsets are rebuilt against item.text, so the kept runs stay back to back.
        const auto expanded = expand(std::u16string_view(rich.text).substr(run.start, run.length));
        if (!expanded.empty()) {
            item.runs.push_back({item.text.size(), expanded.size(), run.font});
            item.text += expanded;
        }
    }
    // The first run's font replaces fontOf's, which remains only when every run expanded to empty
    // text.
    if (!item.runs.empty()) {
        item.font = item.runs.front().font;
    }
    item.frame = frameOf(view, sources);
    item.fill = fillOf(view, sources);
    item.rightToLeft = rich.rightToLeft;
    // The alignment read from the RTF wins. Without one, right-to-left text aligns right and other
    // text aligns left.
    item.hAlign =
        rich.align.value_or(rich.rightToLeft ? HorizontalAlign::Right : HorizontalAlign::Left);
    item.vAlign = VerticalAlign::Top;
    item.wordWrap = view.boolean(u"WordWrap", true);
    item.gapX = view.number(u"GapX", 2);
    item.gapY = view.number(u"GapY", 1);
    item.objectName = view.name();
    return item;
}

// A default base font is enough here, since only the dropped list is used.
std::vector<std::string> droppedRichParts(const ReportObject& view) {
    return rtfOf(view, FontSpec{}).dropped;
}

}  // namespace tarn::engine
