// The designer's model without a screen: places on the paper, hit testing, move, resize, add,
// delete and property edits, undo and redo, page setup, and a save and reload that keeps what the
// designer does not know.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <variant>

#include "engine/report/PictureData.h"
#include "engine/ui/DesignerModel.h"
#include "engine/ui/PreviewButtons.h"
#include "engine/ui/PropertyCatalog.h"
#include "fakes/TempFolder.h"

namespace tarn::ui {
namespace {

namespace fs = std::filesystem;
using engine::kPixelsPerMm;
using engine::ReportObject;

constexpr const char* kReportFile = R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport Version="4.15" ScriptLanguage="PascalScript" ScriptText.Text="begin&#13;&#10;end." Custom.Thing="keep me">
  <Unknown Alpha="1"><Inner Beta="2"/></Unknown>
  <TfrxReportPage Name="Page1" PaperWidth="210" PaperHeight="297" LeftMargin="10" TopMargin="10" RightMargin="10" BottomMargin="10" Vendor.Extra="x">
    <TfrxMasterData Name="MasterData1" Left="0" Top="20" Width="718" Height="30" Mystery="7">
      <TfrxMemoView Name="Memo1" Left="10" Top="5" Width="100" Height="20" Text="Hello" Odd.Prop="q"/>
    </TfrxMasterData>
    <TfrxMemoView Name="Memo2" Left="200" Top="300" Width="50" Height="20" Text="x"/>
  </TfrxReportPage>
</TfrxReport>
)";

class DesignerModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(m_file, std::ios::binary) << kReportFile;
        m_report.loadFromFile(m_file);
        m_model = std::make_unique<DesignerModel>(m_report, DesignerSettings{});
    }

    ReportObject& page() { return *m_model->reportPages().at(0); }
    ReportObject& object(std::u16string_view name) {
        ReportObject* found = m_report.findObject(name);
        EXPECT_NE(found, nullptr);
        return *found;
    }

    fakes::TempFolder m_folder;
    fs::path m_dir = m_folder.path();
    fs::path m_file = m_dir / "rep1.fr3";
    engine::Report m_report;
    std::unique_ptr<DesignerModel> m_model;
};

// Paper positions add the parent's offsets to the view's own. Memo1 sits at margin + (band left 0
// + 10) across and margin + (band top 20 + 5) = margin + 25 down. The band sits at margin + 20
// down.
TEST_F(DesignerModelTest, PlacesObjectsOnThePaperAndHitsTheTopmost) {
    // The 10 mm page margin in pixels. Every paper point below is measured from this printable
    // corner.
    const double margin = 10 * kPixelsPerMm;
    const engine::PixelRect memo = DesignerModel::paperRect(object(u"Memo1"));
    EXPECT_NEAR(memo.left, margin + 10, 1e-9);
    EXPECT_NEAR(memo.top, margin + 25, 1e-9);
    EXPECT_EQ(memo.width, 100);
    const engine::PixelRect band = DesignerModel::paperRect(object(u"MasterData1"));
    EXPECT_NEAR(band.top, margin + 20, 1e-9);
    // The point (50, 30) from the printable corner lies in both the band (20 to 50 down) and Memo1
    // (10 to 110 across, 25 to 45 down). The hit is the memo, the child drawn above its band.
    EXPECT_EQ(DesignerModel::objectAt(page(), margin + 50, margin + 30), &object(u"Memo1"));
    // x 300 is past Memo1's right edge at 110 but still inside the band's 718-pixel width, so the
    // band itself is hit.
    EXPECT_EQ(DesignerModel::objectAt(page(), margin + 300, margin + 30), &object(u"MasterData1"));
    // Memo2 lies directly on the page and spans 200 to 250 across and 300 to 320 down, so (210,
    // 310) is inside it.
    EXPECT_EQ(DesignerModel::objectAt(page(), margin + 210, margin + 310), &object(u"Memo2"));
    // y 600 is below the band and both memos. Nothing is hit and a null comes back, not the page.
    EXPECT_EQ(DesignerModel::objectAt(page(), margin + 300, margin + 600), nullptr);
    // designLayout turns the page into drawable prepared items. The paper's width stays in
    // millimetres.
    const engine::PreparedPage layout = DesignerModel::designLayout(page());
    EXPECT_EQ(layout.widthMm, 210);
    // The band (fill and caption) and the two memos.
    EXPECT_EQ(layout.items.size(), 4U);
}

TEST_F(DesignerModelTest, MovesResizesAndEditsProperties) {
    // A freshly loaded model has nothing to save.
    EXPECT_FALSE(m_model->modified());
    // moveObject adds the offsets to the stored Left and Top: 10 + 5 = 15 and 5 - 3 = 2.
    m_model->moveObject(object(u"Memo1"), 5, -3);
    EXPECT_EQ(object(u"Memo1").attribute(u"Left"), u"15");
    EXPECT_EQ(object(u"Memo1").attribute(u"Top"), u"2");
    // resizeObject sets the new size rather than adding to it. Width 50 becomes 80, and the
    // negative height -4 is stored as 0 for a memo; lines, further down, keep a signed height.
    m_model->resizeObject(object(u"Memo2"), 80, -4);
    EXPECT_EQ(object(u"Memo2").attribute(u"Width"), u"80");
    EXPECT_EQ(object(u"Memo2").attribute(u"Height"), u"0");
    m_model->setProperty(object(u"Memo1"), u"Text", u"Changed");
    // TagStr is not in the file, so setting it adds the attribute.
    m_model->setProperty(object(u"Memo1"), u"TagStr", u"tag");
    EXPECT_EQ(object(u"Memo1").attribute(u"Text"), u"Changed");
    // An empty property name is refused with invalid_argument.
    EXPECT_THROW(m_model->setProperty(object(u"Memo1"), u"", u"v"), std::invalid_argument);
    EXPECT_TRUE(m_model->modified());
}

TEST_F(DesignerModelTest, AddsViewsInsideBandsOrOnThePageAndBandsBelow) {
    const double margin = 10 * kPixelsPerMm;
    // The point (300, 30) falls in the data band, so the memo goes there in band terms: left 300,
    // top 30 - 20 = 10. It is named Memo3, the first memo number not yet taken.
    ReportObject& memo = m_model->addObject(page(), NewObjectKind::Memo, margin + 300, margin + 30);
    EXPECT_EQ(memo.name(), u"Memo3");
    EXPECT_EQ(memo.parent(), &object(u"MasterData1"));
    EXPECT_NEAR(memo.left(), 300, 1e-6);
    EXPECT_NEAR(memo.top(), 10, 1e-6);
    // New memos carry their own font instead of inheriting one: Arial, Font.Height -13 and
    // ParentFont False.
    EXPECT_EQ(memo.attribute(u"Font.Name"), u"Arial");
    EXPECT_EQ(memo.attribute(u"Font.Height"), u"-13");
    EXPECT_EQ(memo.attribute(u"ParentFont"), u"False");
    // y 500 lies below the band, so the line is placed on the page itself. A click-added line is
    // flat, with height 0.
    ReportObject& line = m_model->addObject(page(), NewObjectKind::Line, margin + 40, margin + 500);
    EXPECT_EQ(line.name(), u"Line1");
    EXPECT_EQ(line.parent(), &page());
    EXPECT_EQ(line.height(), 0);
    // The printable corner is above the band, which starts 20 down, so the shape goes on the page.
    // It is the first shape, Shape1.
    EXPECT_EQ(m_model->addObject(page(), NewObjectKind::Shape, margin, margin).name(), u"Shape1");
    // A barcode: Code 128 of a sample text, in a box its bars fit.
    ReportObject& barcode =
        m_model->addObject(page(), NewObjectKind::Barcode, margin + 40, margin + 600);
    EXPECT_EQ(barcode.className(), u"TfrxBarCodeView");
    EXPECT_EQ(barcode.name(), u"BarCode1");
    EXPECT_EQ(barcode.attribute(u"BarType"), u"bcCode128");
    EXPECT_EQ(barcode.attribute(u"Text"), u"12345678");
    // A click-added barcode gets a fixed 50 by 20 mm box.
    EXPECT_NEAR(barcode.width(), 50 * kPixelsPerMm, 1e-6);
    EXPECT_NEAR(barcode.height(), 20 * kPixelsPerMm, 1e-6);
    // Dropped onto a memo of a band, a view goes into that band.
    ReportObject& onMemo =
        m_model->addObject(page(), NewObjectKind::Memo, margin + 50, margin + 30);
    // The point (50, 30) lies on Memo1. The new memo is not nested in it but goes into the band
    // under it.
    EXPECT_EQ(onMemo.parent(), &object(u"MasterData1"));
    // A title goes above the data band, which moves down below it and its caption strip.
    ReportObject& band = m_model->addBand(page(), u"TfrxReportTitle");
    EXPECT_EQ(band.name(), u"ReportTitle1");
    // The title is stacked first: below a 4 mm caption strip, and 6 mm high. The data band is
    // restacked under it at 4 + 6 + 4 = 14 mm. Its width becomes the printable width, 210 - 10 -
    // 10 = 190 mm.
    EXPECT_NEAR(band.top(), 4 * kPixelsPerMm, 1e-6);
    EXPECT_NEAR(object(u"MasterData1").top(), 14 * kPixelsPerMm, 1e-6);
    EXPECT_NEAR(band.height(), 6 * kPixelsPerMm, 1e-6);
    EXPECT_NEAR(band.width(), 190 * kPixelsPerMm, 1e-6);
}

