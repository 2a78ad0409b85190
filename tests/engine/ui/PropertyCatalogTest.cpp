// The inspector's rows: every property of the object's kind with the file's value or the
// engine's default, and the file's unknown properties kept as text.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/PropertyCatalog.h"

namespace tarn::ui {
namespace {

using engine::ReportObject;

// Compares names with ==, so the match is exact and case-sensitive. Returns nullptr when no row
// matches, so one call can check either that a row is there or that it is not.
const PropertyRow* rowNamed(const std::vector<PropertyRow>& rows, std::u16string_view name) {
    const auto found = std::find_if(rows.begin(), rows.end(),
                                    [&](const PropertyRow& row) { return row.name == name; });
    return found != rows.end() ? &*found : nullptr;
}

// Each object here is built from its class name alone, with no attributes. Every row checked must
// therefore come from the catalog's entry for that kind.
TEST(PropertyCatalogTest, DefaultsAndEditorsPerKind) {
    // One expectation per case: the kind, the property looked up, and the group, editor and
    // default text the catalog should give that row.
    struct Case {
        std::u16string className;
        std::u16string_view property;
        PropertyGroup group;
        PropertyEditor editor;
        std::u16string_view value;
    };
    // Defaults are compared as the exact text of the row. For example, a memo's Font.Height must
    // read "-13" and a report page's PaperSize "9". An empty value means the row carries no
    // default text.
    const Case cases[] = {
        {u"TfrxMemoView", u"HAlign", PropertyGroup::Text, PropertyEditor::Choice, u"haLeft"},
        {u"TfrxMemoView", u"WordWrap", PropertyGroup::Text, PropertyEditor::Boolean, u"True"},
        {u"TfrxMemoView", u"RTLReading", PropertyGroup::Text, PropertyEditor::Boolean, u"False"},
        {u"TfrxMemoView", u"PersianDigits", PropertyGroup::Text, PropertyEditor::Boolean, u"False"},
        {u"TfrxMemoView", u"Frame.Typ", PropertyGroup::Frame, PropertyEditor::FrameLines, u"0"},
        {u"TfrxMemoView", u"Color", PropertyGroup::Fill, PropertyEditor::Color, u"536870911"},
        {u"TfrxMemoView", u"Font.Height", PropertyGroup::Font, PropertyEditor::Integer, u"-13"},
        {u"TfrxMemoView", u"Text", PropertyGroup::Text, PropertyEditor::LongText, u""},
        {u"TfrxMemoView", u"DisplayFormat.FormatStr", PropertyGroup::Text,
         PropertyEditor::DisplayFormat, u""},
        {u"TfrxMemoView", u"Left", PropertyGroup::Position, PropertyEditor::Length, u"0"},
        {u"TfrxLineView", u"Frame.Width", PropertyGroup::Frame, PropertyEditor::Number, u"1"},
        {u"TfrxLineView", u"Diagonal", PropertyGroup::Position, PropertyEditor::Boolean, u"False"},
        {u"TfrxShapeView", u"Shape", PropertyGroup::Behaviour, PropertyEditor::Choice,
         u"skRectangle"},
        {u"TfrxBarCodeView", u"BarType", PropertyGroup::Text, PropertyEditor::Choice, u"bcCode39"},
        {u"TfrxBarCodeView", u"Text", PropertyGroup::Text, PropertyEditor::Text, u""},
        {u"TfrxBarCodeView", u"ShowText", PropertyGroup::Text, PropertyEditor::Boolean, u"True"},
        {u"TfrxMasterData", u"DataSetName", PropertyGroup::Data, PropertyEditor::DataSet, u""},
        {u"TfrxMasterData", u"RowCount", PropertyGroup::Data, PropertyEditor::Integer, u"0"},
        {u"TfrxMasterData", u"Child", PropertyGroup::Behaviour, PropertyEditor::ChildBand, u""},
        {u"TfrxDetailData", u"Filter", PropertyGroup::Data, PropertyEditor::Text, u""},
        {u"TfrxDetailData", u"Sort", PropertyGroup::Data, PropertyEditor::Text, u""},
        {u"TfrxSubdetailData", u"DataSetName", PropertyGroup::Data, PropertyEditor::DataSet, u""},
        {u"TfrxMasterData", u"PrintIfDetailEmpty", PropertyGroup::Behaviour,
         PropertyEditor::Boolean, u"False"},
        {u"TfrxMasterData", u"KeepTogether", PropertyGroup::Behaviour, PropertyEditor::Boolean,
         u"False"},
        {u"TfrxMasterData", u"OnAfterData", PropertyGroup::Behaviour, PropertyEditor::Text, u""},
        {u"TfrxGroupHeader", u"Condition", PropertyGroup::Data, PropertyEditor::Condition, u""},
        {u"TfrxGroupHeader", u"ReprintOnNewPage", PropertyGroup::Behaviour, PropertyEditor::Boolean,
         u"False"},
        {u"TfrxGroupHeader", u"StartNewPage", PropertyGroup::Behaviour, PropertyEditor::Boolean,
         u"False"},
        {u"TfrxHeader", u"ReprintOnNewPage", PropertyGroup::Behaviour, PropertyEditor::Boolean,
         u"False"},
        {u"TfrxPageHeader", u"PrintOnFirstPage", PropertyGroup::Behaviour, PropertyEditor::Boolean,
         u"True"},
        {u"TfrxPageFooter", u"PrintOnLastPage", PropertyGroup::Behaviour, PropertyEditor::Boolean,
         u"True"},
        {u"TfrxUserDataSet", u"UserName", PropertyGroup::Data, PropertyEditor::Text, u""},
        {u"TfrxUserDataSet", u"Fields.Text", PropertyGroup::Data, PropertyEditor::FieldList, u""},
        {u"TfrxUserDataSet", u"RangeEnd", PropertyGroup::Data, PropertyEditor::Choice, u"reLast"},
        {u"TfrxUserDataSet", u"RangeEndCount", PropertyGroup::Data, PropertyEditor::Integer, u"0"},
        {u"TfrxUserDataSet", u"OnCheckEOF", PropertyGroup::Behaviour, PropertyEditor::Text, u""},
        {u"TfrxReportPage", u"PaperSize", PropertyGroup::Page, PropertyEditor::PaperSize, u"9"},
        {u"TfrxReportPage", u"LeftMargin", PropertyGroup::Page, PropertyEditor::PaperLength, u"0"},
        {u"TfrxReportPage", u"Orientation", PropertyGroup::Page, PropertyEditor::Orientation,
         u"poPortrait"},
    };
    // A fresh object per case means no case can see an attribute left behind by another.
    for (const Case& c : cases) {
        const ReportObject object(c.className);
        const std::vector<PropertyRow> rows = propertyRowsOf(object);
        const PropertyRow* row = rowNamed(rows, c.property);
        // Copies the UTF-16 name into a narrow string one code unit at a time, for the failure
        // messages only. This reads correctly for the ASCII names in the table.
        const std::string name(c.property.begin(), c.property.end());
        // ASSERT ends this case on a missing row, because the checks below dereference it.
        ASSERT_NE(row, nullptr) << name;
        EXPECT_EQ(row->group, c.group) << name;
        EXPECT_EQ(row->editor, c.editor) << name;
        EXPECT_EQ(row->value, c.value) << name;
        // Nothing was set on the object, so no row may claim its value came from the file.
        EXPECT_FALSE(row->inFile);
    }
    // What a kind cannot have is not offered.
    EXPECT_EQ(rowNamed(propertyRowsOf(ReportObject(u"TfrxLineView")), u"Text"), nullptr);
    // Rows are limited to the kind. A page header offers no data band's RowCount, a report title
    // no page header's PrintOnFirstPage, and a footer no group header's Condition.
    EXPECT_EQ(rowNamed(propertyRowsOf(ReportObject(u"TfrxPageHeader")), u"RowCount"), nullptr);
    EXPECT_EQ(rowNamed(propertyRowsOf(ReportObject(u"TfrxReportTitle")), u"PrintOnFirstPage"),
              nullptr);
    EXPECT_EQ(rowNamed(propertyRowsOf(ReportObject(u"TfrxFooter")), u"Condition"), nullptr);
}

// DataSet goes with DataSetName, whose editor sets both: it is no row of its own.
TEST(PropertyCatalogTest, ADataBandsDataSetIsChosenByItsUserName) {
    // Both attributes are set so the test can show that one is hidden while the other shows the
    // file's value.
    ReportObject band(u"TfrxMasterData");
    band.setAttribute(u"DataSet", u"LedgerDataSet1");
    band.setAttribute(u"DataSetName", u"Ledger");
    const std::vector<PropertyRow> rows = propertyRowsOf(band);
    // The file's DataSet value is still on the object, but the catalog gives it no row.
    EXPECT_EQ(rowNamed(rows, u"DataSet"), nullptr);
    ASSERT_NE(rowNamed(rows, u"DataSetName"), nullptr);
    // The row shows the file's "Ledger", not the "LedgerDataSet1" held in DataSet.
    EXPECT_EQ(rowNamed(rows, u"DataSetName")->value, u"Ledger");
}

TEST(PropertyCatalogTest, AnElementOfARegisteredKindListsTheKindsProperties) {
    // Two registered kinds. The element's class name selects the second, so the first kind's Path
    // row must not appear. As the later checks show, each property entry reads as name, default
    // value and description.
    const engine::DataSetKind kinds[] = {
        {u"TOtherSet", u"Other", {u"A"}, {{u"Path", u"", u"Not this one"}}, {}},
        {u"TLedgerDataSet",
         u"Ledger records",
         {u"File", u"Amount"},
         {{u"Folder", u"C:\\Data", u"Where the record files lie"},
          {u"DateFrom", u"", u"First date, yyyy/mm/dd"}},
         {}},
    };
    ReportObject element(u"TLedgerDataSet");
    element.setAttribute(u"Name", u"LedgerDataSet1");
    element.setAttribute(u"DateFrom", u"1402/01/01");
    element.setAttribute(u"Vendor.Extra", u"x");
    // The kinds are passed as a second argument. The calls near the end leave it out to show the
    // unregistered case.
    const std::vector<PropertyRow> rows = propertyRowsOf(element, kinds);
    std::vector<std::u16string> names;
    for (const PropertyRow& row : rows) {
        names.push_back(row.name);
    }
    // Rows come in this order: Name, then UserName (present although never set), then the kind's
    // properties in registered order, then attributes of the file that the kind does not know.
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Name", u"UserName", u"Folder", u"DateFrom",
                                                  u"Vendor.Extra"}));
    // Folder is absent from the file. Its row takes the kind's default and description, is marked
    // as not from the file, and is filed under Data.
    EXPECT_EQ(rows[2].value, u"C:\\Data");
    EXPECT_FALSE(rows[2].inFile);
    EXPECT_EQ(rows[2].description, u"Where the record files lie");
    EXPECT_EQ(rows[2].group, PropertyGroup::Data);
    // The file's DateFrom replaces the kind's empty default, and the row is marked as coming from
    // the file.
    EXPECT_EQ(rows[3].value, u"1402/01/01");
    EXPECT_TRUE(rows[3].inFile);
    // Vendor.Extra is neither in the kind nor in the common rows, so it lands in Other.
    EXPECT_EQ(rows[4].group, PropertyGroup::Other);
    // Without the kind registered, the element shows its name and its properties as text.
    EXPECT_EQ(rowNamed(propertyRowsOf(element), u"Folder"), nullptr);
    EXPECT_EQ(rowNamed(propertyRowsOf(element), u"DateFrom")->group, PropertyGroup::Other);
}

