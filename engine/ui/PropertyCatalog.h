// What the property inspector lists for an object: every property an object of its kind can
// have, grouped, with the editor that fits it and the value the engine assumes when the file
// holds none, followed by the properties of the file the catalogue does not know.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/report/DataSetKind.h"
#include "engine/report/ReportObject.h"

namespace tarn::ui {

// Keep in step with the group titles in PropertyBrowser.cpp.
enum class PropertyGroup {
    Page,
    Position,
    Font,
    Frame,
    Fill,
    Text,
    Behaviour,
    Data,
    PreviewAndPrint,
    Other,
};

enum class PropertyEditor {
    Length,       // a place or size in pixels, shown in the designer's unit
    PaperLength,  // a paper extent or margin in millimetres, shown in the designer's unit
    Integer,
    Number,
    Boolean,  // "True" / "False"
    Text,
    LongText,       // several lines (a memo's text): the memo editor
    Color,          // decimal BGR; 536870911 for none
    FontName,       // the font dialog sets name, height and style together
    FontStyle,      // bits: 1 bold, 2 italic, 4 underline, 8 strike-out
    FrameLines,     // bits: 1 left, 2 right, 4 top, 8 bottom
    Choice,         // one of the listed names
    DisplayFormat,  // a format text with the usual patterns offered
    DataSet,        // one of the report's or the designer's data sets: sets DataSet as well
    FieldList,      // field names, stored one a line, shown on one line separated by "; "
    Condition,      // an expression, with Set."Field" of every field offered
    ChildBand,      // the name of one of the page's child bands
    PaperSize,      // a PaperSize code
    Orientation,    // poPortrait / poLandscape
    Picture,        // a picture's image as hex (Picture.PropData): chosen from a file
};

struct PropertySpec {
    std::u16string_view name;
    PropertyGroup group;
    PropertyEditor editor;
    std::u16string_view defaultValue;
    std::span<const std::u16string_view> choices = {};
};

struct PropertyRow {
    std::u16string name;
    PropertyGroup group;
    PropertyEditor editor;
    std::u16string value;  // as the file holds it, or the default
    bool inFile;           // false: the default is shown; setting it adds the property
    std::span<const std::u16string_view> choices;
    std::u16string description;  // a registered kind's word on the property; else empty
};

// The known properties of the object's kind, in the order shown.
std::span<const PropertySpec> propertySpecsOf(const engine::ReportObject& object);
// The rows the inspector shows: known properties first, then the file's other properties. An
// element of one of the registered data set kinds lists the kind's own properties.
std::vector<PropertyRow> propertyRowsOf(const engine::ReportObject& object,
                                        std::span<const engine::DataSetKind> kinds = {});

// The paper sizes offered, by PaperSize code; 256 is a custom size.
struct PaperChoice {
    int code;
    std::u16string_view name;
};
std::span<const PaperChoice> paperChoices();

// Usual DisplayFormat.FormatStr patterns for the format editor, by DisplayFormat.Kind.
std::span<const std::u16string_view> formatPatternsOf(std::u16string_view kind);

}  // namespace tarn::ui
