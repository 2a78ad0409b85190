// New reports from the designer's settings.
#include "engine/ui/DesignerSettings.h"

#include <utility>

#include "engine/ui/PreviewButtons.h"

namespace tarn::ui {
namespace {

// Widens the ASCII digits and minus sign from std::to_string one char at a time into char16_t,
// since the attributes take UTF-16; for example -13 becomes u"-13".
std::u16string numberText(long long value) {
    const std::string text = std::to_string(value);
    return std::u16string(text.begin(), text.end());
}

// Only the C++ script name gets a braces block; every other language, the default Pascal script
// included, gets "begin ... end.", with CRLF line breaks around one empty line.
std::u16string emptyMainBlock(std::u16string_view language) {
    if (language == engine::kCppScriptName) {
        return u"{\r\n\r\n}";
    }
    return u"begin\r\n\r\nend.";
}

}  // namespace

// Sizes are in millimetres in portrait; the default branch serves 9 and also any unlisted value,
// such as 0 or a negative number, so the result is always A4 for those.
PaperMm paperOfSize(int paperSize) {
    switch (paperSize) {
        case 1:  // Letter
            return {215.9, 279.4};
        case 5:  // Legal
            return {215.9, 355.6};
        case 8:  // A3
            return {297, 420};
        case 11:  // A5
            return {148, 210};
        default:  // 9: A4
            return {210, 297};
    }
}

// Root attributes and the script come first, then the Datasets, Variables and Style children, a
// fixed 1000 by 1000 data page, and last the one report page that carries the paper, margins and
// font from the settings.
std::unique_ptr<engine::ReportDocument> newReportDocument(const DesignerSettings& settings) {
    auto document = std::make_unique<engine::ReportDocument>();
    auto& root = document->root();
    root.setAttribute(u"Version", u"4.15");
    // The full preview: every button, at full size, printing on the system's default printer.
    root.setAttribute(u"PreviewOptions.Buttons", std::u16string(kAllPreviewButtons));
    root.setAttribute(u"PreviewOptions.Zoom", u"1");
    root.setAttribute(u"PrintOptions.Printer", std::u16string(kDefaultPrinterName));
    document->setScriptLanguage(settings.defaultScriptLanguage);
    document->setScriptText(emptyMainBlock(settings.defaultScriptLanguage));
    root.addChild(u"Datasets");
    root.addChild(u"Variables");
    root.addChild(u"Style");
    auto& data = root.addChild(u"TfrxDataPage");
    data.setAttribute(u"Name", u"Data");
    data.setAttribute(u"Height", u"1000");
    data.setAttribute(u"Width", u"1000");
    auto& page = root.addChild(u"TfrxReportPage");
    page.setAttribute(u"Name", u"Page1");
    // Landscape swaps the portrait sizes, so A4 becomes 297 wide by 210 high; Orientation is
    // written only in that case, and PaperSize keeps the settings' value either way.
    PaperMm paper = paperOfSize(settings.defaultPaperSize);
    if (settings.defaultLandscape) {
        std::swap(paper.width, paper.height);
        page.setAttribute(u"Orientation", u"poLandscape");
    }
    page.setNumber(u"PaperWidth", paper.width);
    page.setNumber(u"PaperHeight", paper.height);
    page.setInteger(u"PaperSize", settings.defaultPaperSize);
    page.setNumber(u"LeftMargin", settings.defaultLeftMargin);
    page.setNumber(u"RightMargin", settings.defaultRightMargin);
    page.setNumber(u"TopMargin", settings.defaultTopMargin);
    page.setNumber(u"BottomMargin", settings.defaultBottomMargin);
    page.setAttribute(u"Font.Charset", u"1");
    page.setAttribute(u"Font.Color", u"0");
    // The font height goes through numberText because setAttribute takes text; the default of -13
    // is written as "-13".
    page.setAttribute(u"Font.Height", numberText(settings.defaultFontHeight));
    page.setAttribute(u"Font.Name", settings.defaultFontName);
    page.setAttribute(u"Font.Style", u"0");
    return document;
}

}  // namespace tarn::ui
