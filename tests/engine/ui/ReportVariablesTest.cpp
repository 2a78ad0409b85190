// The report's variables edited through the designer's model: add, rename, change and delete,
// each undone as one step, refused names, and a save and load that keeps the list's headings and
// whatever the edits did not touch; the engine reads the edited values.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/ui/ReportVariables.h"
#include "fakes/TempFolder.h"

namespace tarn::ui {
namespace {

using engine::ReportVariable;

// The list starts with an item whose name begins with a space, which the tests treat as a heading
// rather than a variable. Company carries an extra attribute. The memo refers to Region and
// VatRate, which exist only after the edits.
constexpr const char* kReportFile = R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport Version="4.15" ScriptLanguage="PascalScript" ScriptText.Text="begin&#13;&#10;end.">
  <Variables>
    <item Name=" Company"/>
    <item Name="Company" Value="'Example Ltd'" Vendor.Note="kept"/>
    <item Name="TaxRate" Value="9"/>
  </Variables>
  <TfrxReportPage Name="Page1" PaperWidth="210" PaperHeight="297">
    <TfrxReportTitle Name="Title1" Left="0" Top="0" Width="718" Height="30">
      <TfrxMemoView Name="Memo1" Left="0" Top="0" Width="300" Height="20" Text="[Region] [VatRate]"/>
    </TfrxReportTitle>
  </TfrxReportPage>
</TfrxReport>
)";

using Pairs = std::vector<std::pair<std::u16string, std::u16string>>;

// The variables as name and expression pairs, in the order of the list.
Pairs pairsOf(const engine::Report& report) {
    Pairs pairs;
    // Headings are not listed. The original pairs used in the history test hold only Company and
    // TaxRate.
    for (const ReportVariable& variable : reportVariables(report)) {
        pairs.emplace_back(variable.name, variable.expression);
    }
    return pairs;
}

class ReportVariablesTest : public ::testing::Test {
protected:
    // The model is built on the report loaded from m_file, so save() overwrites the fixture there.
    void SetUp() override {
        std::ofstream(m_file, std::ios::binary) << kReportFile;
        m_report.loadFromFile(m_file);
        m_model = std::make_unique<DesignerModel>(m_report, DesignerSettings{});
    }

