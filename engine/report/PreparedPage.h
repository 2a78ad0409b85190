// Prepared pages as plain data: what preparation produces and drawing consumes. Positions are
// 96-dpi pixels from the paper's top-left corner, as report files measure them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tarn::engine {

inline constexpr double kPixelsPerMm = 96.0 / 25.4;

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

struct PixelRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool operator==(const PixelRect&) const = default;
};

enum class HorizontalAlign : std::uint8_t { Left, Right, Center, Block };
enum class VerticalAlign : std::uint8_t { Top, Center, Bottom };
enum class ShapeKind : std::uint8_t {
    Rectangle,
    RoundRectangle,
    Ellipse,
    Triangle,
    Diamond,
    Diagonal1,
    Diagonal2
};

struct FontSpec {
    std::u16string family = u"Arial";
    double pixelHeight = 13;  // height of the glyphs at 96 dpi
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    Rgb color;
    bool operator==(const FontSpec&) const = default;
};

struct FrameSpec {
    bool left = false;
    bool right = false;
    bool top = false;
    bool bottom = false;
    double width = 1;
    Rgb color;
    bool any() const { return left || right || top || bottom; }
    bool operator==(const FrameSpec&) const = default;
};

// What a memo shows when its text is one expression alone: the value behind the text, so that
// exports to spreadsheets keep numbers as numbers and dates as dates.
enum class ShownKind : std::uint8_t { Text, Number, DateTime };

struct ShownValue {
    ShownKind kind = ShownKind::Text;
    double value = 0;  // the number, or the date as days since 1899-12-30
};

// A stretch of a rich text drawn in its own font.
struct TextRun {
    std::size_t start = 0;  // in UTF-16 units of the text
    std::size_t length = 0;
    FontSpec font;
    bool operator==(const TextRun&) const = default;
};

struct PreparedText {
    PixelRect rect;
    std::u16string text;  // lines separated by CR LF or LF
    FontSpec font;
    FrameSpec frame;
    std::optional<Rgb> fill;
    HorizontalAlign hAlign = HorizontalAlign::Left;
    VerticalAlign vAlign = VerticalAlign::Top;
    bool wordWrap = true;
    bool rightToLeft = false;  // RTLReading
    double gapX = 2;
    double gapY = 1;
    std::u16string objectName;
    ShownValue shown;
    // How far above the text its view's top lies, where the text is not at the top of its view
    // (a barcode's digits under its bars): spreadsheets put it on the row of its view's line.
    double rowRise = 0;
    std::vector<TextRun> runs;  // rich text: side by side over the text; none: all in `font`
};

struct PreparedLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double width = 1;
    Rgb color;
};

struct PreparedShape {
    PixelRect rect;
    ShapeKind kind = ShapeKind::Rectangle;
    std::optional<Rgb> fill;
    double frameWidth = 1;
    Rgb frameColor;
    bool framed = true;  // false: a filled rectangle without outline, as a barcode's bar
};

struct PreparedPicture {
    PixelRect rect;
    std::string imageBytes;  // PNG, JPEG, BMP, ... as stored
    bool stretch = true;
    bool center = false;
    bool keepAspect = true;
};

using PreparedItem = std::variant<PreparedText, PreparedLine, PreparedShape, PreparedPicture>;

struct PreparedPage {
    double widthMm = 210;
    double heightMm = 297;
    std::vector<PreparedItem> items;
};

}  // namespace tarn::engine
