// The data-band sample built from a new report with the designer's operations alone: saved and
// exported by the command-line tool, it gives the same text as the shipped sample.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/ui/DesignerModel.h"
#include "fakes/TempFolder.h"
#include "tests/engine/ui/PdfText.h"

namespace tarn::ui {
namespace {

namespace fs = std::filesystem;
using engine::ReportObject;

// Builds FastReport-style sample reports through the DesignerModel and checks the results as the
// designer would leave them. SampleBuilder wraps the model and always works on the first report
// page. Each view is dropped at its band's centre, so the model parents it to that band, and its
// properties are then set in the order listed. The first test saves the built report and exports
// both it and the shipped sample with the command-line tool, then compares their PDF text page by
// page. The second test runs the totals sample on a copy and checks that the design object, its
// text and its modified flag stay as they were.
struct Property {
    std::u16string_view name;
    std::u16string_view value;
};

// Holds only a reference to the model, so the model must outlive the builder.
class SampleBuilder {
public:
    explicit SampleBuilder(DesignerModel& model) : m_model(model) {}

    ReportObject& band(std::u16string_view className, std::initializer_list<Property> properties) {
        ReportObject& page = *m_model.reportPages().front();
        // Top and Height come from the property list after the band is added, so they override
        // wherever addBand placed it.
        ReportObject& band = m_model.addBand(page, className);
        set(band, properties);
        return band;
    }

    // A view dropped into the middle of the band, then given its name and properties.
    void view(ReportObject& band, NewObjectKind kind, std::initializer_list<Property> properties) {
        ReportObject& page = *m_model.reportPages().front();
        const engine::PixelRect place = DesignerModel::paperRect(band);
        // For a band whose paper rect has left 0 and width 718, the view is dropped at x = 0 +
        // 359; the check below fails if that point lands outside the band.
        ReportObject& view = m_model.addObject(page, kind, place.left + place.width / 2,
                                               place.top + place.height / 2);
        EXPECT_EQ(view.parent(), &band);
        set(view, properties);
    }

private:
    // Values are applied in list order, so a later entry wins over an earlier one for the same
    // name; each value is copied into an owned string for setProperty.
    void set(ReportObject& object, std::initializer_list<Property> properties) {
        for (const Property& property : properties) {
            m_model.setProperty(object, property.name, std::u16string(property.value));
        }
    }

