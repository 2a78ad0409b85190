// Barcode and check-box views as prepared items.
#include "engine/report/DrawnViews.h"

#include "engine/report/BarcodeLayout.h"
#include "engine/report/CheckBoxLayout.h"
#include "platform/TextCodec.h"

namespace tarn::engine {
namespace {

// Each side the frame switches on becomes one line along that edge of the rect, in the order left,
// right, top, bottom, all in the frame's width and colour; a frame with no side on gives no items.
std::vector<PreparedItem> frameLinesOf(const PixelRect& rect, const FrameSpec& frame) {
    const double left = rect.left;
    const double top = rect.top;
    const double right = rect.left + rect.width;
    const double bottom = rect.top + rect.height;
    std::vector<PreparedItem> lines;
    auto add = [&](bool on, double x1, double y1, double x2, double y2) {
        if (on) {
            lines.emplace_back(PreparedLine{x1, y1, x2, y2, frame.width, frame.color});
        }
    };
    add(frame.left, left, top, left, bottom);
    add(frame.right, right, top, right, bottom);
    add(frame.top, left, top, right, top);
    add(frame.bottom, left, bottom, right, bottom);
    return lines;
}

// The view's fill, then what it draws, then its frame on top.
std::vector<PreparedItem> framed(const ReportObject& view, const PixelRect& rect,
                                 const StyleSources& sources, std::vector<PreparedItem> drawn) {
    std::vector<PreparedItem> items;
    // A background shape is added only when fillOf yields a colour, so a view without a fill
    // starts straight with its drawn items.
    if (const auto fill = fillOf(view, sources)) {
        PreparedShape background;
        background.rect = rect;
        background.fill = fill;
        background.framed = false;
        items.emplace_back(background);
    }
    // Order is paint order: the drawn items go over the fill, and the frame lines go last so bars
    // or marks never cover them.
    items.insert(items.end(), std::make_move_iterator(drawn.begin()),
                 std::make_move_iterator(drawn.end()));
    auto frame = frameLinesOf(rect, frameOf(view, sources));
    items.insert(items.end(), std::make_move_iterator(frame.begin()),
                 std::make_move_iterator(frame.end()));
    return items;
}

// A view without BarType falls back by class: TfrxBarcode2DView to bcCodeQR, any other class to
// bcCode39.
std::u16string barTypeOf(const ReportObject& view) {
    return view.attribute(u"BarType",
                          view.className() == u"TfrxBarcode2DView" ? u"bcCodeQR" : u"bcCode39");
}

std::u16string checkStyleOf(const ReportObject& view) {
    return view.attribute(u"CheckStyle", u"csCheck");
}

std::u16string uncheckStyleOf(const ReportObject& view) {
    return view.attribute(u"UncheckStyle", u"usEmpty");
}

}  // namespace

std::vector<std::string> undrawnPartsOf(const ReportObject& view) {
    using platform::utf16ToUtf8;
    std::vector<std::string> parts;
    if (view.kind() == ObjectKind::Barcode) {
        if (!isKnownBarType(barTypeOf(view))) {
            parts.push_back("BarType " + utf16ToUtf8(barTypeOf(view)) +
                            " is not drawn yet: the box stays empty");
        } else if (view.boolean(u"ShowText", true) && view.integer(u"Rotation", 0) % 360 != 0 &&
                   view.className() == u"TfrxBarCodeView") {
            parts.push_back("the text of turned bars is not drawn yet");
        }
    } else if (view.kind() == ObjectKind::CheckBox) {
        // Both styles are checked because either may be drawn depending on the value; each unknown
        // one gives its own warning, so two unknown styles give two.
        for (const auto& style : {checkStyleOf(view), uncheckStyleOf(view)}) {
            if (!isKnownCheckStyle(style)) {
                parts.push_back("the check mark " + utf16ToUtf8(style) + " is not drawn yet");
            }
        }
    }
    return parts;
}

// Expression wins over a data field; DataSet is tried before DataSetName, so DataSet "Orders" with
// DataField "Total" gives Orders."Total", with the field name quoted.
std::u16string dataExpressionOf(const ReportObject& view) {
    auto expression = view.attribute(u"Expression");
    if (!expression.empty()) {
        return expression;
    }
    auto set = view.attribute(u"DataSet");
    if (set.empty()) {
        set = view.attribute(u"DataSetName");
    }
    const auto field = view.attribute(u"DataField");
    if (set.empty() || field.empty()) {
        return {};
    }
    return set + u".\"" + field + u"\"";
}

std::vector<PreparedItem> barcodeViewItems(const ReportObject& view, const PixelRect& rect,
                                           const StyleSources& sources, std::u16string_view data,
                                           PreparationHost& host) {
    BarcodeLook look;
    look.rect = rect;
    look.rotation = static_cast<int>(view.integer(u"Rotation", 0));
    look.showText = view.boolean(u"ShowText", true);
    look.font = fontOf(view, sources);
    const auto barType = barTypeOf(view);
    std::vector<PreparedItem> bars;
    // Only BarcodeError is caught and passed to host.fail with the type, the data and the
    // encoder's text; if host.fail returns, bars stay empty and the view still gets its fill and
    // frame.
    try {
        bars = layOutBarcode(barType, data, look);
    } catch (const BarcodeError& e) {
        host.fail(view, platform::utf16ToUtf8(barType) + " cannot encode \"" +
                            platform::utf16ToUtf8(data) + "\": " + e.what());
    }
    return framed(view, rect, sources, std::move(bars));
}

std::vector<PreparedItem> checkBoxViewItems(const ReportObject& view, const PixelRect& rect,
                                            const StyleSources& sources, bool checked) {
    // Unchecked boxes default to usEmpty, which has no strokes, so they show only fill and frame.
    const auto style = checked ? checkStyleOf(view) : uncheckStyleOf(view);
    // CheckColor defaults to 0; when colorFromValue yields no colour, a default-constructed Rgb is
    // used.
    const auto color = colorFromValue(view.integer(u"CheckColor", 0)).value_or(Rgb{});
    return framed(view, rect, sources, checkMarkLines(style, rect, color));
}

}  // namespace tarn::engine
