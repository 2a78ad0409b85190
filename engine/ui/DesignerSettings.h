// The designer's settings and the new report they describe, with the
// panel's other report components: the dialog controls and the data set entry without data.
#pragma once

#include <memory>
#include <string>

#include "engine/report/ReportDocument.h"
#include "engine/ui/RecentFiles.h"

namespace tarn::ui {

// A colour as the report files write it: a decimal BGR value.
inline constexpr long long kWindowColorValue = -16777211;  // clWindow
inline constexpr long long kGradientEndColorValue = 11982554;

struct DesignerSettings {
    std::u16string defaultScriptLanguage = std::u16string(engine::kPascalScriptName);
    std::u16string defaultFontName = u"Arial";
    int defaultFontHeight = -13;
    double defaultLeftMargin = 10;  // millimetres
    double defaultTopMargin = 10;
    double defaultRightMargin = 10;
    double defaultBottomMargin = 10;
    int defaultPaperSize = 9;  // A4
    bool defaultLandscape = false;
    std::u16string templateExtension = u"fr3";
    bool restricted = false;  // no restrictions
    bool rightToLeft = false;
    bool memoParentFont = false;
    long long gradientBegin = kWindowColorValue;
    long long gradientEnd = kGradientEndColorValue;
    // The files opened or saved last: copies of the settings share the list, so that the next
    // designer opened with them lists what the last one opened.
    std::shared_ptr<RecentFiles> recentFiles = std::make_shared<RecentFiles>();
};

// Dialog forms and their controls are available to reports.
struct DialogControls {
    bool available = true;
};

// A data set entry offered to reports with nothing behind it; report files name it by its
// user name.
struct DataSetEntry {
    std::u16string userName = u"frxDBDataset1";
    bool connected = false;
    bool closeDataSource = false;
    bool bcdToCurrency = false;
};

// A new report as the designer starts it: one empty page with the default paper, margins and
// font, and an empty main block in the default script language.
std::unique_ptr<engine::ReportDocument> newReportDocument(const DesignerSettings& settings);

// The paper of a PaperSize value in millimetres (portrait); A4 for sizes not listed.
struct PaperMm {
    double width;
    double height;
};
PaperMm paperOfSize(int paperSize);

}  // namespace tarn::ui
