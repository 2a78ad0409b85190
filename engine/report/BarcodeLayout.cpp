// Encodes barcodes with zint and turns its vector output into prepared rectangles.
#include "engine/report/BarcodeLayout.h"

#include <zint.h>

#include <algorithm>
#include <array>
#include <new>
#include <tuple>

#include "platform/TextCodec.h"

namespace tarn::engine {
namespace {

// A BarType of the report files and the zint symbology drawing it. EAN-8 and EAN-13 take their
// data with or without the check digit: `fullDigits` with it, one less without.
struct BarType {
    std::u16string_view name;
    int symbology;
    bool twoDimensional = false;
    int fullDigits = 0;
    int inputMode = UNICODE_MODE;
};

// Keep in step with the list of BarType names in docs/reports.md.
constexpr std::array<BarType, 30> kBarTypes{{
    {u"bcCode_2_5_interleaved", BARCODE_C25INTER},
    {u"bcCode2_5_interleaved", BARCODE_C25INTER},
    {u"bcCode_2_5_industrial", BARCODE_C25IND},
    {u"bcCode2_5_industrial", BARCODE_C25IND},
    {u"bcCode_2_5_matrix", BARCODE_C25STANDARD},
    {u"bcCode2_5_matrix", BARCODE_C25STANDARD},
    {u"bcCode39", BARCODE_CODE39},
    {u"bcCode39Extended", BARCODE_EXCODE39},
    {u"bcCode128", BARCODE_CODE128},
    {u"bcCode128A", BARCODE_CODE128},
    {u"bcCode128B", BARCODE_CODE128},
    {u"bcCode128C", BARCODE_CODE128},
    {u"bcCode93", BARCODE_CODE93},
    {u"bcCode93Extended", BARCODE_CODE93},
    {u"bcCodeMSI", BARCODE_MSI_PLESSEY},
    {u"bcCodePostNet", BARCODE_POSTNET},
    {u"bcCodeCodabar", BARCODE_CODABAR},
    {u"bcCodeEAN8", BARCODE_EANX, false, 8},
    {u"bcCodeEAN13", BARCODE_EANX, false, 13},
    {u"bcCodeUPC_A", BARCODE_UPCA},
    {u"bcCodeUPC_E0", BARCODE_UPCE},
    {u"bcCodeUPC_E1", BARCODE_UPCE},
    {u"bcCodeEAN128", BARCODE_GS1_128, false, 0, GS1_MODE | GS1PARENS_MODE},
    {u"bcCodeEAN128A", BARCODE_GS1_128, false, 0, GS1_MODE | GS1PARENS_MODE},
    {u"bcCodeEAN128B", BARCODE_GS1_128, false, 0, GS1_MODE | GS1PARENS_MODE},
    {u"bcCodeEAN128C", BARCODE_GS1_128, false, 0, GS1_MODE | GS1PARENS_MODE},
    {u"bcCodeQR", BARCODE_QRCODE, true},
    {u"bcCodePDF417", BARCODE_PDF417, true},
    {u"bcCodeDataMatrix", BARCODE_DATAMATRIX, true},
    {u"bcCodeAztec", BARCODE_AZTEC, true},
}};

const BarType* barTypeNamed(std::u16string_view name) {
    const auto* found = std::find_if(kBarTypes.begin(), kBarTypes.end(),
                                     [&](const BarType& type) { return type.name == name; });
    return found == kBarTypes.end() ? nullptr : &*found;
}

// Owns one zint symbol.
class ZintSymbol {
public:
    ZintSymbol() : m_symbol(ZBarcode_Create()) {
        if (m_symbol == nullptr) {
            throw std::bad_alloc();
        }
    }
    ~ZintSymbol() { ZBarcode_Delete(m_symbol); }
    ZintSymbol(const ZintSymbol&) = delete;
    ZintSymbol& operator=(const ZintSymbol&) = delete;

