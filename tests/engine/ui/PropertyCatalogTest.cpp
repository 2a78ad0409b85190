// The inspector's rows: every property of the object's kind with the file's value or the
// engine's default, and the file's unknown properties kept as text.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/PropertyCatalog.h"

namespace tarn::ui {
namespace {

using engine::ReportObject;

const PropertyRow* rowNamed(const std::vector<PropertyRow>& rows, std::u16string_view name) {
    const auto found = std::find_if(rows.begin(), rows.end(),
                                    [&](const PropertyRow& row) { return row.name == name; });
    return found != rows.end() ? &*found : nullptr;
}

TEST(PropertyCatalogTest, DefaultsAndEditorsPerKind) {
    struct Case {
        std::u16string className;
        std::u16string_view property;
        PropertyGroup group;
        PropertyEditor editor;
        std::u16string_view value;
    };
    const Case cases[] = {
        {u"TfrxMemoView", u"HAlign", PropertyGroup::Text, PropertyEditor::Choice, u"haLeft"},
        {u"TfrxMemoView", u"WordWrap", PropertyGroup::Text, PropertyEditor::Boolean, u"True"},
        {u"TfrxMemoView", u"RTLReading", PropertyGroup::Text, PropertyEditor::Boolean, u"False"},
        {u"TfrxMemoView", u"Frame.Typ", PropertyGroup::Frame, PropertyEditor::FrameLines, u"0"},
        {u"TfrxMemoView", u"Color", PropertyGroup::Fill, PropertyEditor::Color, u"536870911"},
        {u"TfrxMemoView", u"Font.Height", PropertyGroup::Font, PropertyEditor::Integer, u"-13"},
        {u"TfrxMemoView", u"Text", PropertyGroup::Text, PropertyEditor::LongText, u""},
        {u"TfrxMemoView", u"DisplayFormat.FormatStr", PropertyGroup::Text,
         PropertyEditor::DisplayFormat, u""},
        {u"TfrxMemoView", u"Left", PropertyGroup::Position, PropertyEditor::Length, u"0"},
        {u"TfrxLineView", u"Frame.Width", PropertyGroup::Frame, PropertyEditor::Number, u"1"},
        {u"TfrxShapeView", u"Shape", PropertyGroup::Behaviour, PropertyEditor::Choice,
         u"skRectangle"},
        {u"TfrxMasterData", u"DataSetName", PropertyGroup::Data, PropertyEditor::DataSet, u""},
        {u"TfrxMasterData", u"RowCount", PropertyGroup::Data, PropertyEditor::Integer, u"0"},
        {u"TfrxReportPage", u"PaperSize", PropertyGroup::Page, PropertyEditor::PaperSize, u"9"},
        {u"TfrxReportPage", u"LeftMargin", PropertyGroup::Page, PropertyEditor::PaperLength, u"0"},
        {u"TfrxReportPage", u"Orientation", PropertyGroup::Page, PropertyEditor::Orientation,
         u"poPortrait"},
    };
    for (const Case& c : cases) {
        const ReportObject object(c.className);
        const std::vector<PropertyRow> rows = propertyRowsOf(object);
        const PropertyRow* row = rowNamed(rows, c.property);
        ASSERT_NE(row, nullptr) << std::string(c.property.begin(), c.property.end());
        EXPECT_EQ(row->group, c.group);
        EXPECT_EQ(row->editor, c.editor);
        EXPECT_EQ(row->value, c.value);
        EXPECT_FALSE(row->inFile);
    }
    // What a kind cannot have is not offered.
    EXPECT_EQ(rowNamed(propertyRowsOf(ReportObject(u"TfrxLineView")), u"Text"), nullptr);
    EXPECT_EQ(rowNamed(propertyRowsOf(ReportObject(u"TfrxPageHeader")), u"RowCount"), nullptr);
}

TEST(PropertyCatalogTest, FileValuesWinAndUnknownPropertiesFollowAsText) {
    ReportObject memo(u"TfrxMemoView");
    memo.setAttribute(u"Name", u"Memo1");
    memo.setAttribute(u"HAlign", u"haRight");
    memo.setAttribute(u"Vendor.Thing", u"42");
    const std::vector<PropertyRow> rows = propertyRowsOf(memo);
    const PropertyRow* align = rowNamed(rows, u"HAlign");
    ASSERT_NE(align, nullptr);
    EXPECT_EQ(align->value, u"haRight");
    EXPECT_TRUE(align->inFile);
    ASSERT_EQ(rows.back().name, u"Vendor.Thing");
    EXPECT_EQ(rows.back().value, u"42");
    EXPECT_EQ(rows.back().group, PropertyGroup::Other);
    EXPECT_EQ(rows.back().editor, PropertyEditor::Text);
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                            [](const PropertyRow& row) { return row.name == u"Name"; }),
              1);
}

TEST(PropertyCatalogTest, FormatPatternsFollowTheKind) {
    EXPECT_FALSE(formatPatternsOf(u"fkNumeric").empty());
    EXPECT_EQ(formatPatternsOf(u"fkNumeric").front(), u"%2.2f");
    EXPECT_FALSE(formatPatternsOf(u"fkDateTime").empty());
    EXPECT_TRUE(formatPatternsOf(u"fkText").empty());
}

}  // namespace
}  // namespace tarn::ui