    fakes::TempFolder m_folder;
    std::filesystem::path m_file = m_folder / "rep1.fr3";
    engine::Report m_report;
    std::unique_ptr<DesignerModel> m_model;
};

TEST_F(ReportVariablesTest, EditsSurviveSaveAndLoadAndTheEngineReadsThem) {
    ASSERT_EQ(addVariable(*m_model, u"Region", u"'North'"), VariableEdit::Done);
    ASSERT_EQ(renameVariable(*m_model, u"TaxRate", u"VatRate"), VariableEdit::Done);
    ASSERT_EQ(setVariableExpression(*m_model, u"VatRate", u"10"), VariableEdit::Done);
    // The lowercase name still deletes Company, so name lookup ignores case.
    ASSERT_EQ(deleteVariable(*m_model, u"company"), VariableEdit::Done);
    EXPECT_TRUE(m_model->modified());
    m_model->save();

    engine::Report reloaded;
    reloaded.loadFromFile(m_file);
    // The renamed VatRate keeps TaxRate's place, while Region, being new, goes last.
    EXPECT_EQ(pairsOf(reloaded), (Pairs{{u"VatRate", u"10"}, {u"Region", u"'North'"}}));
    // The heading stays where it was, first in the list.
    const engine::ReportObject* list = reloaded.document().root().child(u"Variables");
    ASSERT_NE(list, nullptr);
    // Three items remain: the heading, VatRate and Region. The heading survives the edits around
    // it.
    ASSERT_EQ(list->children().size(), 3U);
    EXPECT_EQ(list->children()[0]->attribute(u"Name"), u" Company");

    // The memo's "[Region] [VatRate]" must come out as "North 10". The quoted 'North' is shown
    // without its quotes, and VatRate shows the edited 10, not the file's 9.
    ASSERT_TRUE(reloaded.prepareReport());
    bool shown = false;
    for (const engine::PreparedItem& item : reloaded.preparedPages().at(0).items) {
        if (const auto* text = std::get_if<engine::PreparedText>(&item)) {
            shown = shown || text->text == u"North 10";
        }
    }
    EXPECT_TRUE(shown) << "the memo shows the edited variables";
}

TEST_F(ReportVariablesTest, AnUntouchedVariableKeepsEveryPropertyOfTheFile) {
    ASSERT_EQ(setVariableExpression(*m_model, u"TaxRate", u"11"), VariableEdit::Done);
    m_model->save();
    engine::Report reloaded;
    reloaded.loadFromFile(m_file);
    // Index 1 is Company, right after the heading. The deletion in the other test does not apply,
    // since each test reloads the fixture.
    const engine::ReportObject& company =
        *reloaded.document().root().child(u"Variables")->children()[1];
    // Company was not edited, so its Vendor.Note attribute survives the save, in its place.
    EXPECT_EQ(company.attributes(),
              (std::vector<engine::Attribute>{
                  {u"Name", u"Company"}, {u"Value", u"'Example Ltd'"}, {u"Vendor.Note", u"kept"}}));
}

TEST_F(ReportVariablesTest, EachEditIsOneStepOfTheHistory) {
    const Pairs original = {{u"Company", u"'Example Ltd'"}, {u"TaxRate", u"9"}};
    addVariable(*m_model, u"Region", u"'North'");
    renameVariable(*m_model, u"Region", u"Area");
    setVariableExpression(*m_model, u"Area", u"'South'");
    deleteVariable(*m_model, u"Company");
    EXPECT_EQ(pairsOf(m_report), (Pairs{{u"TaxRate", u"9"}, {u"Area", u"'South'"}}));
    // The two undos reverse the delete and the value change. Company returns to the front and
    // Area's value goes back to 'North', but the rename still holds.
    m_model->undo();
    m_model->undo();
    EXPECT_EQ(pairsOf(m_report),
              (Pairs{{u"Company", u"'Example Ltd'"}, {u"TaxRate", u"9"}, {u"Area", u"'North'"}}));
    m_model->undo();
    m_model->undo();
    EXPECT_EQ(pairsOf(m_report), original);
    // Undoing every edit returns the model to unmodified.
    EXPECT_FALSE(m_model->modified());
}

TEST_F(ReportVariablesTest, RefusesNamesThatCannotBeVariablesAndChangesNothing) {
    struct Row {
        const char* name;
        VariableEdit got;
        VariableEdit expected;
    };
    // Each call runs as the array is built, in order, on the same model. Since each is refused,
    // every later call still sees the file's list. "TAXRATE" and "company" clash with existing
    // names because names are compared without case. A heading's name is NotFound, not BadName,
    // when its value is set.
    const Row rows[] = {
        {"empty name", addVariable(*m_model, u"", u"1"), VariableEdit::BadName},
        {"a heading's name", addVariable(*m_model, u" Totals", u"1"), VariableEdit::BadName},
        {"taken in another case", addVariable(*m_model, u"TAXRATE", u"1"), VariableEdit::NameTaken},
        {"renamed onto another", renameVariable(*m_model, u"TaxRate", u"company"),
         VariableEdit::NameTaken},
        {"renamed to nothing", renameVariable(*m_model, u"TaxRate", u""), VariableEdit::BadName},
        {"rename of none", renameVariable(*m_model, u"Missing", u"X"), VariableEdit::NotFound},
        {"value of a heading", setVariableExpression(*m_model, u" Company", u"1"),
         VariableEdit::NotFound},
        {"delete of none", deleteVariable(*m_model, u"Missing"), VariableEdit::NotFound},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.got, row.expected) << row.name;
    }
    // None of the refusals left a step in the history.
    EXPECT_FALSE(m_model->canUndo());
    EXPECT_FALSE(m_model->modified());
}

TEST_F(ReportVariablesTest, TheFirstVariableOfAReportWithoutAListMakesTheList) {
    engine::Report bare;
    // An empty document has no Variables element at all.
    bare.loadFromDocument(std::make_unique<engine::ReportDocument>());
    DesignerModel model(bare, DesignerSettings{});
    // The first addition must create the list as well as the item.
    ASSERT_EQ(addVariable(model, u"Title", u"'Sales'"), VariableEdit::Done);
    EXPECT_EQ(pairsOf(bare), (Pairs{{u"Title", u"'Sales'"}}));
    model.undo();
    // The undo removes the list it created, not just the item within it.
    EXPECT_EQ(bare.document().root().child(u"Variables"), nullptr);
}

}  // namespace
}  // namespace tarn::ui