    DesignerModel& m_model;
};

TEST(DesignerModelSampleTest, BuildsTheDataBandSampleFromANewReport) {
    // Without a working PDF-to-text run there is nothing to compare, so the test is skipped rather
    // than failed.
    if (!pdfToTextRuns()) {
        GTEST_SKIP() << "scripts/windows-tests.sh compares the PDF texts of this build";
    }
    const fs::path sample = fs::path(TARN_SAMPLES_DIR) / "data_band.fr3";
    engine::Report shipped;
    ASSERT_TRUE(shipped.loadFromFile(sample));

    engine::Report report;
    DesignerModel model(report, DesignerSettings{});
    model.newReport();
    model.setScriptLanguage(u"C++Script");
    // Taking the script from the shipped file means the handlers named in OnBeforePrint and
    // OnAfterPrint exist in the built report.
    model.setScriptText(shipped.scriptText());  // as typed into the script editor
    SampleBuilder build(model);
    ReportObject& header =
        build.band(u"TfrxPageHeader", {{u"Top", u"18.89765"}, {u"Height", u"30"}});
    build.view(header, NewObjectKind::Memo,
               {{u"Name", u"HeaderMemo"},
                {u"Align", u"baWidth"},
                {u"Left", u"0"},
                {u"Top", u"4"},
                {u"Width", u"718.1107"},
                {u"Height", u"22"},
                {u"Font.Height", u"-16"},
                {u"Font.Style", u"1"},
                {u"Frame.Typ", u"8"},
                {u"Text", u"Running totals"}});
    ReportObject& data =
        build.band(u"TfrxMasterData", {{u"Top", u"80"}, {u"Height", u"22"}, {u"RowCount", u"60"}});
    build.view(data, NewObjectKind::Memo,
               {{u"Name", u"RowMemo"},
                {u"Left", u"0"},
                {u"Top", u"0"},
                {u"Width", u"718.1107"},
                {u"Height", u"22"},
                {u"Frame.Typ", u"8"},
                {u"Frame.Color", u"12632256"},
                {u"OnBeforePrint", u"RowMemoOnBeforePrint"},
                {u"VAlign", u"vaCenter"},
                {u"Text", u"Row [Line#]"}});
    build.view(data, NewObjectKind::Memo,
               {{u"Name", u"RowValue"},
                {u"Left", u"500"},
                {u"Top", u"0"},
                {u"Width", u"218"},
                {u"Height", u"22"},
                {u"DisplayFormat.Kind", u"fkNumeric"},
                {u"DisplayFormat.FormatStr", u"%2.2f"},
                {u"HAlign", u"haRight"},
                {u"VAlign", u"vaCenter"},
                {u"Text", u"[running]"}});
    ReportObject& footer = build.band(
        u"TfrxPageFooter",
        {{u"Top", u"200"}, {u"Height", u"26"}, {u"OnAfterPrint", u"PageFooter1OnAfterPrint"}});
    build.view(footer, NewObjectKind::Line,
               {{u"Name", u"FooterLine"},
                {u"Left", u"0"},
                {u"Top", u"0"},
                {u"Width", u"718.1107"},
                {u"Height", u"0"}});
    build.view(footer, NewObjectKind::Memo,
               {{u"Name", u"PageMemo"},
                {u"Left", u"518"},
                {u"Top", u"4"},
                {u"Width", u"200"},
                {u"Height", u"20"},
                {u"HAlign", u"haRight"},
                {u"Text", u"Page [Page#] of [TotalPages#]"}});

    fakes::TempFolder folder;
    const fs::path built = folder.path() / "built.fr3";
    model.saveAs(built);
    // Both files go through the same tool, so any difference in the pages comes only from the
    // saved .fr3 content.
    ASSERT_TRUE(exportWithTool(built, folder.path() / "built.pdf"));
    ASSERT_TRUE(exportWithTool(sample, folder.path() / "shipped.pdf"));
    const QStringList expected = pdfPages(folder.path() / "shipped.pdf");
    // The data band's 60 rows are expected to run onto a second page, so one page would mean the
    // built report lost rows.
    ASSERT_GE(expected.size(), 2);
    EXPECT_EQ(pdfPages(folder.path() / "built.pdf"), expected);
}

// The totals sample's script assigns TotalMemo.Text: the run shows it, the design keeps the
// author's empty text, its modified flag, and a save writes the empty text.
TEST(DesignerModelSampleTest, RunningTheTotalsSampleLeavesTheDesignAsTheAuthorLeftIt) {
    engine::Report report;
    ASSERT_TRUE(report.loadFromFile(fs::path(TARN_SAMPLES_DIR) / "totals.fr3"));
    DesignerModel model(report, DesignerSettings{});
    ReportObject* designMemo = report.findObject(u"TotalMemo");
    ASSERT_NE(designMemo, nullptr);
    std::u16string textInRun;
    // The script's assignment to TotalMemo.Text runs only on the copy handed to the callback.
    model.runOnCopy([&textInRun](engine::Report& copy) {
        copy.prepareReport(true);
        textInRun = copy.findObject(u"TotalMemo")->attribute(u"Text");
    });
    EXPECT_EQ(textInRun, u"Total 24,572.75 of 5 items");
    // Pointer equality shows the run did not replace the design's object with one from the copy.
    EXPECT_EQ(report.findObject(u"TotalMemo"), designMemo);  // the same object, not a copy
    EXPECT_EQ(designMemo->attribute(u"Text"), u"");
    EXPECT_FALSE(model.modified());

    // A run that fails half-way leaves the design as well.
    model.setScriptText(
        u"{\r\n  TotalMemo.Text = \"half\";\r\n  TotalMemo.Text = StrToInt(\"x\");\r\n}");
    // The first statement sets the text to half and the second throws, so the check below shows
    // even a partial change stays on the copy.
    EXPECT_ANY_THROW(model.runOnCopy([](engine::Report& copy) { copy.prepareReport(true); }));
    EXPECT_EQ(designMemo->attribute(u"Text"), u"");
    // Modified here comes from setScriptText, not from the failed run.
    EXPECT_TRUE(model.modified());

    fakes::TempFolder folder;
    // Saving after the failed run shows the empty text, not half, is what reaches the file.
    model.saveAs(folder.path() / "saved.fr3");
    engine::Report saved;
    ASSERT_TRUE(saved.loadFromFile(folder.path() / "saved.fr3"));
    EXPECT_EQ(saved.findObject(u"TotalMemo")->attribute(u"Text"), u"");
}

}  // namespace
}  // namespace tarn::ui
