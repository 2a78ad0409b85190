// How a view looks: font, frame, fill, alignment, read from its properties with the report's
// style and the page's font as fallbacks, as the original designer resolves them.
#pragma once

#include <optional>

#include "engine/report/PreparedPage.h"
#include "engine/report/ReportObject.h"

namespace tarn::engine {

// The colour value that means "none".
inline constexpr long long kNoColor = 536870911;

// A colour property's decimal BGR value; nullopt for "none". System colours (negative or with
// the high byte set) map to the usual Windows defaults.
std::optional<Rgb> colorFromValue(long long value);

// Where a view takes the properties it does not carry itself.
struct StyleSources {
    const ReportObject* style = nullptr;  // item of the report's Style list named by `Style`
    const ReportObject* page = nullptr;   // the report page, for Font.*
};

FontSpec fontOf(const ReportObject& view, const StyleSources& sources);
// The font that the object's properties prefix + "Name", "Height" (or "Size" in points),
// "Style" and "Color" give, each one it lacks as in `fallback` (Highlight.Font.* over the
// memo's own font).
FontSpec fontOf(const ReportObject& object, std::u16string_view prefix, const FontSpec& fallback);
FrameSpec frameOf(const ReportObject& view, const StyleSources& sources);
// `Color`, else `Fill.BackColor`; nullopt when none.
std::optional<Rgb> fillOf(const ReportObject& view, const StyleSources& sources);
HorizontalAlign hAlignOf(const ReportObject& view);
VerticalAlign vAlignOf(const ReportObject& view);
ShapeKind shapeKindOf(const ReportObject& view);

}  // namespace tarn::engine