// A line runs the way it was drawn: saved as the report file keeps lines (one end as Left and
// Top, the way to the other as Width and Height, Diagonal where it slants), it comes out of the
// engine's preparation running the same way.
TEST_F(DesignerModelTest, LinesRunTheWayTheyWereDrawn) {
    // The band prints once, so that the engine lays out the line.
    m_model->setProperty(object(u"MasterData1"), u"RowCount", u"1");
    // The band's paper corner is the origin that every row's paper ends are built from.
    const engine::PixelRect band = DesignerModel::paperRect(object(u"MasterData1"));
    const double x = band.left;
    const double y = band.top;
    // Each row holds a drawn line's two paper ends in drag order, the box the model should store
    // in band pixels, and the run the engine should print.
    struct Drawn {
        const char* name;
        LineEnds paper;
        double left, top, width, height;  // as stored, in the band's own pixels
        bool diagonal;
        double runX, runY;  // from the prepared line's left end to its right (or lower) end
    };
    // clang-format off
    const Drawn rows[] = {
        {"falling", {x + 100, y + 2, x + 160, y + 26}, 100, 2, 60, 24, true, 60, 24},
        {"rising", {x + 100, y + 26, x + 160, y + 2}, 100, 26, 60, -24, true, 60, -24},
        {"rising, dragged from its right end",
            {x + 160, y + 2, x + 100, y + 26}, 100, 26, 60, -24, true, 60, -24},
        {"horizontal, dragged leftwards",
            {x + 160, y + 10, x + 100, y + 10}, 100, 10, 60, 0, false, 60, 0},
        {"vertical, dragged upwards",
            {x + 120, y + 26, x + 120, y + 2}, 120, 2, 0, 24, false, 0, 24},
    };
    // clang-format on
    for (const Drawn& row : rows) {
        SCOPED_TRACE(row.name);
        // addLine stores the leftmost end as Left and Top and the signed way to the other end as
        // Width and Height. A rising line from (100, 26) to (160, 2) gets Width 60 and Height -24.
        // A vertical line starts at its upper end. Diagonal is set only where both extents are
        // non-zero.
        ReportObject& line = m_model->addLine(page(), row.paper);
        EXPECT_EQ(line.parent(), &object(u"MasterData1"));
        EXPECT_NEAR(line.left(), row.left, 1e-6);
        EXPECT_NEAR(line.top(), row.top, 1e-6);
        EXPECT_NEAR(line.width(), row.width, 1e-6);
        EXPECT_NEAR(line.height(), row.height, 1e-6);
        EXPECT_EQ(line.boolean(u"Diagonal"), row.diagonal);
        // Each round writes m_file, and a separate report reads it back and prepares it through
        // the engine.
        m_model->save();

        engine::Report reloaded;
        ASSERT_TRUE(reloaded.loadFromFile(m_file));
        ASSERT_TRUE(reloaded.prepareReport());
        std::vector<engine::PreparedLine> lines;
        for (const engine::PreparedItem& item : reloaded.preparedPages().at(0).items) {
            if (const auto* prepared = std::get_if<engine::PreparedLine>(&item)) {
                lines.push_back(*prepared);
            }
        }
        // The band prints one row, so exactly one prepared line is expected. The undo at the
        // loop's end removes this row's line before the next row adds its own.
        ASSERT_EQ(lines.size(), 1U);
        engine::PreparedLine run = lines.front();
        // The ends are put in a fixed order, left to right or top to bottom when vertical. The
        // check then compares the run's direction and length, not which end the engine listed
        // first.
        if (run.x2 < run.x1 || (run.x2 == run.x1 && run.y2 < run.y1)) {
            std::swap(run.x1, run.x2);
            std::swap(run.y1, run.y2);
        }
        EXPECT_NEAR(run.x2 - run.x1, row.runX, 1e-6);
        EXPECT_NEAR(run.y2 - run.y1, row.runY, 1e-6);
        m_model->undo();  // the next row's line alone on the band
    }
}

// Resizing a rising line's box (Same Height, Shift+arrows) keeps it rising across the new box.
TEST_F(DesignerModelTest, ARisingLineStaysRisingWhenItsBoxIsResized) {
    const double m = 10 * kPixelsPerMm;
    // The line rises from (100, 46) to (160, 22) from the printable corner, inside the data band,
    // whose top is at 20. It is stored in band terms as Left 100, Top 26, Width 60, Height -24.
    ReportObject& line = m_model->addLine(page(), {m + 100, m + 46, m + 160, m + 22});
    // The new size is 30 by 12. The box keeps its top at band 2 and its left at 100, and the left
    // end moves to the box's new bottom: Top 2 + 12 = 14, Height -12.
    m_model->resizeObject(line, 30, 12);
    EXPECT_NEAR(line.left(), 100, 1e-6);
    EXPECT_NEAR(line.top(), 14, 1e-6);
    EXPECT_NEAR(line.width(), 30, 1e-6);
    EXPECT_NEAR(line.height(), -12, 1e-6);
    // paperRect gives the line's bounding box with a positive height: from 22 to 34 below the
    // printable corner.
    const engine::PixelRect box = DesignerModel::paperRect(line);
    EXPECT_NEAR(box.top, m + 22, 1e-6);
    EXPECT_NEAR(box.height, 12, 1e-6);
}

// A band is resized by its bottom edge alone: its top follows the band above, its width the
// page's. A line by its ends, other views by their eight handles.
TEST_F(DesignerModelTest, BandsAreResizedByTheirBottomEdgeOnly) {
    // A band offers only its bottom grip, because its top and width come from the layout.
    EXPECT_EQ(DesignerModel::gripsOf(object(u"MasterData1")), std::vector<Grip>{Grip::Bottom});
    // A memo, as a plain view, has eight grips.
    EXPECT_EQ(DesignerModel::gripsOf(object(u"Memo1")).size(), 8U);
    const double m = 10 * kPixelsPerMm;
    // A line's grips are its two ends, start first.
    EXPECT_EQ(DesignerModel::gripsOf(m_model->addLine(page(), {m, m, m + 10, m + 10})),
              (std::vector<Grip>{Grip::LineStart, Grip::LineEnd}));
}

TEST_F(DesignerModelTest, DeletesAnObjectAndItsChildren) {
    // Deleting a band removes the views inside it. Memo2, which lies on the page, stays.
    m_model->deleteObject(object(u"MasterData1"));
    EXPECT_EQ(m_report.findObject(u"MasterData1"), nullptr);
    EXPECT_EQ(m_report.findObject(u"Memo1"), nullptr);
    EXPECT_NE(m_report.findObject(u"Memo2"), nullptr);
    // Deleting objects leaves the report's file name and the root's unknown attributes untouched.
    EXPECT_EQ(m_report.fileName(), m_file);
    EXPECT_EQ(m_report.document().root().attribute(u"Custom.Thing"), u"keep me");
    // The document root cannot be deleted through the model.
    EXPECT_THROW(m_model->deleteObject(m_report.document().root()), std::invalid_argument);
}

TEST_F(DesignerModelTest, SaveAndReloadKeepsEditsAndUnknownProperties) {
    m_model->moveObject(object(u"Memo1"), 5, -3);
    m_model->setProperty(object(u"Memo1"), u"Text", u"Changed");
    // The point (500, 900) is far below the band, so Memo3 is placed on the page.
    m_model->addObject(page(), NewObjectKind::Memo, 500, 900);
    m_model->deleteObject(object(u"Memo2"));
    // Saving makes the current state the unmodified one.
    m_model->save();
    EXPECT_FALSE(m_model->modified());

    engine::Report reloaded;
    ASSERT_TRUE(reloaded.loadFromFile(m_file));
    const ReportObject& root = reloaded.document().root();
    EXPECT_EQ(root.attribute(u"Custom.Thing"), u"keep me");
    // The element the designer does not know survives the save together with its nested child and
    // their attributes.
    const ReportObject* unknown = root.child(u"Unknown");
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->attribute(u"Alpha"), u"1");
    ASSERT_NE(unknown->child(u"Inner"), nullptr);
    EXPECT_EQ(unknown->child(u"Inner")->attribute(u"Beta"), u"2");
    EXPECT_EQ(reloaded.findObject(u"Page1")->attribute(u"Vendor.Extra"), u"x");
    EXPECT_EQ(reloaded.findObject(u"MasterData1")->attribute(u"Mystery"), u"7");
    // The attribute list is compared whole and in order. The edited Left and Top keep their
    // places, and the unknown Odd.Prop stays last, so a save rewrites values where they stand.
    const std::vector<engine::Attribute> expected = {
        {u"Name", u"Memo1"}, {u"Left", u"15"},      {u"Top", u"2"},      {u"Width", u"100"},
        {u"Height", u"20"},  {u"Text", u"Changed"}, {u"Odd.Prop", u"q"},
    };
    EXPECT_EQ(reloaded.findObject(u"Memo1")->attributes(), expected);
    EXPECT_EQ(reloaded.findObject(u"Memo2"), nullptr);
    EXPECT_NE(reloaded.findObject(u"Memo3"), nullptr);
    // The entity-encoded CR LF in ScriptText.Text reads back as a real "\r\n".
    EXPECT_EQ(reloaded.scriptText(), u"begin\r\nend.");
}

TEST_F(DesignerModelTest, NewReportHasNoFileNameAndSaveAsGivesItOne) {
    // This is a pending edit that New discards without writing it to the file.
    m_model->setProperty(object(u"Memo1"), u"Text", u"Changed");
    m_model->newReport();
    EXPECT_TRUE(m_report.fileName().empty());
    EXPECT_FALSE(m_model->canUndo());
    // A save without a name is refused, so the file the designer was opened on stays as it was.
    EXPECT_THROW(m_model->save(), std::invalid_argument);
    // A fresh read of the file shows that Memo1 still says Hello.
    engine::Report untouched;
    ASSERT_TRUE(untouched.loadFromFile(m_file));
    EXPECT_EQ(untouched.findObject(u"Memo1")->attribute(u"Text"), u"Hello");
    // The new report is in PascalScript and has a single page.
    EXPECT_EQ(m_report.scriptLanguage(), u"PascalScript");
    ASSERT_EQ(m_model->reportPages().size(), 1U);
    const fs::path other = m_dir / "other.fr3";
    // saveAs writes to the given path and makes that path the report's file name.
    m_model->saveAs(other);
    EXPECT_EQ(m_report.fileName(), other);
    engine::Report reloaded;
    ASSERT_TRUE(reloaded.loadFromFile(other));
    // A new page carries a default Arial font that a save writes out.
    EXPECT_EQ(reloaded.findObject(u"Page1")->attribute(u"Font.Name"), u"Arial");
}

