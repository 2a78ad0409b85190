// libxlsxwriter writes numbers with printf: under a locale with a decimal comma the file would
// hold "1234,5", which spreadsheets refuse (Linux: the locale is made with localedef).
#include <gtest/gtest.h>

#include "XlsxSheetReader.h"
#include "engine/export/XlsxExport.h"
#include "fakes/CommaDecimalLocale.h"
#include "fakes/TempFolder.h"

namespace tarn::report_export {
namespace {

using namespace tarn::engine;

TEST(XlsxExportLocaleTest, NumbersKeepTheirDecimalPointInEveryLocale) {
    fakes::CommaDecimalLocale comma;
    if (!comma.available()) {
        GTEST_SKIP() << "localedef cannot make a locale here (Debian's locales package)";
    }
    PreparedPage page;
    for (const auto& [top, value] : {std::pair{10.0, 1234.5}, std::pair{40.0, -0.25}}) {
        PreparedText memo;
        memo.rect = {10, top, 100, 20};
        memo.text = u"shown";
        memo.shown = {ShownKind::Number, value};
        page.items.emplace_back(memo);
    }
    fakes::TempFolder folder;
    exportXlsx({page}, folder / "comma.xlsx");
    const XlsxSheetRead sheet = readXlsxSheet(folder / "comma.xlsx");
    EXPECT_EQ(sheet.cells.at("A1").value, "1234.5");
    EXPECT_EQ(sheet.cells.at("A2").value, "-0.25");
}

}  // namespace
}  // namespace tarn::report_export