    zint_symbol* operator->() const { return m_symbol; }
    zint_symbol* get() const { return m_symbol; }

private:
    zint_symbol* m_symbol;
};

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// EAN data without its check digit is padded to the digits before it; with it, the check
// digit is verified (zint would read eight digits given to EANX as an EAN-13).
std::pair<int, std::string> eanInput(const BarType& type, std::string data) {
    const auto full = static_cast<std::size_t>(type.fullDigits);
    if (data.size() > full) {
        throw BarcodeError(platform::utf16ToUtf8(type.name) + " takes at most " +
                           std::to_string(full) + " digits");
    }
    if (data.size() == full) {
        return {BARCODE_EANX_CHK, std::move(data)};
    }
    data.insert(0, full - 1 - data.size(), '0');
    return {BARCODE_EANX, std::move(data)};
}

void encode(ZintSymbol& symbol, const BarType& type, std::string data) {
    symbol->symbology = type.symbology;
    if (type.fullDigits != 0) {
        std::tie(symbol->symbology, data) = eanInput(type, std::move(data));
    }
    symbol->input_mode = type.inputMode;
    // UTF-8 named as such, so readers do not guess another character set.
    if (type.twoDimensional && !isAscii(data)) {
        symbol->eci = 26;
    }
    symbol->show_hrt = 0;  // the text is ours, in the view's font
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    if (ZBarcode_Encode(symbol.get(), bytes, static_cast<int>(data.size())) >= ZINT_ERROR ||
        ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR) {
        throw BarcodeError(symbol->errtxt);
    }
}

struct Extent {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

Extent barsExtent(const zint_vector& vector) {
    Extent extent{vector.width, vector.height, 0, 0};
    for (const auto* r = vector.rectangles; r != nullptr; r = r->next) {
        extent.left = std::min<double>(extent.left, r->x);
        extent.top = std::min<double>(extent.top, r->y);
        extent.right = std::max<double>(extent.right, r->x + r->width);
        extent.bottom = std::max<double>(extent.bottom, r->y + r->height);
    }
    return extent;
}

// A rectangle of the symbol laid out upright in a box of width by height, turned with the box
// by `rotation` degrees counter-clockwise (the box's own width and height swap at 90 and 270).
PixelRect turned(const PixelRect& r, double width, double height, int rotation) {
    switch (rotation) {
        case 90:
            return {r.top, width - r.left - r.width, r.height, r.width};
        case 180:
            return {width - r.left - r.width, height - r.top - r.height, r.width, r.height};
        case 270:
            return {height - r.top - r.height, r.left, r.height, r.width};
        default:
            return r;
    }
}

PreparedShape bar(const PixelRect& box, PixelRect local, const BarcodeLook& look, double width,
                  double height) {
    local = turned(local, width, height, look.rotation);
    PreparedShape shape;
    shape.rect = {box.left + local.left, box.top + local.top, local.width, local.height};
    shape.fill = look.font.color;
    shape.framed = false;
    return shape;
}

PreparedText humanReadableText(const zint_symbol& symbol, const BarcodeLook& look,
                               double barsHeight) {
    PreparedText text;
    text.rect = {look.rect.left, look.rect.top + barsHeight, look.rect.width,
                 look.rect.height - barsHeight};
    text.text = platform::utf8ToUtf16(reinterpret_cast<const char*>(symbol.text));
    text.font = look.font;
    text.hAlign = HorizontalAlign::Center;
    text.vAlign = VerticalAlign::Center;
    text.wordWrap = false;
    text.gapX = 0;
    text.gapY = 0;
    text.rowRise = barsHeight;
    return text;
}

int normalisedRotation(int rotation) {
    rotation = ((rotation % 360) + 360) % 360;
    return rotation == 90 || rotation == 180 || rotation == 270 ? rotation : 0;
}

}  // namespace

bool isKnownBarType(std::u16string_view barType) {
    return barTypeNamed(barType) != nullptr;
}

std::vector<PreparedItem> layOutBarcode(std::u16string_view barType, std::u16string_view data,
                                        const BarcodeLook& given) {
    const auto* type = barTypeNamed(barType);
    if (type == nullptr || data.empty()) {
        return {};
    }
    BarcodeLook look = given;
    look.rotation = normalisedRotation(look.rotation);
    ZintSymbol symbol;
    encode(symbol, *type, platform::utf16ToUtf8(data));
    const auto& vector = *symbol->vector;
    const bool sideways = look.rotation == 90 || look.rotation == 270;
    const double width = sideways ? look.rect.height : look.rect.width;
    const double height = sideways ? look.rect.width : look.rect.height;
    // Room for one line of text under the bars, when it leaves the bars half the box at least.
    const double textHeight = look.font.pixelHeight * 1.25;
    const bool withText =
        look.showText && !type->twoDimensional && look.rotation == 0 && textHeight <= height / 2;
    const double barsHeight = withText ? height - textHeight : height;
    const Extent extent = barsExtent(vector);
    double xScale = width / std::max(1e-9, extent.right - extent.left);
    double yScale = barsHeight / std::max(1e-9, extent.bottom - extent.top);
    if (type->twoDimensional) {
        xScale = yScale = std::min(xScale, yScale);  // modules stay square
    }
    std::vector<PreparedItem> items;
    for (const auto* r = vector.rectangles; r != nullptr; r = r->next) {
        const PixelRect local{(r->x - extent.left) * xScale, (r->y - extent.top) * yScale,
                              r->width * xScale, r->height * yScale};
        items.emplace_back(bar(look.rect, local, look, width, height));
    }
    if (withText) {
        items.emplace_back(humanReadableText(*symbol.get(), look, barsHeight));
    }
    return items;
}

}  // namespace tarn::engine