// Every operation is one step back and forth; the row's check tells the state after the step.
TEST_F(DesignerModelTest, EveryOperationUndoesAndRedoes) {
    // Each step pairs an edit with a check that holds only after that edit.
    struct Step {
        const char* what;
        std::function<void()> apply;
        std::function<bool()> applied;
    };
    const auto has = [this](std::u16string_view name) {
        return m_report.findObject(name) != nullptr;
    };
    const auto text = [this](std::u16string_view name, std::u16string_view property) {
        return m_report.findObject(name)->attribute(property);
    };
    const std::vector<Step> steps = {
        {"move", [&] { m_model->moveObject(object(u"Memo1"), 5, 0); },
         [&] { return text(u"Memo1", u"Left") == u"15"; }},
        {"resize", [&] { m_model->resizeObject(object(u"Memo1"), 40, 10); },
         [&] { return text(u"Memo1", u"Width") == u"40"; }},
        {"add view", [&] { m_model->addObject(page(), NewObjectKind::Memo, 500, 900); },
         [&] { return has(u"Memo3"); }},
        {"add band", [&] { m_model->addBand(page(), u"TfrxReportTitle"); },
         [&] { return has(u"ReportTitle1"); }},
        {"delete", [&] { m_model->deleteObject(object(u"Memo2")); },
         [&] { return !has(u"Memo2"); }},
        {"new property", [&] { m_model->setProperty(object(u"Memo1"), u"TagStr", u"t"); },
         [&] { return text(u"Memo1", u"TagStr") == u"t"; }},
        {"paper", [&] { m_model->setPaperSize(page(), 11); },
         [&] { return text(u"Page1", u"PaperWidth") == u"148"; }},
    };
    // The steps build on each other. Each runs on the state that the previous step's redo left,
    // which is why names such as Memo3 and ReportTitle1 follow the earlier steps.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.apply();
        ASSERT_TRUE(step.applied());
        // One undo must reverse the whole step, and one redo must replay it.
        m_model->undo();
        EXPECT_FALSE(step.applied());
        m_model->redo();
        EXPECT_TRUE(step.applied());
    }
    // All the way back is the file as loaded, property for property.
    while (m_model->canUndo()) {
        m_model->undo();
    }
    engine::Report loaded;
    ASSERT_TRUE(loaded.loadFromFile(m_file));
    // Comparing with a fresh load shows that undo restores edited values and also removes
    // attributes an edit added, such as TagStr and the paper attributes.
    EXPECT_EQ(object(u"Memo1").attributes(), loaded.findObject(u"Memo1")->attributes());
    EXPECT_EQ(object(u"Page1").attributes(), loaded.findObject(u"Page1")->attributes());
    EXPECT_TRUE(has(u"Memo2"));
    EXPECT_FALSE(has(u"Memo3"));
    EXPECT_TRUE(m_model->canRedo());
    // A new operation after undoing drops the steps that were undone.
    m_model->moveObject(object(u"Memo1"), 1, 1);
    // The move after undoing everything clears the redo steps.
    EXPECT_FALSE(m_model->canRedo());
}

TEST_F(DesignerModelTest, ADragIsOneStepAndTheScriptKeepsItsOwnHistory) {
    // Between beginGesture and endGesture, the five 2-pixel moves form one history step: Left 10 +
    // 5 × 2 = 20.
    m_model->beginGesture();
    for (int step = 0; step < 5; ++step) {
        m_model->moveObject(object(u"Memo1"), 2, 0);
    }
    m_model->endGesture();
    EXPECT_EQ(object(u"Memo1").attribute(u"Left"), u"20");
    // A script edit marks the report modified but is not a step of the object history.
    m_model->setScriptText(u"begin\r\n  Rv1 := 1;\r\nend.");
    EXPECT_TRUE(m_model->modified());
    // A single undo reverses all five moves of the gesture.
    m_model->undo();
    EXPECT_EQ(object(u"Memo1").attribute(u"Left"), u"10");
    // Nothing is left to undo, because the script change was never a step.
    EXPECT_FALSE(m_model->canUndo());
    // Undoing objects leaves the script as the editor last wrote it.
    EXPECT_EQ(m_report.scriptText(), u"begin\r\n  Rv1 := 1;\r\nend.");
}

// The modified flag follows the history: back at the saved step there is nothing to save,
// also after New; a new edit after undoing past the save loses that step for good.
TEST_F(DesignerModelTest, TheModifiedFlagFollowsTheHistoryBackToTheSavedStep) {
    // The loaded script is kept so it can be written back exactly later.
    const std::u16string script = m_report.scriptText();
    m_model->moveObject(object(u"Memo1"), 5, 0);
    // The save marks the step after this move as the saved one.
    m_model->save();
    EXPECT_FALSE(m_model->modified());
    m_model->moveObject(object(u"Memo1"), 5, 0);
    EXPECT_TRUE(m_model->modified());
    // This undo returns to the marked step.
    m_model->undo();
    EXPECT_FALSE(m_model->modified()) << "back at the saved step";
    m_model->undo();
    EXPECT_TRUE(m_model->modified()) << "before the saved step";
    m_model->redo();
    EXPECT_FALSE(m_model->modified()) << "redone to the saved step";
    // The script is compared with the text last saved. An added line end marks the report
    // modified, and writing back the saved text clears the flag again.
    m_model->setScriptText(script + u"\r\n");
    EXPECT_TRUE(m_model->modified()) << "script edited";
    m_model->setScriptText(script);
    EXPECT_FALSE(m_model->modified()) << "script as saved";
    // This undo goes before the saved step. The new edit then drops the redo steps, the saved one
    // among them. Undoing that edit returns to the same content, but the history no longer holds a
    // saved step, so the report stays modified.
    m_model->undo();
    m_model->setProperty(object(u"Memo1"), u"TagStr", u"branch");
    m_model->undo();
    EXPECT_TRUE(m_model->modified()) << "the saved step was dropped with the redo steps";

    // New starts its own baseline, which counts as unmodified.
    m_model->newReport();
    EXPECT_FALSE(m_model->modified()) << "right after New";
    // An edit to New's page, which is undone right after.
    m_model->setProperty(*m_model->reportPages().front(), u"LeftMargin", u"12");
    EXPECT_TRUE(m_model->modified());
    m_model->undo();
    EXPECT_FALSE(m_model->modified()) << "New undone back to its start";
}

TEST_F(DesignerModelTest, RevertToSavedDropsEverySinceTheLastSave) {
    m_model->setProperty(object(u"Memo1"), u"Text", u"Saved");
    m_model->save();
    m_model->setProperty(object(u"Memo1"), u"Text", u"Dropped");
    // Revert after New still finds the file saved last. It reloads that file, restores its name,
    // drops "Dropped" and starts an empty history.
    m_model->newReport();
    m_model->revertToSaved();
    EXPECT_EQ(m_report.fileName(), m_file);
    EXPECT_EQ(object(u"Memo1").attribute(u"Text"), u"Saved");
    EXPECT_FALSE(m_model->modified());
    EXPECT_FALSE(m_model->canUndo());
}

TEST_F(DesignerModelTest, PageSetupKeepsWidthAndHeightInStepWithSizeAndOrientation) {
    // Each case applies on top of the one before it and gives the page's width, height and
    // PaperSize code afterwards.
    struct Case {
        const char* what;
        std::function<void()> apply;
        double width;
        double height;
        std::u16string_view paperSize;
    };
    const std::vector<Case> cases = {
        {"A5", [&] { m_model->setPaperSize(page(), 11); }, 148, 210, u"11"},
        {"landscape", [&] { m_model->setLandscape(page(), true); }, 210, 148, u"11"},
        {"Letter stays landscape", [&] { m_model->setPaperSize(page(), 1); }, 279.4, 215.9, u"1"},
        {"custom extent", [&] { m_model->setPaperExtent(page(), 100, 50); }, 100, 50, u"256"},
        {"custom keeps it", [&] { m_model->setPaperSize(page(), kCustomPaperSize); }, 100, 50,
         u"256"},
        {"portrait", [&] { m_model->setLandscape(page(), false); }, 50, 100, u"256"},
    };
    // The cases run in sequence. A5 at 148 by 210 is turned landscape to 210 by 148. Letter keeps
    // the landscape turn at 279.4 by 215.9. A custom extent of 100 by 50 sets code 256, choosing
    // the custom code keeps that extent, and portrait swaps it to 50 by 100.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.apply();
        EXPECT_NEAR(page().number(u"PaperWidth"), c.width, 1e-9);
        EXPECT_NEAR(page().number(u"PaperHeight"), c.height, 1e-9);
        EXPECT_EQ(page().attribute(u"PaperSize"), c.paperSize);
    }
    // After the last case the orientation is portrait again.
    EXPECT_EQ(page().attribute(u"Orientation"), u"poPortrait");
    // A zero width is refused with invalid_argument.
    EXPECT_THROW(m_model->setPaperExtent(page(), 0, 10), std::invalid_argument);
    // Turning to the orientation it already has is no step: one undo turns it back.
    m_model->setLandscape(page(), false);
    // The portrait call just made added no step, so this undo reverses the last case's turn to
    // portrait.
    m_model->undo();
    EXPECT_EQ(page().attribute(u"Orientation"), u"poLandscape");
}

