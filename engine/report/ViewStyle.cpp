// How a view looks, read from its properties with fallbacks.
#include "engine/report/ViewStyle.h"

#include <algorithm>
#include <cmath>

#include "engine/report/FileNumberFormat.h"

namespace tarn::engine {
namespace {

// The view's own property comes first, then the style's, then the page's, the page only for names
// starting with "Font."; Frame.Typ set only on the page is not found.
const std::u16string* lookUp(const ReportObject& view, const StyleSources& sources,
                             std::u16string_view name) {
    if (const auto* own = view.findAttribute(name)) {
        return own;
    }
    if (sources.style) {
        if (const auto* styled = sources.style->findAttribute(name)) {
            return styled;
        }
    }
    if (sources.page && name.starts_with(u"Font.")) {
        return sources.page->findAttribute(name);
    }
    return nullptr;
}

Rgb solid(long long value) {
    // kNoColor and any other value that gives no colour become a default Rgb{}.
    return colorFromValue(value).value_or(Rgb{});
}

long long integerIn(const std::u16string* text, long long fallback) {
    if (!text) {
        return fallback;
    }
    // A whole number is read first, then a real number rounded to the nearest integer ("12.6"
    // gives 13); text that is neither gives the fallback.
    if (auto whole = parseIntegerText(*text)) {
        return *whole;
    }
    auto real = parseNumberText(*text);
    return real ? std::llround(*real) : fallback;
}

long long integerOf(const ReportObject& view, const StyleSources& sources, std::u16string_view name,
                    long long fallback) {
    return integerIn(lookUp(view, sources, name), fallback);
}

// A font from its properties ("Name", "Height" or "Size", "Style", "Color"), each one that
// `find` does not give as in `font`.
template <typename Find>
FontSpec fontFrom(const Find& find, FontSpec font = {}) {
    // An empty Name keeps the font's current family.
    if (const auto* family = find(u"Name"); family && !family->empty()) {
        font.family = *family;
    }
    if (const auto* height = find(u"Height")) {
        // Height wins over Size. A negative Height is the pixel height itself (-13 gives 13), a
        // positive one is scaled by 0.8 with at least 1 (20 gives 16), and unreadable text reads
        // as -13.
        const auto pixels = integerIn(height, -13);
        font.pixelHeight = pixels < 0 ? static_cast<double>(-pixels)
                                      : std::max(1.0, static_cast<double>(pixels) * 0.8);
    } else if (const auto* size = find(u"Size")) {
        // Size is in points and becomes pixels at 96 dpi: 10 gives about 13.33, and unreadable
        // text reads as 10.
        font.pixelHeight = std::max(1.0, parseNumberText(*size).value_or(10) * 96 / 72);
    }
    if (const auto* style = find(u"Style")) {
        // Bits 1, 2, 4 and 8 are bold, italic, underline and strike-out (3 is bold italic); when
        // Style is present all four are overwritten, clearing any that the starting font had.
        const auto bits = integerIn(style, 0);
        font.bold = (bits & 1) != 0;
        font.italic = (bits & 2) != 0;
        font.underline = (bits & 4) != 0;
        font.strikeOut = (bits & 8) != 0;
    }
    if (const auto* color = find(u"Color")) {
        // Unreadable colour text reads as 0.
        font.color = solid(integerIn(color, 0));
    }
    return font;
}

}  // namespace

std::optional<Rgb> colorFromValue(long long value) {
    if (value == kNoColor) {
        return std::nullopt;
    }
    // Negative values, and values with any bit set in the top byte, are system colours picked by
    // their low byte; only 5 and 15 are told apart, and the rest are drawn black.
    if (value < 0 || (value & 0xFF000000LL) != 0) {
        // System colours: only the ones reports use are told apart.
        switch (value & 0xFF) {
            case 5:
                return Rgb{255, 255, 255};  // clWindow
            case 15:
                return Rgb{240, 240, 240};  // clBtnFace
            case 8:                         // clWindowText
            default:
                return Rgb{0, 0, 0};
        }
    }
    auto v = static_cast<unsigned long long>(value);
    // Other values hold red in the low byte, then green, then blue: 0x00FF8000 gives red 0, green
    // 128, blue 255.
    return Rgb{static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>((v >> 8) & 0xFF),
               static_cast<std::uint8_t>((v >> 16) & 0xFF)};
}

FontSpec fontOf(const ReportObject& view, const StyleSources& sources) {
    return fontFrom([&](std::u16string_view name) {
        // Each font property is looked up as "Font." plus its name through the view, the style and
        // then the page, starting from a default FontSpec.
        return lookUp(view, sources, std::u16string(u"Font.") + std::u16string(name));
    });
}

FontSpec fontOf(const ReportObject& object, std::u16string_view prefix, const FontSpec& fallback) {
    return fontFrom(
        [&](std::u16string_view name) {
            // Reads only the object's own prefixed properties; any that are absent keep the
            // fallback's values.
            return object.findAttribute(std::u16string(prefix) + std::u16string(name));
        },
        fallback);
}

FrameSpec frameOf(const ReportObject& view, const StyleSources& sources) {
    FrameSpec frame;
    // Bits 1, 2, 4 and 8 set the left, right, top and bottom lines, so 15 draws all four and a
    // missing Frame.Typ draws none.
    auto bits = integerOf(view, sources, u"Frame.Typ", 0);
    frame.left = (bits & 1) != 0;
    frame.right = (bits & 2) != 0;
    frame.top = (bits & 4) != 0;
    frame.bottom = (bits & 8) != 0;
    const auto* width = lookUp(view, sources, u"Frame.Width");
    if (width) {
        // Unreadable width text reads as 1; an absent width keeps the FrameSpec default.
        frame.width = parseNumberText(*width).value_or(1);
    }
    frame.color = solid(integerOf(view, sources, u"Frame.Color", 0));
    return frame;
}

std::optional<Rgb> fillOf(const ReportObject& view, const StyleSources& sources) {
    // A Color found anywhere in the lookup decides the fill, even when it is kNoColor, and
    // Fill.BackColor is then not consulted.
    if (lookUp(view, sources, u"Color")) {
        return colorFromValue(integerOf(view, sources, u"Color", kNoColor));
    }
    return colorFromValue(integerOf(view, sources, u"Fill.BackColor", kNoColor));
}

HorizontalAlign hAlignOf(const ReportObject& view) {
    auto text = view.attribute(u"HAlign", u"haLeft");
    if (text == u"haRight") {
        return HorizontalAlign::Right;
    }
    if (text == u"haCenter") {
        return HorizontalAlign::Center;
    }
    if (text == u"haBlock") {
        return HorizontalAlign::Block;
    }
    // Both an absent value and an unknown one give Left.
    return HorizontalAlign::Left;
}

VerticalAlign vAlignOf(const ReportObject& view) {
    auto text = view.attribute(u"VAlign", u"vaTop");
    if (text == u"vaCenter") {
        return VerticalAlign::Center;
    }
    if (text == u"vaBottom") {
        return VerticalAlign::Bottom;
    }
    // Both an absent value and an unknown one give Top.
    return VerticalAlign::Top;
}

ShapeKind shapeKindOf(const ReportObject& view) {
    auto text = view.attribute(u"Shape", u"skRectangle");
    if (text == u"skRoundRectangle") {
        return ShapeKind::RoundRectangle;
    }
    if (text == u"skEllipse") {
        return ShapeKind::Ellipse;
    }
    if (text == u"skTriangle") {
        return ShapeKind::Triangle;
    }
    if (text == u"skDiamond") {
        return ShapeKind::Diamond;
    }
    if (text == u"skDiagonal1") {
        return ShapeKind::Diagonal1;
    }
    if (text == u"skDiagonal2") {
        return ShapeKind::Diagonal2;
    }
    // Both an absent value and an unknown one give a plain rectangle.
    return ShapeKind::Rectangle;
}

}  // namespace tarn::engine