TEST(PropertyCatalogTest, FileValuesWinAndUnknownPropertiesFollowAsText) {
    ReportObject memo(u"TfrxMemoView");
    memo.setAttribute(u"Name", u"Memo1");
    // Replaces the haLeft default that the catalog gives a fresh memo.
    memo.setAttribute(u"HAlign", u"haRight");
    memo.setAttribute(u"Vendor.Thing", u"42");
    const std::vector<PropertyRow> rows = propertyRowsOf(memo);
    const PropertyRow* align = rowNamed(rows, u"HAlign");
    ASSERT_NE(align, nullptr);
    EXPECT_EQ(align->value, u"haRight");
    EXPECT_TRUE(align->inFile);
    // The unknown attribute follows every catalog row, shown as plain text in Other.
    ASSERT_EQ(rows.back().name, u"Vendor.Thing");
    EXPECT_EQ(rows.back().value, u"42");
    EXPECT_EQ(rows.back().group, PropertyGroup::Other);
    EXPECT_EQ(rows.back().editor, PropertyEditor::Text);
    // Name is both a catalog row and a file attribute. The file's value must fill that row, not
    // add a second one.
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                            [](const PropertyRow& row) { return row.name == u"Name"; }),
              1);
}

TEST(PropertyCatalogTest, FormatPatternsFollowTheKind) {
    EXPECT_FALSE(formatPatternsOf(u"fkNumeric").empty());
    // The first numeric pattern is the one checked here, so the order of the list matters.
    EXPECT_EQ(formatPatternsOf(u"fkNumeric").front(), u"%2.2f");
    // Stored once, so both iterators passed to find come from the same vector.
    const auto dates = formatPatternsOf(u"fkDateTime");
    EXPECT_NE(std::find(dates.begin(), dates.end(), u"jalali:yyyy/mm/dd"), dates.end())
        << "the designer offers the Jalali date format";
    // Text formats offer no patterns: an empty list, not a missing kind.
    EXPECT_TRUE(formatPatternsOf(u"fkText").empty());
}

}  // namespace
}  // namespace tarn::ui