TEST_F(DesignerModelTest, AlignsWithTheFirstObjectOnThePaper) {
    struct Case {
        AlignEdge edge;
        std::u16string_view property;
        double expected;  // Memo2's value afterwards (it lies on the page, Memo1 in the band)
    };
    // Memo1 on the paper: left 10 + band 0, top 5 + band 20 (margins alike), 100 x 20.
    const Case cases[] = {
        {AlignEdge::Left, u"Left", 10},
        {AlignEdge::Right, u"Left", 60},
        {AlignEdge::Top, u"Top", 25},
        {AlignEdge::Bottom, u"Top", 25},
        {AlignEdge::CentreHorizontally, u"Left", 35},
        {AlignEdge::CentreVertically, u"Top", 25},
        {AlignEdge::SameWidth, u"Width", 100},
        {AlignEdge::SameHeight, u"Height", 20},
    };
    // Each alignment is undone before the next, so Memo2 always starts at 200, 300 with a size of
    // 50 by 20. Worked values: right gives 10 + 100 - 50 = 60, horizontal centre gives 10 + 50 -
    // 25 = 35, bottom gives 25 + 20 - 20 = 25, and vertical centre gives 25 + 10 - 10 = 25.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.edge));
        // Memo1 comes first, so it is the reference the others align to.
        ReportObject* both[] = {&object(u"Memo1"), &object(u"Memo2")};
        m_model->alignObjects(both, c.edge);
        EXPECT_NEAR(object(u"Memo2").number(c.property), c.expected, 1e-9);
        m_model->undo();  // one step, back to the file's place
        EXPECT_EQ(object(u"Memo2").attribute(u"Left"), u"200");
        EXPECT_EQ(object(u"Memo2").attribute(u"Width"), u"50");
    }
}

TEST_F(DesignerModelTest, CopiesAndPastesWithFreeNamesIntoTheSameBand) {
    ReportObject* both[] = {&object(u"Memo1"), &object(u"Memo2")};
    // copyObjects puts copies on the model's clipboard, which a paste can use more than once.
    m_model->copyObjects(both);
    ASSERT_TRUE(m_model->canPaste());
    // Pasting with offset (8, 4) puts each copy back in its original's parent. Memo1's copy goes
    // into the band at 10 + 8 = 18, and Memo2's copy onto the page at 300 + 4 = 304. The names
    // take the next free numbers, Memo3 and Memo4.
    const std::vector<ReportObject*> pasted = m_model->paste(page(), 8, 4);
    ASSERT_EQ(pasted.size(), 2U);
    EXPECT_EQ(pasted[0]->name(), u"Memo3");
    EXPECT_EQ(pasted[1]->name(), u"Memo4");
    EXPECT_EQ(pasted[0]->parent(), &object(u"MasterData1"));
    EXPECT_EQ(pasted[0]->attribute(u"Left"), u"18");
    EXPECT_EQ(pasted[0]->attribute(u"Text"), u"Hello");
    // Attributes the designer does not know are copied along.
    EXPECT_EQ(pasted[0]->attribute(u"Odd.Prop"), u"q");
    EXPECT_EQ(pasted[1]->parent(), &page());
    EXPECT_EQ(pasted[1]->attribute(u"Top"), u"304");
    m_model->undo();  // the whole paste is one step
    EXPECT_EQ(m_report.findObject(u"Memo3"), nullptr);
    EXPECT_EQ(m_report.findObject(u"Memo4"), nullptr);

    // The clipboard's text brings the same objects back; text that is none keeps the clipboard.
    const std::string text = m_model->clipboardText();
    // A report that holds only an empty page has nothing to take, so the call returns false and
    // the clipboard stays as it was.
    EXPECT_FALSE(m_model->takeClipboardText("<TfrxReport><TfrxReportPage/></TfrxReport>"));
    EXPECT_EQ(m_model->clipboardText(), text);
    // Taking the clipboard's own text back succeeds and leaves the text unchanged.
    ASSERT_TRUE(m_model->takeClipboardText(text));
    EXPECT_EQ(m_model->clipboardText(), text);

    // The clipboard outlives New: a view whose band is gone lands on the page, where it was.
    m_model->newReport();
    // The new report has no data band, so Memo1's copy lands on the page at the paper place it
    // had, 20 + 5 = 25 below the printable corner. It takes back the name Memo1, which is free
    // again.
    const std::vector<ReportObject*> again = m_model->paste(page(), 0, 0);
    ASSERT_EQ(again.size(), 2U);
    EXPECT_EQ(again[0]->name(), u"Memo1");
    EXPECT_EQ(again[0]->parent(), &page());
    EXPECT_NEAR(DesignerModel::paperRect(*again[0]).top, 10 * kPixelsPerMm + 25, 1e-9);
}

// A band copied together with what belongs to it: its views (a rubber band takes both) and the
// child band its Child property names. Each comes back once, and the copy is the copy's own.
TEST_F(DesignerModelTest, PastesABandWithItsViewsAndChildBandOnce) {
    // A child band at Top 60, 20 high, with one memo, is added to the page. The data band is then
    // linked to it through its Child attribute.
    auto child = std::make_unique<ReportObject>(u"TfrxChild");
    child->setAttribute(u"Name", u"Child1");
    child->setAttribute(u"Top", u"60");
    child->setAttribute(u"Height", u"20");
    child->addChild(u"TfrxMemoView").setAttribute(u"Name", u"Memo5");
    page().addChild(std::move(child));
    object(u"MasterData1").setAttribute(u"Child", u"Child1");
    // The count covers objects of the given class anywhere under the page, inside bands too.
    const auto count = [this](std::u16string_view className) {
        int found = 0;
        page().forEach([&](ReportObject& each) { found += each.className() == className; });
        return found;
    };

    // The selection holds the band, its memo, the child band and that band's memo, as a rubber
    // band would pick them.
    ReportObject* all[] = {&object(u"MasterData1"), &object(u"Memo1"), &object(u"Child1"),
                           &object(u"Memo5")};
    m_model->copyObjects(all);
    // Only the two bands come back from the paste. Their memos are pasted inside them once each,
    // not again as separate objects.
    const std::vector<ReportObject*> pasted = m_model->paste(page(), 0, 100);
    ASSERT_EQ(pasted.size(), 2U);
    EXPECT_EQ(count(u"TfrxMasterData"), 2);
    EXPECT_EQ(count(u"TfrxChild"), 2);
    EXPECT_EQ(count(u"TfrxMemoView"), 5);  // Memo1, Memo2, Memo5 and one copy of each in a band
    EXPECT_EQ(object(u"MasterData1").children().size(), 1U);
    EXPECT_EQ(object(u"Child1").children().size(), 1U);
    // The pasted band's Child names the pasted child band under a new name, so the original pair
    // keeps its own link.
    EXPECT_EQ(pasted[0]->attribute(u"Child"), pasted[1]->name());
    EXPECT_NE(pasted[1]->name(), u"Child1");
    EXPECT_EQ(object(u"MasterData1").attribute(u"Child"), u"Child1");
    m_model->undo();

    // Without its child band the pasted band has none: Child1 stays the child of one band.
    ReportObject* band[] = {&object(u"MasterData1")};
    // Now the band is copied without its child band.
    m_model->copyObjects(band);
    const std::vector<ReportObject*> alone = m_model->paste(page(), 0, 100);
    ASSERT_EQ(alone.size(), 1U);
    // The copy gets no Child attribute, so the original child band is not shared by two bands.
    EXPECT_FALSE(alone[0]->hasAttribute(u"Child"));
    EXPECT_EQ(count(u"TfrxChild"), 1);
}

TEST_F(DesignerModelTest, DeletesSeveralAndChangesTheDrawingOrder) {
    ReportObject& band = object(u"MasterData1");
    // The point (300, 30) falls in the data band, so Memo3 joins it after Memo1.
    m_model->addObject(page(), NewObjectKind::Memo, 10 * kPixelsPerMm + 300,
                       10 * kPixelsPerMm + 30);
    ASSERT_EQ(band.children().size(), 2U);
    // Drawing order is the order of a parent's children: sendToBack makes Memo3 the first child,
    // and bringToFront makes it the last.
    m_model->sendToBack(object(u"Memo3"));
    EXPECT_EQ(band.children().front()->name(), u"Memo3");
    m_model->bringToFront(object(u"Memo3"));
    EXPECT_EQ(band.children().back()->name(), u"Memo3");
    // The undo reverses only the bring to front, so Memo3 is first again.
    m_model->undo();
    EXPECT_EQ(object(u"MasterData1").children().front()->name(), u"Memo3");
    // The page in the list is skipped, and only the two views are deleted.
    ReportObject* two[] = {&object(u"Memo1"), &object(u"Memo2"), &page()};
    m_model->deleteObjects(two);
    EXPECT_EQ(m_report.findObject(u"Memo1"), nullptr);
    EXPECT_EQ(m_report.findObject(u"Memo2"), nullptr);
    EXPECT_NE(m_report.findObject(u"Page1"), nullptr);  // a page is not deleted with views
    // One undo brings both deleted memos back.
    m_model->undo();
    EXPECT_NE(m_report.findObject(u"Memo1"), nullptr);
    EXPECT_NE(m_report.findObject(u"Memo2"), nullptr);
}

// The text of every object of the document, for comparing whole documents.
std::u16string documentText(const ReportObject& object) {
    // Each object is written as its class, its attributes in document order, and its children
    // recursively, each enclosed in braces. Two documents give equal text only if classes,
    // attribute order, values and child order all match.
    std::u16string text = object.className() + u"{";
    for (const engine::Attribute& attribute : object.attributes()) {
        text += attribute.name + u"=" + attribute.value + u";";
    }
    for (const auto& child : object.children()) {
        text += documentText(*child);
    }
    return text + u"}";
}

