// The report module's stored default report.
#include "report/DefaultReport.h"

#include "engine/report/PreparedPage.h"

namespace tarn::report {

using engine::kCppScriptName;
using engine::kPixelsPerMm;
using engine::ReportDocument;
using engine::ReportObject;

namespace {

// Keep the texts of the message in step with the report module's documentation.
constexpr std::u16string_view kScript =
    u"// The day's message from the accounting data; the service sends Rv1 after each run.\r\n"
    u"double m1;\r\n"
    u"string Rv1;\r\n"
    u"\r\n"
    u"string Amount(double v)\r\n"
    u"{\r\n"
    u"  if (v == 0) return \"0\";\r\n"
    u"  return FormatFloat(\"#,#\", v);\r\n"
    u"}\r\n"
    u"\r\n"
    u"{\r\n"
    u"  string path = \"C:\\\\Tarn6\\\\A1\";\r\n"
    u"  string today = Dat_m_sh(DateToStr(Now()));\r\n"
    u"  if (Is_Update(path) != 0)\r\n"
    u"  {\r\n"
    u"    Load_Data(path, 0, 0, today, today);\r\n"
    u"    m1 = Get_Data(1, 1) - Get_Data(1, 70);\r\n"
    u"    Re1.Text = \"\u062C\u0645\u0639 \u0641\u0631\u0648\u0634\" + \"\\r\\n\" + today + "
    u"\"\\r\\n\" + FormatFloat(\"#,#\", m1) + \"\\r\\n\" +\r\n"
    u"      \"\u062C\u0645\u0639 \u0647\u0632\u06CC\u0646\u0647\" + \"\\r\\n\" + "
    u"Amount(Get_Data(1, 72) - Get_Data(1, 73)) + \"\\r\\n\" +\r\n"
    u"      \"\u062C\u0645\u0639 \u062A\u062E\u0641\u06CC\u0641\" + \"\\r\\n\" + "
    u"Amount(Get_Data(1, 10)) + \"\\r\\n\" +\r\n"
    u"      DateTimeToStr(Now());\r\n"
    u"  }\r\n"
    u"  else\r\n"
    u"  {\r\n"
    u"    Re1.Text = \"No Update\";\r\n"
    u"  }\r\n"
    u"  Rv1 = Re1.Text;\r\n"
    u"\r\n"
    u"  // Passing the message on, by a form post to a page on this machine or by SMS:\r\n"
    u"  // ClearFormField();\r\n"
    u"  // AddFormField(\"cmd\", \"report\", 1);\r\n"
    u"  // AddFormField(\"mab\", FormatFloat(\"#,#\", m1), 1);\r\n"
    u"  // AddFormField(\"sharh\", Rv1, 1);\r\n"
    u"  // http_Post(\"http://127.0.0.1/tarn/report.php\");\r\n"
    u"  // Send_SmsSilent(\"LineNumber\", \"UserName\", \"Password\", Rv1, \"Receiver\", 0, 0);\r\n"
    u"}";

// Takes positions in millimetres and stores each one as a number scaled by kPixelsPerMm; for
// example, a left of 26 is stored as 26 * kPixelsPerMm.
void setMillimetres(ReportObject& view, double left, double top, double width, double height) {
    view.setNumber(u"Left", left * kPixelsPerMm);
    view.setNumber(u"Top", top * kPixelsPerMm);
    view.setNumber(u"Width", width * kPixelsPerMm);
    view.setNumber(u"Height", height * kPixelsPerMm);
}

// Every value is stored as a string attribute; the page and Memo1 get this font, while Re1 gets
// none of its own.
void setFont(ReportObject& object) {
    object.setAttribute(u"Font.Charset", u"1");
    object.setAttribute(u"Font.Color", u"0");
    object.setAttribute(u"Font.Height", u"-13");
    object.setAttribute(u"Font.Name", u"Arial");
    object.setAttribute(u"Font.Style", u"0");
}

// Builds the data page and then the report page, which holds the two memos the script and the
// layout refer to by name.
void addPages(ReportObject& root) {
    auto& data = root.addChild(u"TfrxDataPage");
    data.setAttribute(u"Name", u"Data");
    data.setAttribute(u"Height", u"1000");
    data.setAttribute(u"Width", u"1000");

    auto& page = root.addChild(u"TfrxReportPage");
    page.setAttribute(u"Name", u"Page1");
    page.setAttribute(u"PaperWidth", u"210");
    page.setAttribute(u"PaperHeight", u"297");
    page.setAttribute(u"PaperSize", u"9");
    // Each of the four margins gets the same value, 10.
    for (auto margin : {u"LeftMargin", u"RightMargin", u"TopMargin", u"BottomMargin"}) {
        page.setAttribute(margin, u"10");
    }
    setFont(page);

    // The script assigns Re1.Text in both of its branches and then copies it into Rv1, so this
    // stored text shows only until the script has run.
    auto& re1 = page.addChild(u"TfrxMemoView");
    re1.setAttribute(u"Name", u"Re1");
    setMillimetres(re1, 26, 10, 47, 9);
    re1.setAttribute(u"Text", u"Meessage From\r\n\u062A\u0627\u0631\u0646");

    auto& memo1 = page.addChild(u"TfrxMemoView");
    memo1.setAttribute(u"Name", u"Memo1");
    setMillimetres(memo1, 18, 28, 60, 5);
    setFont(memo1);
    // ParentFont is set to False so the font set just above on Memo1 stands instead of the page's.
    memo1.setAttribute(u"Frame.Typ", u"15");
    memo1.setAttribute(u"ParentFont", u"False");
    // The bracketed m1 names the script's global m1, which is assigned only when Is_Update reports
    // a change, so without one it keeps its initial value.
    memo1.setAttribute(u"Text", u"[m1]");
}

}  // namespace

// Builds a new document on each call and hands ownership to the caller, with the root attributes,
// script, empty sections and pages filled in here.
std::unique_ptr<engine::ReportDocument> storedDefaultReport() {
    auto document = std::make_unique<ReportDocument>();
    auto& root = document->root();
    root.setAttribute(u"Version", u"4.15");
    root.setAttribute(u"DotMatrixReport", u"False");
    root.setAttribute(u"IniFile", u"\\Software\\Tarn Reports");
    root.setAttribute(u"PreviewOptions.Buttons",
                      u"[pbPrint,pbLoad,pbSave,pbExport,pbZoom,pbFind,pbOutline,pbPageSetup,"
                      u"pbTools,pbEdit,pbNavigator,pbExportQuick,pbCopy,pbSelection]");
    root.setAttribute(u"PreviewOptions.Zoom", u"1");
    // "The default printer" in the system's own words.
    root.setAttribute(u"PrintOptions.Printer", u"\u067E\u064A\u0634 \u0641\u0631\u0636");
    root.setAttribute(u"PrintOptions.PrintOnSheet", u"0");
    document->setScriptLanguage(kCppScriptName);
    // The script passes today for both ends of the range, so period 1 holds only today's records.
    // Because Is_Update remembers its stamp for the whole process, a second run with no change to
    // raz.dat shows "No Update".
    document->setScriptText(std::u16string(kScript));
    // Datasets, Variables and Style are added as empty children ahead of the pages.
    root.addChild(u"Datasets");
    root.addChild(u"Variables");
    root.addChild(u"Style");
    addPages(root);
    return document;
}

}  // namespace tarn::report
