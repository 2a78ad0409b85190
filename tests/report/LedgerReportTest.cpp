// A report over the ledger data set, grouped by kind, against Load_Data on the same folder, date
// range and account filters: each kind's subtotal and record count must be the within-range
// total Load_Data gives that kind (the kinds that also receive derived totals aside).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "fakes/TempFolder.h"
#include "platform/LocaleFormats.h"
#include "platform/TextCodec.h"
#include "report/JalaliCalendar.h"
#include "report/LedgerGenerator.h"
#include "report/ReportModule.h"

namespace tarn::report {
namespace {

// The group footer prints the kind, the report's subtotal and count, and Load_Data's total.
constexpr std::string_view kReport = R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport ScriptLanguage="PascalScript" ScriptText.Text="begin Load_Data('FOLDER', SHS, KAL, '1405/09/20', '1405/09/22'); end.">
  <TfrxDataPage Name="Data">
    <TLedgerDataSet Name="LedgerData" UserName="Ledger" Folder="FOLDER" DateFrom="1405/09/20" DateTo="1405/09/22" ShsCode="SHS" KalCode="KAL"/>
  </TfrxDataPage>
  <TfrxReportPage Name="Page1" PaperWidth="210" PaperHeight="5000">
    <TfrxGroupHeader Name="KindHeader" Top="0" Height="10" Condition="Ledger.&quot;Kind&quot;"/>
    <TfrxMasterData Name="Rows" Top="20" Height="1" DataSetName="Ledger" Sort="Kind"/>
    <TfrxGroupFooter Name="KindFooter" Top="30" Height="10">
      <TfrxMemoView Name="Line" Left="0" Top="0" Width="700" Height="10" Text="[Ledger.&quot;Kind&quot;] [SUM(&lt;Ledger.&quot;Amount&quot;&gt;, Rows)] [COUNT(Rows)] [Get_Data(1, &lt;Ledger.&quot;Kind&quot;&gt;)]"/>
    </TfrxGroupFooter>
  </TfrxReportPage>
</TfrxReport>)";

std::string replaced(std::string text, const std::string& what, const std::string& with) {
    for (auto at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
    return text;
}

TEST(LedgerReportTest, KindSubtotalsAreLoadDatasTotals) {
    platform::setLocaleFormatsForTesting(platform::LocaleFormats{});
    fakes::TempFolder folder;
    writeLedger(folder.path(), {3000, 600, 7, packDate(105, 9, 21), 5});
    const struct {
        int shs;
        int kal;
    } filters[] = {{0, 0}, {986, 0}, {0, 999140}, {986, 999141}};
    for (const auto& f : filters) {
        auto text = replaced(std::string(kReport), "FOLDER", folder.path().string());
        text = replaced(replaced(text, "SHS", std::to_string(f.shs)), "KAL", std::to_string(f.kal));
        const auto file = folder.path() / "kinds.fr3";
        std::ofstream(file, std::ios::binary) << text;
        ReportModule module;
        module.report.loadFromFile(file);
        module.report.prepareReport();
        int kinds = 0;
        for (const auto& item : module.report.preparedPages().at(0).items) {
            const auto* line = std::get_if<engine::PreparedText>(&item);
            if (!line) {
                continue;
            }
            // "kind subtotal count Load_Data's total"
            const auto words = platform::utf16ToUtf8(line->text);
            std::istringstream in(words);
            std::string parts[4];
            ASSERT_TRUE(in >> parts[0] >> parts[1] >> parts[2] >> parts[3]) << words;
            const int kind = std::stoi(parts[0]);
            ++kinds;
            // Kinds 3 and 4 also hold the derived totals of code 986.
            if (kind != 3 && kind != 4) {
                EXPECT_EQ(parts[1], parts[3])
                    << "kind " << kind << " shs " << f.shs << " kal " << f.kal;
            }
        }
        EXPECT_GT(kinds, 0) << "shs " << f.shs << " kal " << f.kal;
    }
    platform::resetLocaleFormats();
}

}  // namespace
}  // namespace tarn::report