// A burst of mixed operations, then undo all the way: the document is again the file's, and
// redo all the way gives the burst's end.
TEST_F(DesignerModelTest, UndoingABurstOfOperationsGivesTheFileBack) {
    const std::u16string loaded = documentText(m_report.document().root());
    // The fixed seed gives the same burst on every run.
    std::mt19937 random(7);
    // This collects every view under the page, nested in bands too, and is recomputed each step
    // because steps add and delete views.
    const auto views = [&] {
        std::vector<ReportObject*> found;
        page().forEach([&](ReportObject& object) {
            if (object.isView()) {
                found.push_back(&object);
            }
        });
        return found;
    };
    for (int step = 0; step < 60; ++step) {
        std::vector<ReportObject*> all = views();
        // With no views left, the operations that need a target are skipped.
        ReportObject* some = all.empty() ? nullptr : all[random() % all.size()];
        switch (random() % 8) {
            case 0:
                m_model->addObject(page(), NewObjectKind::Memo, random() % 700, random() % 900);
                break;
            case 1:
                if (some != nullptr) {
                    m_model->moveObject(*some, 3, -2);
                }
                break;
            case 2:
                if (some != nullptr) {
                    m_model->setProperty(*some, u"Color", u"255");
                }
                break;
            case 3:
                // All views are aligned to the first one. With none, the list is empty.
                m_model->alignObjects(all, AlignEdge::Left);
                break;
            case 4:
                // Copying every view and pasting it 4 pixels over and down grows the page quickly.
                m_model->copyObjects(all);
                m_model->paste(page(), 4, 4);
                break;
            case 5:
                if (some != nullptr) {
                    m_model->deleteObject(*some);
                }
                break;
            case 6:
                if (some != nullptr) {
                    m_model->sendToBack(*some);
                }
                break;
            default:
                // The page switches between two paper size codes.
                m_model->setPaperSize(page(), random() % 2 == 0 ? 11 : 9);
                break;
        }
    }
    const std::u16string burst = documentText(m_report.document().root());
    while (m_model->canUndo()) {
        m_model->undo();
    }
    // Undoing everything must reproduce the loaded document's full text.
    EXPECT_EQ(documentText(m_report.document().root()), loaded);
    while (m_model->canRedo()) {
        m_model->redo();
    }
    // Redoing everything must give back exactly the state at the burst's end.
    EXPECT_EQ(documentText(m_report.document().root()), burst);
}

// The designer's data operations on a report with a user data set and a registered kind.
class DesignerModelDataTest : public ::testing::Test {
protected:
    // The data report has a Datasets list naming only UserDataSet1 as Rows, and a data page
    // holding that set and a ledger set whose UserName is Ledger. Its page has a data band at 20
    // holding Memo1, a 12-pixel group header at 80, and a detail band at 120 bound to Rows.
    static constexpr const char* kFile = R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport Version="4.15" ScriptLanguage="PascalScript" ScriptText.Text="begin&#13;&#10;end.">
  <Datasets>
    <item DataSet="UserDataSet1" DataSetName="Rows"/>
  </Datasets>
  <TfrxDataPage Name="Data" Height="1000" Width="1000">
    <TfrxUserDataSet Name="UserDataSet1" UserName="Rows" Fields="Code&#13;&#10;Sum"/>
    <TLedgerDataSet Name="LedgerDataSet1" UserName="Ledger" Folder="x"/>
  </TfrxDataPage>
  <TfrxReportPage Name="Page1" PaperWidth="210" PaperHeight="297" LeftMargin="10" TopMargin="10" RightMargin="10" BottomMargin="10">
    <TfrxMasterData Name="MasterData1" Left="0" Top="20" Width="718" Height="30">
      <TfrxMemoView Name="Memo1" Left="10" Top="5" Width="100" Height="20" Text="Hello"/>
    </TfrxMasterData>
    <TfrxGroupHeader Name="GroupHeader1" Left="0" Top="80" Width="718" Height="12" Condition="Rows.&#34;Code&#34;"/>
    <TfrxDetailData Name="DetailData1" Left="0" Top="120" Width="718" Height="30" DataSet="UserDataSet1" DataSetName="Rows"/>
  </TfrxReportPage>
</TfrxReport>
)";

    void SetUp() override {
        std::ofstream(m_file, std::ios::binary) << kFile;
        m_report.loadFromFile(m_file);
        // The ledger kind is registered after loading and before the model is built. It has the
        // fields File and Amount and the properties Folder and DateFrom, whose defaults new sets
        // of the kind receive.
        m_report.registerDataSetKind(
            {u"TLedgerDataSet",
             u"Ledger records",
             {u"File", u"Amount"},
             {{u"Folder", u"C:\\Data", u"Where the files lie"}, {u"DateFrom", u"", u"First date"}},
             {}});
        m_model = std::make_unique<DesignerModel>(m_report, DesignerSettings{});
    }

    ReportObject& page() { return *m_model->reportPages().at(0); }
    ReportObject& object(std::u16string_view name) {
        ReportObject* found = m_report.findObject(name);
        EXPECT_NE(found, nullptr) << std::string(name.begin(), name.end());
        return *found;
    }
    // The Datasets list as "DataSet/DataSetName" pairs.
    std::vector<std::u16string> listed() {
        std::vector<std::u16string> out;
        // A report without a Datasets element gives an empty list.
        if (const ReportObject* list = m_report.document().root().child(u"Datasets")) {
            for (const auto& item : list->children()) {
                out.push_back(item->attribute(u"DataSet") + u"/" + item->attribute(u"DataSetName"));
            }
        }
        return out;
    }

    fakes::TempFolder m_folder;
    fs::path m_file = m_folder.path() / "data.fr3";
    engine::Report m_report;
    std::unique_ptr<DesignerModel> m_model;
    // The printable area's corner, 10 mm in from the paper's edge, which drop points are measured
    // from.
    const double m_margin = 10 * kPixelsPerMm;
};

TEST_F(DesignerModelDataTest, ADroppedFieldBecomesAMemoInsideTheBandAsOneStep) {
    // Dropped on the master band's memo: into the band, at the point, connecting the band.
    ReportObject* memo =
        m_model->dropField(page(), {u"Ledger", u"Amount"}, m_margin + 50, m_margin + 30);
    // The drop at (50, 30) lands on Memo1 in the data band. The new memo goes into the band at 50,
    // 30 - 20 = 10, is named Memo2, and its text is the bracketed field reference.
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->name(), u"Memo2");
    EXPECT_EQ(memo->attribute(u"Text"), u"[Ledger.\"Amount\"]");
    EXPECT_EQ(memo->parent(), &object(u"MasterData1"));
    EXPECT_NEAR(memo->left(), 50, 1e-6);
    EXPECT_NEAR(memo->top(), 10, 1e-6);
    // Wider than a new memo for a text this long, as high as one.
    EXPECT_GT(memo->width(), 30 * kPixelsPerMm);
    EXPECT_LT(memo->width(), 50 * kPixelsPerMm);
    EXPECT_NEAR(memo->height(), 5 * kPixelsPerMm, 1e-6);
    EXPECT_EQ(memo->attribute(u"Font.Name"), u"Arial");
    // The band had no data set. The drop binds it to the set whose UserName is Ledger, stores that
    // set's Name as DataSet, and adds the set to the Datasets list.
    EXPECT_EQ(object(u"MasterData1").attribute(u"DataSet"), u"LedgerDataSet1");
    EXPECT_EQ(object(u"MasterData1").attribute(u"DataSetName"), u"Ledger");
    EXPECT_EQ(listed(),
              (std::vector<std::u16string>{u"UserDataSet1/Rows", u"LedgerDataSet1/Ledger"}));
    // One undo takes back the memo, the band's binding and the list entry together, and leaves
    // nothing modified.
    m_model->undo();
    EXPECT_EQ(m_report.findObject(u"Memo2"), nullptr);
    EXPECT_FALSE(object(u"MasterData1").hasAttribute(u"DataSetName"));
    EXPECT_EQ(listed(), (std::vector<std::u16string>{u"UserDataSet1/Rows"}));
    EXPECT_FALSE(m_model->canUndo());
    EXPECT_FALSE(m_model->modified());
}

TEST_F(DesignerModelDataTest, ADropNearABandsEdgeStaysInsideAndLeavesItsDataSet) {
    struct Case {
        const char* name;
        double x, y;  // from the printable area's corner
        std::u16string_view band;
        double left, top, height;
    };
    // A new memo is 25 mm wide, the same width a click-added memo gets.
    const double memoWidth = 25 * kPixelsPerMm;
    const Case cases[] = {
        // Near the right and bottom edges: moved in so that the memo lies in the band.
        {"bottom right", 715, 148, u"DetailData1", 718 - memoWidth, 30 - 5 * kPixelsPerMm,
         5 * kPixelsPerMm},
        // A band lower than a memo: the memo takes the band's height.
        {"low band", 20, 85, u"GroupHeader1", 20, 0, 12},
    };
    // In "bottom right", (715, 148) falls in DetailData1 (120 to 150). A 25 mm memo from 715 would
    // overrun the 718-wide band, so its left becomes 718 - 25 mm and its top 30 - 5 mm. In "low
    // band", (20, 85) falls in GroupHeader1 (80 to 92). The band is 12 high, lower than a memo, so
    // the memo sits at 0 and takes 12 as its height.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportObject* memo =
            m_model->dropField(page(), {u"Rows", u"Sum"}, m_margin + c.x, m_margin + c.y);
        ASSERT_NE(memo, nullptr);
        EXPECT_EQ(memo->parent(), &object(c.band));
        EXPECT_NEAR(memo->width(), memoWidth, 1e-6);  // a short text: a new memo's width
        EXPECT_NEAR(memo->left(), c.left, 1e-6);
        EXPECT_NEAR(memo->top(), c.top, 1e-6);
        EXPECT_NEAR(memo->height(), c.height, 1e-6);
    }
    // A band with its own set keeps it; a group header gets none.
    EXPECT_EQ(object(u"DetailData1").attribute(u"DataSetName"), u"Rows");
    // A group header is not bound by a drop.
    EXPECT_FALSE(object(u"GroupHeader1").hasAttribute(u"DataSetName"));
    // Off every band nothing is made and nothing is remembered.
    m_model->undo();
    // Both drops are now undone, so the next check sees an empty history.
    m_model->undo();
    // y 400 lies below every band, the lowest of which ends at 150. Nothing is made and no step is
    // recorded.
    EXPECT_EQ(m_model->dropField(page(), {u"Rows", u"Sum"}, m_margin + 20, m_margin + 400),
              nullptr);
    EXPECT_FALSE(m_model->canUndo());
}

