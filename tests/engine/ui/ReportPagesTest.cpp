// Report pages added, deleted and reordered through the designer's model, each undone as one
// step; the only report page is never deleted.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/ReportPages.h"
#include "fakes/TempFolder.h"

namespace tarn::ui {
namespace {

using engine::ReportObject;

// The data page comes before the two report pages. Page1 carries paper, margins, orientation, a
// font, an event handler and one band, so the tests can see what a new page copies and what a
// deletion removes.
constexpr const char* kReportFile = R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport Version="4.15" ScriptLanguage="PascalScript" ScriptText.Text="begin&#13;&#10;end.">
  <TfrxDataPage Name="Data" Width="1000" Height="1000"/>
  <TfrxReportPage Name="Page1" PaperWidth="148" PaperHeight="210" PaperSize="11" LeftMargin="5" TopMargin="6" RightMargin="7" BottomMargin="8" Orientation="poLandscape" Font.Name="Tahoma" OnBeforePrint="Page1OnBeforePrint">
    <TfrxReportTitle Name="Title1" Left="0" Top="0" Width="500" Height="30"/>
  </TfrxReportPage>
  <TfrxReportPage Name="Second" PaperWidth="210" PaperHeight="297"/>
</TfrxReport>
)";

class ReportPagesTest : public ::testing::Test {
protected:
    // The model is built on the report loaded from m_file, so save() writes back to that same
    // file.
    void SetUp() override {
        std::ofstream(m_file, std::ios::binary) << kReportFile;
        m_report.loadFromFile(m_file);
        m_model = std::make_unique<DesignerModel>(m_report, DesignerSettings{});
    }

    // The names of the root's elements in order, pages among them.
    std::vector<std::u16string> order() const {
        std::vector<std::u16string> names;
        // Only direct children of the root are listed, so the data page appears among the report
        // pages, and nested bands do not.
        for (const auto& child : m_report.document().root().children()) {
            names.push_back(child->name());
        }
        return names;
    }
    // Only names present in the fixture may be passed, since the lookup's result is dereferenced.
    ReportObject& page(std::u16string_view name) { return *m_report.findObject(name); }

    fakes::TempFolder m_folder;
    std::filesystem::path m_file = m_folder / "rep1.fr3";
    engine::Report m_report;
    // Declared last, so it is destroyed before the report it was built on.
    std::unique_ptr<DesignerModel> m_model;
};

using Names = std::vector<std::u16string>;

TEST_F(ReportPagesTest, ANewPageFollowsTheCurrentOneOnItsPaperAndIsSaved) {
    // Page1 is taken, so the new page is named Page2 and inserted right after the current page.
    ReportObject& added = addReportPage(*m_model, &page(u"Page1"));
    EXPECT_EQ(added.name(), u"Page2");
    EXPECT_EQ(order(), (Names{u"Data", u"Page1", u"Page2", u"Second"}));
    // Only layout is copied: paper, orientation, margins and font, with Name added last. Page1's
    // OnBeforePrint handler and its Title1 band are not carried over.
    EXPECT_EQ(added.attributes(), (std::vector<engine::Attribute>{{u"PaperWidth", u"148"},
                                                                  {u"PaperHeight", u"210"},
                                                                  {u"PaperSize", u"11"},
                                                                  {u"Orientation", u"poLandscape"},
                                                                  {u"LeftMargin", u"5"},
                                                                  {u"TopMargin", u"6"},
                                                                  {u"RightMargin", u"7"},
                                                                  {u"BottomMargin", u"8"},
                                                                  {u"Font.Name", u"Tahoma"},
                                                                  {u"Name", u"Page2"}}));
    EXPECT_TRUE(added.children().empty());
    EXPECT_TRUE(m_model->modified());
    // After a reload, four pages count the data page too. Index 2 is the slot after Data and
    // Page1.
    m_model->save();
    engine::Report reloaded;
    reloaded.loadFromFile(m_file);
    ASSERT_EQ(reloaded.document().pages().size(), 4U);
    EXPECT_EQ(reloaded.document().pages()[2]->name(), u"Page2");

    // A single undo removes the whole addition.
    m_model->undo();
    EXPECT_EQ(order(), (Names{u"Data", u"Page1", u"Second"}));
}

TEST_F(ReportPagesTest, WithoutACurrentPageANewPageGoesLastWithTheDesignerDefaults) {
    DesignerSettings settings;
    settings.defaultPaperSize = 8;  // A3
    DesignerModel model(m_report, settings);
    // With no current page, the new page goes after every other root element and its paper comes
    // from the settings. Size 8 gives 297 by 420.
    ReportObject& added = addReportPage(model, nullptr);
    EXPECT_EQ(order(), (Names{u"Data", u"Page1", u"Second", u"Page2"}));
    EXPECT_EQ(added.attribute(u"PaperSize"), u"8");
    EXPECT_EQ(added.attribute(u"PaperWidth"), u"297");
    EXPECT_EQ(added.attribute(u"PaperHeight"), u"420");
}

TEST_F(ReportPagesTest, PagesMoveAmongTheReportPagesAndUndoPutsThemBack) {
    ReportObject& second = page(u"Second");
    // A step of -1 moves the page one place toward the front.
    EXPECT_TRUE(moveReportPage(*m_model, second, -1));
    EXPECT_EQ(order(), (Names{u"Data", u"Second", u"Page1"}));
    // The data page is no report page: the first report page goes no further.
    EXPECT_FALSE(moveReportPage(*m_model, second, -1));
    EXPECT_EQ(&page(u"Second"), &second) << "the objects stay where they are";
    EXPECT_TRUE(moveReportPage(*m_model, second, 1));
    // Second is now the last report page, so a step of 1 is refused.
    EXPECT_FALSE(moveReportPage(*m_model, second, 1));
    EXPECT_EQ(order(), (Names{u"Data", u"Page1", u"Second"}));
    // Refused moves record nothing. The two undos reverse only the two successful moves, and after
    // both the report is unmodified again.
    m_model->undo();
    EXPECT_EQ(order(), (Names{u"Data", u"Second", u"Page1"}));
    m_model->undo();
    EXPECT_EQ(order(), (Names{u"Data", u"Page1", u"Second"}));
    EXPECT_FALSE(m_model->modified());
    m_model->redo();
    EXPECT_EQ(order(), (Names{u"Data", u"Second", u"Page1"}));
}

TEST_F(ReportPagesTest, APageIsDeletedWithItsObjectsButNeverTheLastOne) {
    // The data page is refused, though it is a child of the root like the report pages.
    EXPECT_FALSE(deleteReportPage(*m_model, page(u"Data"))) << "not a report page";
    ASSERT_TRUE(deleteReportPage(*m_model, page(u"Page1")));
    EXPECT_EQ(order(), (Names{u"Data", u"Second"}));
    // The page's band goes with it.
    EXPECT_EQ(m_report.findObject(u"Title1"), nullptr);
    EXPECT_FALSE(deleteReportPage(*m_model, page(u"Second"))) << "the last report page";
    EXPECT_EQ(order(), (Names{u"Data", u"Second"}));
    // One undo brings back both the page and its band.
    m_model->undo();
    EXPECT_EQ(order(), (Names{u"Data", u"Page1", u"Second"}));
    EXPECT_NE(m_report.findObject(u"Title1"), nullptr);
    EXPECT_FALSE(m_model->canUndo()) << "the refusals left no step";
}

}  // namespace
}  // namespace tarn::ui
