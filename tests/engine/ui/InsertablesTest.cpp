// The memo editor's insertables: variables, system variables, data sets and functions by
// category, each with the bracketed text it puts into a memo.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Insertables.h"

namespace tarn::ui {
namespace {

// Returns the first item with that exact label, or null when no item carries it. The caller's
// ASSERT_NE then stops before dereferencing a missing item.
const Insertable* find(const std::vector<Insertable>& all, std::u16string_view label) {
    const auto found = std::find_if(all.begin(), all.end(),
                                    [&](const Insertable& item) { return item.label == label; });
    return found != all.end() ? &*found : nullptr;
}

// The report gets four sources of insertables: one variable, a data set named only through a
// DataSetName under Datasets, a user data set with fields, and an added function. The designer's
// extra list names Sales again, so that the duplicate check at the end has something to merge.
TEST(InsertablesTest, OffersVariablesDataSetsAndFunctionsByCategory) {
    engine::Report report;
    report.document().setVariable(u"Company", u"'Example Ltd'");
    report.document()
        .root()
        .addChild(u"Datasets")
        .addChild(u"item")
        .setAttribute(u"DataSetName", u"Sales");
    auto& rows = report.document().root().addChild(u"TfrxDataPage").addChild(u"TfrxUserDataSet");
    rows.setAttribute(u"Name", u"UserDataSet1");
    rows.setAttribute(u"UserName", u"Rows");
    // Fields are separated by CRLF, so Code and Sum become separate items. Their category and
    // inserted text use the UserName Rows, not the Name UserDataSet1, as the Sum case below shows.
    rows.setAttribute(u"Fields", u"Code\r\nSum");
    report.addFunction(u"function Get_Data(d,id:Integer): double;", u"Tarn", u"Reads a total.");
    const std::u16string extra[] = {u"frxDBDataset1", u"Sales"};
    const std::vector<Insertable> all = insertablesOf(report, extra);

    struct Case {
        std::u16string_view label;
        InsertableKind kind;
        std::u16string_view category;
        std::u16string_view text;
    };
    // Each data set named without fields inserts a placeholder "Field", and functions insert empty
    // parentheses. Date, Page#, Copy and FormatFloat are found although the test never added them,
    // so the built-in system variables and functions come from insertablesOf itself.
    const Case cases[] = {
        {u"Company", InsertableKind::Variable, u"", u"[Company]"},
        {u"Date", InsertableKind::SystemVariable, u"", u"[Date]"},
        {u"Page#", InsertableKind::SystemVariable, u"", u"[Page#]"},
        {u"Sales", InsertableKind::DataSet, u"", u"[Sales.\"Field\"]"},
        {u"frxDBDataset1", InsertableKind::DataSet, u"", u"[frxDBDataset1.\"Field\"]"},
        {u"Sum", InsertableKind::DataSet, u"Rows", u"[Rows.\"Sum\"]"},
        {u"Get_Data", InsertableKind::Function, u"Tarn", u"[Get_Data()]"},
        {u"Copy", InsertableKind::Function, u"Text", u"[Copy()]"},
        {u"FormatFloat", InsertableKind::Function, u"Conversion", u"[FormatFloat()]"},
    };
    // Each case checks kind, category and inserted text separately, so a failure shows which of
    // the three is wrong.
    for (const Case& c : cases) {
        const Insertable* item = find(all, c.label);
        ASSERT_NE(item, nullptr) << std::string(c.label.begin(), c.label.end());
        EXPECT_EQ(item->kind, c.kind);
        EXPECT_EQ(item->category, c.category);
        EXPECT_EQ(item->text, c.text);
    }
    // The description passed to addFunction reaches the item unchanged, and a built-in function
    // such as Copy brings a non-empty description of its own.
    EXPECT_EQ(find(all, u"Get_Data")->description, u"Reads a total.");
    EXPECT_FALSE(find(all, u"Copy")->description.empty());
    // A data set the report and the designer both name is offered once.
    EXPECT_EQ(std::count_if(all.begin(), all.end(),
                            [](const Insertable& item) { return item.label == u"Sales"; }),
              1);
}

}  // namespace
}  // namespace tarn::ui