TEST_F(DesignerModelDataTest, AddsDataSetsToTheDataPageAndTheDatasetsList) {
    ReportObject& user = m_model->addDataSet(kUserDataSetClass);
    // UserDataSet1 exists, so the new set is UserDataSet2 on the data page, with its UserName
    // equal to its Name.
    EXPECT_EQ(user.name(), u"UserDataSet2");
    EXPECT_EQ(user.attribute(u"UserName"), u"UserDataSet2");
    EXPECT_EQ(user.parent(), &object(u"Data"));
    // LedgerDataSet1 exists, so the ledger set is LedgerDataSet2, with the registered defaults.
    ReportObject& ledger = m_model->addDataSet(u"TLedgerDataSet");
    EXPECT_EQ(ledger.name(), u"LedgerDataSet2");
    EXPECT_EQ(ledger.attribute(u"Folder"), u"C:\\Data");
    EXPECT_TRUE(ledger.hasAttribute(u"DateFrom"));
    // Added sets join the list after the existing entry. LedgerDataSet1, which was never listed,
    // stays off it.
    EXPECT_EQ(listed(),
              (std::vector<std::u16string>{u"UserDataSet1/Rows", u"UserDataSet2/UserDataSet2",
                                           u"LedgerDataSet2/LedgerDataSet2"}));
    // A class that is neither built in nor registered is refused.
    EXPECT_THROW(m_model->addDataSet(u"TNoSuchSet"), std::invalid_argument);
    // The undo removes only the ledger set and its list entry.
    m_model->undo();
    EXPECT_EQ(m_report.findObject(u"LedgerDataSet2"), nullptr);
    EXPECT_EQ(listed().size(), 2U);
}

TEST_F(DesignerModelDataTest, AReportWithoutDataGetsADataPageAndADatasetsListForItsFirstSet) {
    std::ofstream(m_file, std::ios::binary)
        << R"(<TfrxReport><TfrxReportPage Name="Page1"/></TfrxReport>)";
    m_report.loadFromFile(m_file);
    m_model = std::make_unique<DesignerModel>(m_report, DesignerSettings{});
    // The first set in a report without data creates a data page named Data, and a Datasets list
    // as the root's first child.
    m_model->addDataSet(kUserDataSetClass);
    const ReportObject* dataPage = m_report.document().root().child(u"TfrxDataPage");
    ASSERT_NE(dataPage, nullptr);
    EXPECT_EQ(dataPage->name(), u"Data");
    ASSERT_EQ(dataPage->children().size(), 1U);
    EXPECT_EQ(dataPage->children().front()->name(), u"UserDataSet1");
    EXPECT_EQ(listed(), (std::vector<std::u16string>{u"UserDataSet1/UserDataSet1"}));
    EXPECT_EQ(m_report.document().root().children().front()->className(), u"Datasets");
    // Saved and read again, the set is on the data page.
    const fs::path copy = m_folder.path() / "new.fr3";
    // Saving elsewhere and rereading shows that the set is stored under the data page.
    m_model->saveAs(copy);
    engine::Report reread;
    reread.loadFromFile(copy);
    ASSERT_NE(reread.findObject(u"UserDataSet1"), nullptr);
    EXPECT_EQ(reread.findObject(u"UserDataSet1")->parent()->className(), u"TfrxDataPage");
}

TEST_F(DesignerModelDataTest, ABandsDataSetIsSetByUserNameWithItsName) {
    ReportObject& band = object(u"MasterData1");
    // The set is chosen by its UserName. The band stores that set's Name as DataSet, and the set
    // is added to the list.
    m_model->setDataSetOf(band, u"Ledger");
    EXPECT_EQ(band.attribute(u"DataSet"), u"LedgerDataSet1");
    EXPECT_EQ(band.attribute(u"DataSetName"), u"Ledger");
    EXPECT_EQ(listed().back(), u"LedgerDataSet1/Ledger");
    // Choosing the same again is no step of the history.
    m_model->setDataSetOf(band, u"Ledger");
    // Only the first choice was a step, so one undo leaves nothing to undo.
    m_model->undo();
    EXPECT_FALSE(m_model->canUndo());
    // Redo restores the binding. Choosing the empty UserName then removes both attributes.
    m_model->redo();
    m_model->setDataSetOf(object(u"MasterData1"), u"");
    EXPECT_FALSE(object(u"MasterData1").hasAttribute(u"DataSet"));
    EXPECT_FALSE(object(u"MasterData1").hasAttribute(u"DataSetName"));
}

TEST_F(DesignerModelDataTest, RenamingADataSetReachesWhatNamesIt) {
    // Changing UserName also rewrites DataSetName on the bands bound to the set and in the list
    // entry.
    m_model->setProperty(object(u"UserDataSet1"), u"UserName", u"Lines");
    EXPECT_EQ(object(u"DetailData1").attribute(u"DataSetName"), u"Lines");
    EXPECT_EQ(listed(), (std::vector<std::u16string>{u"UserDataSet1/Lines"}));
    // Changing Name rewrites DataSet on the bands and in the list, and leaves the UserName as it
    // is.
    m_model->setProperty(object(u"UserDataSet1"), u"Name", u"LineSet");
    EXPECT_EQ(object(u"DetailData1").attribute(u"DataSet"), u"LineSet");
    EXPECT_EQ(object(u"DetailData1").attribute(u"DataSetName"), u"Lines");
    EXPECT_EQ(listed(), (std::vector<std::u16string>{u"LineSet/Lines"}));
    // Each rename is one step, so two undos restore both attributes.
    m_model->undo();
    m_model->undo();
    EXPECT_EQ(object(u"DetailData1").attribute(u"DataSet"), u"UserDataSet1");
    EXPECT_EQ(object(u"DetailData1").attribute(u"DataSetName"), u"Rows");
}

TEST_F(DesignerModelDataTest, DeletingADataSetTakesItOffTheDatasetsList) {
    // Deleting the set removes it from the data page and from the Datasets list. The ledger set is
    // untouched.
    m_model->deleteDataSet(object(u"UserDataSet1"));
    EXPECT_EQ(m_report.findObject(u"UserDataSet1"), nullptr);
    EXPECT_TRUE(listed().empty());
    EXPECT_NE(m_report.findObject(u"LedgerDataSet1"), nullptr);
    // The band keeps the name, for the author to point elsewhere.
    EXPECT_EQ(object(u"DetailData1").attribute(u"DataSetName"), u"Rows");
    // A band is not a data set, so deleteDataSet refuses it.
    EXPECT_THROW(m_model->deleteDataSet(object(u"MasterData1")), std::invalid_argument);
    // The undo restores the set and its list entry.
    m_model->undo();
    EXPECT_NE(m_report.findObject(u"UserDataSet1"), nullptr);
    EXPECT_EQ(listed(), (std::vector<std::u16string>{u"UserDataSet1/Rows"}));
}

TEST_F(DesignerModelDataTest, TheBandMenuOffersEveryBandKindInItsUsualOrder) {
    const std::u16string_view expected[] = {
        u"TfrxReportTitle", u"TfrxPageHeader", u"TfrxColumnHeader",  u"TfrxHeader",
        u"TfrxGroupHeader", u"TfrxMasterData", u"TfrxDetailData",    u"TfrxGroupFooter",
        u"TfrxFooter",      u"TfrxChild",      u"TfrxReportSummary", u"TfrxColumnFooter",
        u"TfrxPageFooter"};
    // The menu's band classes are checked in full, in order.
    ASSERT_EQ(std::size(kDesignerBandClasses), std::size(expected));
    for (std::size_t index = 0; index < std::size(expected); ++index) {
        EXPECT_EQ(kDesignerBandClasses[index], expected[index]);
    }
    // GroupHeader1 exists, so the new header is GroupHeader2. The other two kinds start at 1, and
    // the new Child1 reports the Child band kind.
    EXPECT_EQ(m_model->addBand(page(), u"TfrxGroupHeader").name(), u"GroupHeader2");
    EXPECT_EQ(m_model->addBand(page(), u"TfrxColumnFooter").name(), u"ColumnFooter1");
    ReportObject& child = m_model->addBand(page(), u"TfrxChild");
    EXPECT_EQ(child.name(), u"Child1");
    EXPECT_EQ(child.bandKind(), engine::BandKind::Child);
}

}  // namespace
}  // namespace tarn::ui

