// The property catalogue by kind of object, with the engine's defaults.
#include "engine/ui/PropertyCatalog.h"

#include <algorithm>
#include <array>

#include "engine/ui/DesignCheckBox.h"
#include "engine/ui/DesignDataSets.h"

namespace tarn::ui {
namespace {

using engine::ObjectKind;
using Group = PropertyGroup;
using Editor = PropertyEditor;

// Choice lists: each Choice row carries one of these spans as its choices, and its default is one
// of the entries. The strings are stored in the file exactly as written here, and the array order
// is the order of the span the row carries.
constexpr std::u16string_view kHAlign[] = {u"haLeft", u"haRight", u"haCenter", u"haBlock"};
constexpr std::u16string_view kVAlign[] = {u"vaTop", u"vaCenter", u"vaBottom"};
constexpr std::u16string_view kAlign[] = {u"baNone",   u"baLeft",   u"baRight", u"baWidth",
                                          u"baBottom", u"baClient", u"baCenter"};
constexpr std::u16string_view kFormatKinds[] = {u"fkText", u"fkNumeric", u"fkDateTime",
                                                u"fkBoolean"};
constexpr std::u16string_view kShapes[] = {u"skRectangle", u"skRoundRectangle", u"skEllipse",
                                           u"skTriangle",  u"skDiamond",        u"skDiagonal1",
                                           u"skDiagonal2"};
constexpr std::u16string_view kFrameStyles[] = {u"fsSolid",   u"fsDash",       u"fsDot",
                                                u"fsDashDot", u"fsDashDotDot", u"fsDouble"};

// The usual linear symbols; the engine draws more (engine/report/BarcodeLayout.cpp), which stay
// editable as they are in the file.
constexpr std::u16string_view kBarTypes[] = {
    u"bcCode128",   u"bcCode39",    u"bcCode93",      u"bcCodeEAN8",
    u"bcCodeEAN13", u"bcCodeUPC_A", u"bcCodeCodabar", u"bcCode_2_5_interleaved"};

// The default of every fill colour row: a view's Color and Fill.BackColor, a memo's
// Highlight.Color and a band's Color. Like every other default, it is kept as text.
constexpr std::u16string_view kNoColor = u"536870911";

// Concatenates any number of fixed-size spec arrays at compile time. The result's size is the sum
// of theirs, and the fold copies each part in argument order, advancing the offset by its size, so
// rows keep the order of the arguments. For example, join(kPosition, kLineOwn, kFrameLine,
// kBehaviour) gives 4+1+3+3 = 11 specs, with Diagonal at index 4.
template <std::size_t... N>
constexpr auto join(const std::array<PropertySpec, N>&... parts) {
    // Value-initialised so the whole array is a valid constant before the copies overwrite every
    // slot; the copies leave no slot unset, since the sizes add up exactly.
    std::array<PropertySpec, (N + ...)> all{};
    std::size_t at = 0;
    ((std::copy(parts.begin(), parts.end(), all.begin() + static_cast<std::ptrdiff_t>(at)),
      at += N),
     ...);
    return all;
}

// Keep the defaults in step with engine/report/ViewStyle.cpp, which applies them when drawing.
constexpr std::array<PropertySpec, 4> kPosition{{
    {u"Left", Group::Position, Editor::Length, u"0"},
    {u"Top", Group::Position, Editor::Length, u"0"},
    {u"Width", Group::Position, Editor::Length, u"0"},
    {u"Height", Group::Position, Editor::Length, u"0"},
}};
// Shared by memos, barcodes and (copied row by row) pages; Font.Style takes the FontStyle editor
// rather than a plain number.
constexpr std::array<PropertySpec, 5> kFont{{
    {u"Font.Name", Group::Font, Editor::FontName, u"Arial"},
    {u"Font.Height", Group::Font, Editor::Integer, u"-13"},
    {u"Font.Style", Group::Font, Editor::FontStyle, u"0"},
    {u"Font.Color", Group::Font, Editor::Color, u"0"},
    {u"ParentFont", Group::Font, Editor::Boolean, u"True"},
}};
constexpr std::array<PropertySpec, 3> kFrameLine{{
    {u"Frame.Width", Group::Frame, Editor::Number, u"1"},
    {u"Frame.Color", Group::Frame, Editor::Color, u"0"},
    {u"Frame.Style", Group::Frame, Editor::Choice, u"fsSolid", kFrameStyles},
}};
// Only views with a box frame join this row, always placed just before kFrameLine so the frame
// group reads in the same order everywhere.
constexpr std::array<PropertySpec, 1> kFrameLines{{
    {u"Frame.Typ", Group::Frame, Editor::FrameLines, u"0"},
}};
// Background rows for memos, shapes, check boxes and barcodes; both default to kNoColor.
constexpr std::array<PropertySpec, 2> kFill{{
    {u"Color", Group::Fill, Editor::Color, kNoColor},
    {u"Fill.BackColor", Group::Fill, Editor::Color, kNoColor},
}};
// Ends nearly every view list, so Name, Visible and Align sit at the bottom of each object's
// catalogue rows.
constexpr std::array<PropertySpec, 3> kBehaviour{{
    {u"Name", Group::Behaviour, Editor::Text, u""},
    {u"Visible", Group::Behaviour, Editor::Boolean, u"True"},
    {u"Align", Group::Behaviour, Editor::Choice, u"baNone", kAlign},
}};
constexpr std::array<PropertySpec, 16> kMemoOwn{{
    {u"Text", Group::Text, Editor::LongText, u""},
    {u"HAlign", Group::Text, Editor::Choice, u"haLeft", kHAlign},
    {u"VAlign", Group::Text, Editor::Choice, u"vaTop", kVAlign},
    {u"WordWrap", Group::Text, Editor::Boolean, u"True"},
    {u"RTLReading", Group::Text, Editor::Boolean, u"False"},
    {u"PersianDigits", Group::Text, Editor::Boolean, u"False"},  // our own: ۱۲۳ for 123
    {u"AutoWidth", Group::Text, Editor::Boolean, u"False"},
    {u"DisplayFormat.Kind", Group::Text, Editor::Choice, u"fkText", kFormatKinds},
    {u"DisplayFormat.FormatStr", Group::Text, Editor::DisplayFormat, u""},
    {u"TagStr", Group::Text, Editor::Text, u""},
    // Conditional formatting; its font colour is red where the file names none (MemoHighlight).
    {u"Highlight.Condition", Group::Text, Editor::Text, u""},
    {u"Highlight.Font.Color", Group::Font, Editor::Color, u"255"},
    {u"Highlight.Color", Group::Fill, Editor::Color, kNoColor},
    {u"Style", Group::Behaviour, Editor::Text, u""},
    {u"OnBeforePrint", Group::Behaviour, Editor::Text, u""},
    {u"OnAfterPrint", Group::Behaviour, Editor::Text, u""},
}};
// Placed last in kMemo; its DataSetName row is the one shownWith treats as also covering DataSet.
constexpr std::array<PropertySpec, 2> kViewData{{
    {u"DataSetName", Group::Data, Editor::DataSet, u""},
    {u"DataField", Group::Data, Editor::Text, u""},
}};

// 4+5+1+3+2+16+3+2 = 36 rows for memos and system memos.
constexpr auto kMemo =
    join(kPosition, kFont, kFrameLines, kFrameLine, kFill, kMemoOwn, kBehaviour, kViewData);

// A slanting line runs between the corners of its box (LineGeometry.h).
constexpr std::array<PropertySpec, 1> kLineOwn{{
    {u"Diagonal", Group::Position, Editor::Boolean, u"False"},
}};
// 11 rows: a line has no fill and no Frame.Typ, only its line style.
constexpr auto kLine = join(kPosition, kLineOwn, kFrameLine, kBehaviour);
constexpr std::array<PropertySpec, 1> kShapeOwn{{
    {u"Shape", Group::Behaviour, Editor::Choice, u"skRectangle", kShapes},
}};
// 13 rows; a shape draws its outline with kFrameLine and has no Frame.Typ.
constexpr auto kShape = join(kPosition, kFrameLine, kFill, kShapeOwn, kBehaviour);
// 11 rows: the fallback for rich text, other views and barcodes of any class other than the one
// propertySpecsOf names.
constexpr auto kOtherView = join(kPosition, kFrameLines, kFrameLine, kBehaviour);
// Keep the defaults in step with the picture's preparation (ReportPreparer::addPicture).
constexpr std::array<PropertySpec, 4> kPictureOwn{{
    {u"Picture.PropData", Group::Behaviour, Editor::Picture, u""},
    {u"Stretched", Group::Behaviour, Editor::Boolean, u"True"},
    {u"Center", Group::Behaviour, Editor::Boolean, u"False"},
    {u"KeepAspectRatio", Group::Behaviour, Editor::Boolean, u"True"},
}};
// 15 rows.
constexpr auto kPicture = join(kPosition, kFrameLines, kFrameLine, kPictureOwn, kBehaviour);
// Keep the defaults in step with DesignCheckBox.cpp, which draws them.
constexpr std::array<PropertySpec, 4> kCheckBoxOwn{{
    {u"Checked", Group::Data, Editor::Boolean, u"True"},
    {u"Expression", Group::Data, Editor::Text, u""},
    {u"CheckStyle", Group::Behaviour, Editor::Choice, kCheckStyles[0], kCheckStyles},
    {u"CheckColor", Group::Behaviour, Editor::Color, u"0"},
}};
// 17 rows; the check style's default is the first entry of kCheckStyles, so the row and its choice
// list cannot drift apart.
constexpr auto kCheckBox =
    join(kPosition, kFrameLines, kFrameLine, kFill, kCheckBoxOwn, kBehaviour);
// Keep the defaults in step with engine/report/DrawnViews.cpp.
constexpr std::array<PropertySpec, 5> kBarcodeOwn{{
    {u"BarType", Group::Text, Editor::Choice, u"bcCode39", kBarTypes},
    {u"Text", Group::Text, Editor::Text, u""},
    {u"Expression", Group::Data, Editor::Text, u""},
    {u"ShowText", Group::Text, Editor::Boolean, u"True"},
    {u"Rotation", Group::Position, Editor::Integer, u"0"},
}};
// 23 rows. Text here uses the one-line Text editor, unlike the memo's LongText.
constexpr auto kBarcode =
    join(kPosition, kFont, kFrameLines, kFrameLine, kFill, kBarcodeOwn, kBehaviour);

// The rows every band has. Bands take no Left or Width, only Top and Height.
constexpr std::array<PropertySpec, 9> kBand{{
    {u"Top", Group::Position, Editor::Length, u"0"},
    {u"Height", Group::Position, Editor::Length, u"0"},
    {u"Color", Group::Fill, Editor::Color, kNoColor},
    {u"Name", Group::Behaviour, Editor::Text, u""},
    {u"Visible", Group::Behaviour, Editor::Boolean, u"True"},
    {u"StartNewPage", Group::Behaviour, Editor::Boolean, u"False"},
    {u"Child", Group::Behaviour, Editor::ChildBand, u""},
    {u"OnBeforePrint", Group::Behaviour, Editor::Text, u""},
    {u"OnAfterPrint", Group::Behaviour, Editor::Text, u""},
}};
// Keep the defaults in step with the band layout, which reads them. A data band's and a group
// header's data come first: they are what an author sets on them.
constexpr std::array<PropertySpec, 4> kDataBandData{{
    {u"DataSetName", Group::Data, Editor::DataSet, u""},
    {u"RowCount", Group::Data, Editor::Integer, u"0"},
    {u"Filter", Group::Data, Editor::Text, u""},
    {u"Sort", Group::Data, Editor::Text, u""},
}};
constexpr std::array<PropertySpec, 3> kDataBandBehaviour{{
    {u"PrintIfDetailEmpty", Group::Behaviour, Editor::Boolean, u"False"},
    {u"KeepTogether", Group::Behaviour, Editor::Boolean, u"False"},
    {u"OnAfterData", Group::Behaviour, Editor::Text, u""},
}};
// 4+9+3 = 16 rows, with the data rows first as the comment above asks.
constexpr auto kDataBand = join(kDataBandData, kBand, kDataBandBehaviour);
constexpr std::array<PropertySpec, 1> kGroupHeaderData{{
    {u"Condition", Group::Data, Editor::Condition, u""},
}};
constexpr std::array<PropertySpec, 3> kGroupHeaderBehaviour{{
    {u"KeepTogether", Group::Behaviour, Editor::Boolean, u"False"},
    {u"ReprintOnNewPage", Group::Behaviour, Editor::Boolean, u"False"},
    {u"ResetPageNumbers", Group::Behaviour, Editor::Boolean, u"False"},
}};
// 1+9+3 = 13 rows; the Condition editor row leads.
constexpr auto kGroupHeader = join(kGroupHeaderData, kBand, kGroupHeaderBehaviour);
constexpr std::array<PropertySpec, 1> kHeaderOwn{{
    {u"ReprintOnNewPage", Group::Behaviour, Editor::Boolean, u"False"},
}};
// 10 rows: a header adds only ReprintOnNewPage to kBand.
constexpr auto kHeader = join(kBand, kHeaderOwn);
constexpr std::array<PropertySpec, 2> kPageBandOwn{{
    {u"PrintOnFirstPage", Group::Behaviour, Editor::Boolean, u"True"},
    {u"PrintOnLastPage", Group::Behaviour, Editor::Boolean, u"True"},
}};
// 11 rows, shared by page headers and page footers through bandSpecsOf.
constexpr auto kPageBand = join(kBand, kPageBandOwn);

constexpr std::u16string_view kRangeBegin[] = {u"rbFirst", u"rbCurrent"};
constexpr std::u16string_view kRangeEnd[] = {u"reLast", u"reCurrent", u"reCount"};
// A plain array, never passed to join, since the user data set's list is not built from shared
// parts.
constexpr PropertySpec kUserDataSet[] = {
    {u"Name", Group::Behaviour, Editor::Text, u""},
    {u"UserName", Group::Data, Editor::Text, u""},
    {u"Fields.Text", Group::Data, Editor::FieldList, u""},
    {u"RangeBegin", Group::Data, Editor::Choice, u"rbFirst", kRangeBegin},
    {u"RangeEnd", Group::Data, Editor::Choice, u"reLast", kRangeEnd},
    {u"RangeEndCount", Group::Data, Editor::Integer, u"0"},
    {u"OnFirst", Group::Behaviour, Editor::Text, u""},
    {u"OnNext", Group::Behaviour, Editor::Text, u""},
    {u"OnPrior", Group::Behaviour, Editor::Text, u""},
    {u"OnCheckEOF", Group::Behaviour, Editor::Text, u""},
    {u"OnGetValue", Group::Behaviour, Editor::Text, u""},
};
// For a registered data set kind, these two rows come before the properties the kind itself
// declares.
constexpr PropertySpec kRegisteredDataSet[] = {
    {u"Name", Group::Behaviour, Editor::Text, u""},
    {u"UserName", Group::Data, Editor::Text, u""},
};

// PaperSize's default 9 is the kPapers entry labelled A4. The page repeats the font rows itself
// rather than joining kFont, so it gets no ParentFont row.
constexpr PropertySpec kPage[] = {
    {u"PaperSize", Group::Page, Editor::PaperSize, u"9"},
    {u"Orientation", Group::Page, Editor::Orientation, u"poPortrait"},
    {u"PaperWidth", Group::Page, Editor::PaperLength, u"210"},
    {u"PaperHeight", Group::Page, Editor::PaperLength, u"297"},
    {u"LeftMargin", Group::Page, Editor::PaperLength, u"0"},
    {u"TopMargin", Group::Page, Editor::PaperLength, u"0"},
    {u"RightMargin", Group::Page, Editor::PaperLength, u"0"},
    {u"BottomMargin", Group::Page, Editor::PaperLength, u"0"},
    {u"Font.Name", Group::Font, Editor::FontName, u"Arial"},
    {u"Font.Height", Group::Font, Editor::Integer, u"-13"},
    {u"Font.Style", Group::Font, Editor::FontStyle, u"0"},
    {u"Font.Color", Group::Font, Editor::Color, u"0"},
    {u"Name", Group::Behaviour, Editor::Text, u""},
};

// The report itself: how its preview opens and where it prints. Keep the defaults in step with
// engine/ui/ReportUi.cpp, which reads them.
constexpr PropertySpec kReport[] = {
    {u"PreviewOptions.Buttons", Group::PreviewAndPrint, Editor::Text, u""},
    {u"PreviewOptions.Zoom", Group::PreviewAndPrint, Editor::Number, u"1"},
    {u"PrintOptions.Printer", Group::PreviewAndPrint, Editor::Text, u""},
};

// The last resort of propertySpecsOf: any object it does not recognise still shows its Name.
constexpr PropertySpec kNamed[] = {
    {u"Name", Group::Behaviour, Editor::Text, u""},
};

// Pairs the number stored in PaperSize with the label offered for it; 256 is labelled Custom.
constexpr PaperChoice kPapers[] = {
    {9, u"A4"}, {11, u"A5"}, {8, u"A3"}, {1, u"Letter"}, {5, u"Legal"}, {256, u"Custom"},
};

// Suggested patterns offered for the fkNumeric format kind through formatPatternsOf.
constexpr std::u16string_view kNumericPatterns[] = {u"%2.2f", u"%g", u"#,##0.00", u"#,##0",
                                                    u"0.00"};
// "jalali:" patterns are our own: the date in the Jalali calendar.
constexpr std::u16string_view kDatePatterns[] = {u"yyyy/mm/dd",        u"dd.mm.yyyy",
                                                 u"hh:nn:ss",          u"yyyy/mm/dd hh:nn",
                                                 u"jalali:yyyy/mm/dd", u"jalali:dddd d mmmm yyyy"};
// Each boolean pattern is two words separated by a comma, in the order False then True as in the
// first entry.
constexpr std::u16string_view kBooleanPatterns[] = {u"False,True", u"No,Yes", u"0,1"};

// Master and detail data bands share kDataBand, and page headers and footers share kPageBand. Any
// other band kind falls through to the plain kBand list.
std::span<const PropertySpec> bandSpecsOf(const engine::ReportObject& band) {
    switch (band.bandKind()) {
        case engine::BandKind::MasterData:
        case engine::BandKind::DetailData:
            return kDataBand;
        case engine::BandKind::GroupHeader:
            return kGroupHeader;
        case engine::BandKind::Header:
            return kHeader;
        case engine::BandKind::PageHeader:
        case engine::BandKind::PageFooter:
            return kPageBand;
        default:
            return kBand;
    }
}

// Takes the value from the file when the attribute is present, or the catalogue default otherwise.
// The flag records which one it was, so a shown default can be told apart from a stored value that
// happens to equal it. The final member, filled with a description for registered data set
// properties, is left empty here.
PropertyRow rowOf(const engine::ReportObject& object, const PropertySpec& property) {
    const std::u16string* value = object.findAttribute(property.name);
    return {std::u16string(property.name),
            property.group,
            property.editor,
            value != nullptr ? *value : std::u16string(property.defaultValue),
            value != nullptr,
            property.choices,
            {}};
}

// A data set editor sets DataSet along with DataSetName: DataSet is no row of its own.
bool shownWith(std::span<const PropertyRow> rows, std::u16string_view name) {
    // A file attribute counts as shown when a catalogue row has its name. DataSet also counts
    // whenever some row uses the DataSet editor, so a memo's or a data band's DataSet never
    // appears again under Other.
    return std::any_of(rows.begin(), rows.end(), [name](const PropertyRow& row) {
        return row.name == name || (name == u"DataSet" && row.editor == PropertyEditor::DataSet);
    });
}

}  // namespace

// Chooses the catalogue list by object kind, and for bands by band kind. Barcodes get the barcode
// rows only when their class is TfrxBarCodeView. An unknown kind gets kUserDataSet when its class
// is the user data set class, and kNamed otherwise.
std::span<const PropertySpec> propertySpecsOf(const engine::ReportObject& object) {
    switch (object.kind()) {
        case ObjectKind::Memo:
        case ObjectKind::SysMemo:
            return kMemo;
        case ObjectKind::Line:
            return kLine;
        case ObjectKind::Shape:
            return kShape;
        case ObjectKind::Barcode:
            return object.className() == u"TfrxBarCodeView"
                       ? std::span<const PropertySpec>(kBarcode)
                       : std::span<const PropertySpec>(kOtherView);
        case ObjectKind::Picture:
            return kPicture;
        case ObjectKind::CheckBox:
            return kCheckBox;
        case ObjectKind::RichText:
        case ObjectKind::OtherView:
            return kOtherView;
        case ObjectKind::Band:
            return bandSpecsOf(object);
        case ObjectKind::ReportPage:
            return kPage;
        case ObjectKind::Report:
            return kReport;
        default:
            return object.className() == kUserDataSetClass
                       ? std::span<const PropertySpec>(kUserDataSet)
                       : std::span<const PropertySpec>(kNamed);
    }
}

// A data set kind registered under the object's class name takes precedence over propertySpecsOf.
// Its rows are the two kRegisteredDataSet rows, then each declared property as a Text row in the
// Data group carrying its description and default.
std::vector<PropertyRow> propertyRowsOf(const engine::ReportObject& object,
                                        std::span<const engine::DataSetKind> kinds) {
    std::vector<PropertyRow> rows;
    const auto kind = std::find_if(
        kinds.begin(), kinds.end(),
        [&](const engine::DataSetKind& each) { return each.className == object.className(); });
    if (kind != kinds.end()) {
        for (const PropertySpec& property : kRegisteredDataSet) {
            rows.push_back(rowOf(object, property));
        }
        for (const engine::DataSetProperty& property : kind->properties) {
            const std::u16string* value = object.findAttribute(property.name);
            rows.push_back({property.name,
                            PropertyGroup::Data,
                            PropertyEditor::Text,
                            value != nullptr ? *value : property.defaultValue,
                            value != nullptr,
                            {},
                            property.description});
        }
    } else {
        for (const PropertySpec& property : propertySpecsOf(object)) {
            rows.push_back(rowOf(object, property));
        }
    }
    // Records how many catalogue rows there are before extras are appended, so the shownWith check
    // searches only those rows. An attribute name that the catalogue lacks but the file repeats is
    // therefore added once per occurrence.
    const std::size_t known = rows.size();
    for (const engine::Attribute& attribute : object.attributes()) {
        if (!shownWith(std::span(rows).first(known), attribute.name)) {
            // Each attribute the catalogue does not cover follows in file order, as an
            // always-present Text row in the Other group, so nothing the file holds is hidden.
            rows.push_back({attribute.name,
                            PropertyGroup::Other,
                            PropertyEditor::Text,
                            attribute.value,
                            true,
                            {},
                            {}});
        }
    }
    // Catalogue rows come first in list order, then the extras, so the row order does not depend
    // on the file's attribute order except among the extras.
    return rows;
}

// Exposes the fixed paper table; its order is the order of kPapers.
std::span<const PaperChoice> paperChoices() {
    return kPapers;
}

// fkText, and any kind not named below, gets an empty span, so it has no suggested patterns.
std::span<const std::u16string_view> formatPatternsOf(std::u16string_view kind) {
    if (kind == u"fkNumeric") {
        return kNumericPatterns;
    }
    if (kind == u"fkDateTime") {
        return kDatePatterns;
    }
    if (kind == u"fkBoolean") {
        return kBooleanPatterns;
    }
    return {};
}

}  // namespace tarn::ui