namespace tarn::ui {
namespace {

namespace fs = std::filesystem;
using engine::kPixelsPerMm;
using engine::ReportObject;

// Bands out of the engine's order, overlapping, at a portrait width on a wider page.
constexpr const char* kJumbledBands = R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport Version="4.15">
  <TfrxReportPage Name="Page1" PaperWidth="210" PaperHeight="297" LeftMargin="10" TopMargin="10" RightMargin="10" BottomMargin="10">
    <TfrxPageFooter Name="PageFooter1" Left="0" Top="0" Width="300" Height="20"/>
    <TfrxMasterData Name="MasterData1" Left="0" Top="60" Width="300" Height="30">
      <TfrxMemoView Name="Memo1" Left="10" Top="5" Width="100" Height="20" Text="a"/>
    </TfrxMasterData>
    <TfrxHeader Name="Header1" Left="0" Top="40" Width="300" Height="20"/>
    <TfrxFooter Name="Footer1" Left="0" Top="100" Width="300" Height="40"/>
    <TfrxChild Name="Child1" Left="0" Top="10" Width="300" Height="10"/>
    <TfrxReportTitle Name="ReportTitle1" Left="0" Top="200" Width="300" Height="20" Child="Child1"/>
  </TfrxReportPage>
</TfrxReport>
)";

// The fixture loads kJumbledBands, whose bands are out of order, overlap and are 300 wide, for
// tests of the model's restacking.
class DesignerModelBandTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(m_file, std::ios::binary) << kJumbledBands;
        m_report.loadFromFile(m_file);
        m_model = std::make_unique<DesignerModel>(m_report, DesignerSettings{});
    }
    ReportObject& page() { return *m_model->reportPages().at(0); }
    ReportObject& object(std::u16string_view name) {
        ReportObject* found = m_report.findObject(name);
        EXPECT_NE(found, nullptr) << std::string(name.begin(), name.end());
        return *found;
    }
    // Each band's Top in order, checked against the expected tops.
    void expectTops(const std::vector<std::pair<std::u16string_view, double>>& expected) {
        // Each named band's Top is compared; a mismatch reports the band's name.
        for (const auto& [name, top] : expected) {
            EXPECT_NEAR(object(name).top(), top, 1e-6) << std::string(name.begin(), name.end());
        }
    }

    fakes::TempFolder m_folder;
    fs::path m_file = m_folder.path() / "rep1.fr3";
    engine::Report m_report;
    std::unique_ptr<DesignerModel> m_model;
};

// The height of the caption strip that the design layout keeps above every band.
constexpr double kStrip = 4 * kPixelsPerMm;

TEST_F(DesignerModelBandTest, ATallerBandPushesTheOthersDownInTheEnginesOrder) {
    ReportObject& data = object(u"MasterData1");
    // Only the data band's height changes, from 30 to 50, but the resize restacks every band. Each
    // top is the strips above plus the heights above: Header1 gets 3 strips + title 20 + child 10
    // = 3 × kStrip + 30. The child band follows the title that names it.
    m_model->resizeObject(data, data.width(), 50);
    // Title with its child band, then header, data, footer (their order from the top), and the
    // page footer at the bottom; each below a caption strip.
    expectTops({{u"ReportTitle1", kStrip},
                {u"Child1", 2 * kStrip + 20},
                {u"Header1", 3 * kStrip + 30},
                {u"MasterData1", 4 * kStrip + 50},
                {u"Footer1", 5 * kStrip + 100},
                {u"PageFooter1", 6 * kStrip + 140}});
    // The band's width becomes the printable 190 mm, although the file has 300.
    EXPECT_NEAR(data.width(), 190 * kPixelsPerMm, 1e-6);
    // The views keep their place in the band.
    EXPECT_EQ(object(u"Memo1").attribute(u"Top"), u"5");
    // One undo restores the file's Top and Height of the data band.
    m_model->undo();
    EXPECT_EQ(object(u"MasterData1").attribute(u"Top"), u"60");
    EXPECT_EQ(object(u"MasterData1").attribute(u"Height"), u"30");
}

TEST_F(DesignerModelBandTest, CaptionsSitInTheStripAboveTheirBand) {
    // Resizing to the current size still restacks the bands.
    m_model->resizeObject(object(u"MasterData1"), 300, 30);  // stacks the bands
    // The caption's alignment follows the reading direction: left normally, right in
    // right-to-left.
    for (const bool rightToLeft : {false, true}) {
        const engine::PreparedPage layout = DesignerModel::designLayout(page(), rightToLeft);
        bool found = false;
        for (const engine::PreparedItem& item : layout.items) {
            const auto* text = std::get_if<engine::PreparedText>(&item);
            if (text == nullptr || text->text != u"MasterData1: MasterData") {
                continue;
            }
            found = true;
            // Below the 10 mm margin, the title, child and header bands (20, 10 and 20 px) and
            // their three strips.
            EXPECT_NEAR(text->rect.top, 10 * kPixelsPerMm + 3 * kStrip + 50, 1e-6);
            EXPECT_NEAR(text->rect.height, kStrip, 1e-6);
            EXPECT_EQ(text->hAlign,
                      rightToLeft ? engine::HorizontalAlign::Right : engine::HorizontalAlign::Left);
        }
        EXPECT_TRUE(found) << rightToLeft;
    }
}

TEST_F(DesignerModelBandTest, BandsSpanThePrintableWidthAfterPaperChanges) {
    const struct {
        const char* name;
        std::function<void(DesignerModel&, ReportObject&)> change;
        double widthMm;
    } cases[] = {
        {"landscape", [](DesignerModel& m, ReportObject& p) { m.setLandscape(p, true); }, 277},
        {"A5", [](DesignerModel& m, ReportObject& p) { m.setPaperSize(p, 11); }, 128},
        {"custom", [](DesignerModel& m, ReportObject& p) { m.setPaperExtent(p, 100, 50); }, 80},
        {"margin",
         [](DesignerModel& m, ReportObject& p) { m.setProperty(p, u"LeftMargin", u"30"); }, 170},
        {"orientation property",
         [](DesignerModel& m, ReportObject& p) {
             // Setting a wider PaperWidth and a lower PaperHeight through properties also gives
             // bands of 297 - 20 = 277 mm.
             m.setProperty(p, u"PaperWidth", u"297");
             m.setProperty(p, u"PaperHeight", u"210");
         },
         277},
    };
    // Expected widths are paper minus margins: 297 - 20, 148 - 20, 100 - 20 and 210 - 30 - 10. The
    // undo loop returns to the file's page before the next case.
    for (const auto& each : cases) {
        each.change(*m_model, page());
        for (const char16_t* band : {u"ReportTitle1", u"MasterData1", u"PageFooter1"}) {
            EXPECT_NEAR(object(band).width(), each.widthMm * kPixelsPerMm, 1e-6) << each.name;
        }
        while (m_model->canUndo()) {
            m_model->undo();
        }
    }
}

TEST_F(DesignerModelBandTest, AViewMovedOntoAnotherBandBecomesItsAsOneStep) {
    m_model->resizeObject(object(u"MasterData1"), 300, 30);  // stacks the bands
    const double footerTop = DesignerModel::paperRect(object(u"Footer1")).top;
    const double memoTop = DesignerModel::paperRect(object(u"Memo1")).top;
    m_model->beginGesture();
    ReportObject* memo = &object(u"Memo1");
    // The memo moves 20 right and down until its paper top is 8 pixels below the footer's top.
    m_model->moveObject(*memo, 20, footerTop - memoTop + 8);
    // moveIntoBandsUnder gives the listed views to the band under them and returns true when one
    // changed parent.
    ASSERT_TRUE(m_model->moveIntoBandsUnder(std::span(&memo, 1)));
    m_model->endGesture();
    ReportObject& moved = object(u"Memo1");
    EXPECT_EQ(moved.parent(), &object(u"Footer1"));
    // Where it was dropped on the paper, in the footer's own terms.
    EXPECT_NEAR(moved.left(), 30, 1e-6);
    EXPECT_NEAR(moved.top(), 8, 1e-6);
    EXPECT_EQ(object(u"MasterData1").children().size(), 0U);
    // It prints once, in the footer.
    m_model->undo();
    // The gesture made the move and the change of band one step, so one undo reverses both.
    EXPECT_EQ(object(u"Memo1").parent(), &object(u"MasterData1"));
    EXPECT_EQ(object(u"Memo1").attribute(u"Top"), u"5");
    EXPECT_EQ(object(u"Footer1").children().size(), 0U);
    // A view still over its own band stays.
    ReportObject* again = &object(u"Memo1");
    // A view still over its own band keeps it, and the call returns false.
    EXPECT_FALSE(m_model->moveIntoBandsUnder(std::span(&again, 1)));
}

TEST_F(DesignerModelBandTest, PasteGoesIntoTheSelectedBandAndStaysInside) {
    ReportObject* memo = &object(u"Memo1");
    // Only Memo1 is on the clipboard for every case.
    m_model->copyObjects(std::span(&memo, 1));
    const struct {
        const char* name;
        std::u16string_view selected;
        double dx, dy;
        std::u16string_view band;
        double left, top;
    } cases[] = {
        // The footer is 40 high: the memo's place above it is taken to its top edge.
        {"selected band", u"Footer1", 0, 0, u"Footer1", 10, 0},
        {"band of the selected view", u"Memo1", 8, 4, u"MasterData1", 18, 9},
        // 5 + 30 would spill below the 30-high band: kept inside, at 30 - 20; likewise 710 past
        // its width of 300.
        {"spilling duplicate", u"", 0, 30, u"MasterData1", 10, 10},
        {"spilling to the right", u"", 700, 0, u"MasterData1", 300 - 100, 5},
    };
    // The optional last argument of paste picks the target: a selected band, or a selected view
    // whose band takes the copy. Without one, the copy goes into its original's band. It is kept
    // inside: 5 + 30 would end below the 30-high band, so the top becomes 30 - 20 = 10, and 10 +
    // 700 passes the width of 300, so the left becomes 200.
    for (const auto& each : cases) {
        ReportObject* selected = each.selected.empty() ? nullptr : &object(each.selected);
        const std::vector<ReportObject*> pasted =
            m_model->paste(page(), each.dx, each.dy, selected);
        ASSERT_EQ(pasted.size(), 1U) << each.name;
        EXPECT_EQ(pasted[0]->parent(), &object(each.band)) << each.name;
        EXPECT_NEAR(pasted[0]->left(), each.left, 1e-6) << each.name;
        EXPECT_NEAR(pasted[0]->top(), each.top, 1e-6) << each.name;
        // Each paste is undone, so every case starts from the same band contents.
        m_model->undo();
    }
}

TEST(DesignerModelNewReportTest, DrawnViewsTakeTheDraggedSizeAndNewReportsTheFullPreview) {
    engine::Report report;
    DesignerModel model(report, DesignerSettings{});
    // New fills in the report's defaults, among them the preview and print options checked here.
    model.newReport();
    const ReportObject& root = report.document().root();
    // The preview buttons are stored as one attribute, parsed into a set.
    const PreviewButtons buttons = PreviewButtons::parse(root.attribute(u"PreviewOptions.Buttons"));
    for (PreviewButton button :
         {PreviewButton::Print, PreviewButton::Export, PreviewButton::Zoom, PreviewButton::Find,
          PreviewButton::PageSetup, PreviewButton::Navigator, PreviewButton::Close}) {
        EXPECT_TRUE(buttons.has(button)) << static_cast<int>(button);
    }
    EXPECT_EQ(report.previewZoom(), 1.0);
    // The printer attribute of a new report is compared with a fixed text.
    EXPECT_EQ(root.attribute(u"PrintOptions.Printer"), u"\u067E\u064A\u0634 \u0641\u0631\u0636");
    // The inspector lists them for the report.
    std::vector<std::u16string> names;
    // propertyRowsOf gives the rows the inspector shows for the root.
    for (const PropertyRow& row : propertyRowsOf(root)) {
        names.push_back(row.name);
    }
    for (const char16_t* name :
         {u"PreviewOptions.Buttons", u"PreviewOptions.Zoom", u"PrintOptions.Printer"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end());
    }

    ReportObject& page = *model.reportPages().at(0);
    // The two trailing arguments are the dragged size, stored as Width 80 and Height 40.
    const ReportObject& dragged = model.addObject(page, NewObjectKind::Shape, 100, 100, 80, 40);
    EXPECT_EQ(dragged.attribute(u"Width"), u"80");
    EXPECT_EQ(dragged.attribute(u"Height"), u"40");
    // Without a size, a click gives a memo the default 25 by 5 mm box.
    const ReportObject& clicked = model.addObject(page, NewObjectKind::Memo, 100, 200);
    EXPECT_NEAR(clicked.width(), 25 * kPixelsPerMm, 1e-6);
    EXPECT_NEAR(clicked.height(), 5 * kPixelsPerMm, 1e-6);
}

// A picture chosen from a file is stored as report files store pictures (its class's name, a
// bitmap's size, the file in hex) and loads back with the file's very bytes.
TEST_F(DesignerModelTest, APictureFromAFileIsSavedAndLoadedBackWithTheSameBytes) {
    using namespace std::string_literals;
    struct Row {
        const char* name;
        std::string bytes;
        std::u16string propDataStart;
    };
    // Each row has a picture's bytes and the hex text the stored Picture.PropData must start with.
    const Row rows[] = {
        {"png", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s,
         u"0954506E67496D616765"
         u"89504E47"},
        {"jpeg", "\xff\xd8\xff\xe0\0\x10JFIF"s,
         u"0A544A504547496D616765"
         u"FFD8FFE0"},
        {"bmp", "BM\x14\0\0\0\0\0\0\0\x0e\0\0\0\xff\xfe\0\x01\x80\x7f"s,
         u"0754426974"
         u"6D6170"
         u"14000000"
         u"424D"},
    };
    for (const Row& row : rows) {
        const fs::path picture = m_dir / (std::string("picture.") + row.name);
        std::ofstream(picture, std::ios::binary) << row.bytes;
        // The file is read back whole, so the model gets exactly the bytes written.
        std::ifstream in(picture, std::ios::binary);
        const std::string read((std::istreambuf_iterator<char>(in)), {});
        ReportObject& band = object(u"MasterData1");
        const engine::PixelRect inBand = DesignerModel::paperRect(band);
        const double bandHeight = band.number(u"Height", 0);
        // The point 200 across and 5 down from the band's paper corner lies inside the band.
        ReportObject& added = m_model->addPicture(page(), read, inBand.left + 200, inBand.top + 5);
        EXPECT_EQ(added.className(), u"TfrxPictureView") << row.name;
        EXPECT_EQ(added.parent(), &band) << row.name << ": it goes into the band under the point";
        // 5 px down, 30 mm tall: the band grows to hold it rather than leave it spilling out.
        EXPECT_NEAR(band.number(u"Height", 0), 5 + 30 * 96 / 25.4, 0.01) << row.name;
        EXPECT_TRUE(added.attribute(u"Picture.PropData").starts_with(row.propDataStart))
            << row.name;
        const std::u16string name = added.name();
        // Each row saves to m_file. After reloading, pictureBytesFromPropData must recover the
        // original bytes.
        m_model->save();
        engine::Report reloaded;
        reloaded.loadFromFile(m_file);
        const ReportObject* loaded = reloaded.findObject(name);
        ASSERT_NE(loaded, nullptr) << row.name;
        EXPECT_EQ(engine::pictureBytesFromPropData(loaded->attribute(u"Picture.PropData")),
                  row.bytes)
            << row.name;
        // One undo removes the picture and the band's growth together.
        m_model->undo();
        EXPECT_EQ(m_report.findObject(name), nullptr) << row.name << ": one step of the history";
        EXPECT_EQ(object(u"MasterData1").number(u"Height", 0), bandHeight) << row.name;
    }
}

TEST_F(DesignerModelTest, AFileThatIsNoPictureIsRefusedWithNothingChanged) {
    // Both a format that is not accepted and an empty byte string are refused, by addPicture and
    // by setPicture alike.
    for (const std::string& bytes : {std::string("GIF89a\x01\0\x01\0"), std::string()}) {
        EXPECT_THROW(m_model->addPicture(page(), bytes, 100, 100), std::invalid_argument);
        EXPECT_THROW(m_model->setPicture(object(u"Memo2"), bytes), std::invalid_argument);
    }
    // The refusals leave no step and no modified flag.
    EXPECT_FALSE(m_model->canUndo());
    EXPECT_FALSE(m_model->modified());
}

// A new check box carries what it shows, and its box and mark are drawn on the design page.
TEST_F(DesignerModelTest, ACheckBoxIsInsertedSavedWithItsPropertiesAndDrawnWithItsMark) {
    // The point (300, 400) is below the band, so the box goes on the page.
    ReportObject& box = m_model->addObject(page(), NewObjectKind::CheckBox, 300, 400);
    EXPECT_EQ(box.className(), u"TfrxCheckBoxView");
    const std::u16string name = box.name();
    EXPECT_EQ(name, u"CheckBox1");
    EXPECT_NEAR(box.width(), 5 * kPixelsPerMm, 1e-6);
    EXPECT_NEAR(box.height(), 5 * kPixelsPerMm, 1e-6);
    m_model->setProperty(box, u"Expression", u"<Sales.\"Paid\">");
    m_model->setProperty(box, u"CheckStyle", u"csCross");
    m_model->save();
    engine::Report reloaded;
    reloaded.loadFromFile(m_file);
    const ReportObject* loaded = reloaded.findObject(name);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->attribute(u"Checked"), u"True");
    EXPECT_EQ(loaded->attribute(u"CheckStyle"), u"csCross");
    EXPECT_EQ(loaded->attribute(u"Expression"), u"<Sales.\"Paid\">");

    // The page holds no line objects, so every prepared line counted comes from the check box's
    // mark.
    const auto strokes = [&] {
        int lines = 0;
        for (const engine::PreparedItem& item : DesignerModel::designLayout(page()).items) {
            lines += std::holds_alternative<engine::PreparedLine>(item) ? 1 : 0;
        }
        return lines;
    };
    EXPECT_EQ(strokes(), 2) << "the cross's two strokes";
    // Unchecking leaves no lines, so the box itself is drawn without line items.
    m_model->setProperty(*m_report.findObject(name), u"Checked", u"False");
    EXPECT_EQ(strokes(), 0) << "an empty box";
}

// The property list offers what the engine reads of pictures and check boxes.
TEST_F(DesignerModelTest, PicturesAndCheckBoxesListTheirOwnProperties) {
    const auto names = [](std::u16string_view className) {
        std::vector<std::u16string> found;
        // A bare object of the class is enough, so the list follows the class name alone.
        for (const PropertySpec& spec : propertySpecsOf(ReportObject(std::u16string(className)))) {
            found.emplace_back(spec.name);
        }
        return found;
    };
    const auto has = [](const std::vector<std::u16string>& list, std::u16string_view name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    };
    for (std::u16string_view property :
         {u"Picture.PropData", u"Stretched", u"Center", u"KeepAspectRatio"}) {
        EXPECT_TRUE(has(names(u"TfrxPictureView"), property));
    }
    for (std::u16string_view property : {u"Checked", u"CheckStyle", u"Expression", u"CheckColor"}) {
        EXPECT_TRUE(has(names(u"TfrxCheckBoxView"), property));
    }
    // A rich view is not offered the check box's properties.
    EXPECT_FALSE(has(names(u"TfrxRichView"), u"Checked"));
}

}  // namespace
}  // namespace tarn::ui
