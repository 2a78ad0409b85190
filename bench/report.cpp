// Load and prepare speed of the report engine: a one-page report like the default one, and a
// 100-page report whose data band prints 5,000 rows with an expression in each.
#include "engine/report/Report.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

// Fifty rows of 20.9 px fill the 277 mm of an A4 page inside 10 mm margins.
constexpr const char* kManyRows = R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport ScriptLanguage="C++Script" ScriptText.Text="double total;&#13;&#10;string Rv1;&#13;&#10;void RowBefore(TfrxComponent Sender)&#13;&#10;{&#13;&#10;  total = total + 1.25;&#13;&#10;}&#13;&#10;{&#13;&#10;  total = 0;&#13;&#10;}">
  <TfrxDataPage Name="Data"/>
  <TfrxReportPage Name="Page1" PaperWidth="210" PaperHeight="297" LeftMargin="10" RightMargin="10" TopMargin="10" BottomMargin="10">
    <TfrxMasterData Name="Rows" Top="0" Height="20,9" RowCount="5000">
      <TfrxMemoView Name="RowText" Left="0" Top="0" Width="400" Height="20" OnBeforePrint="RowBefore" Text="Row [Line#] of page [Page#]"/>
      <TfrxMemoView Name="RowValue" Left="400" Top="0" Width="300" Height="20" DisplayFormat.Kind="fkNumeric" DisplayFormat.FormatStr="#,##0.00" Text="[total]"/>
    </TfrxMasterData>
  </TfrxReportPage>
</TfrxReport>)";

// The script sets m1 and writes Re1's text through FormatFloat, while Memo1 prints [m1].
// Coordinates such as Left="98,26778" use a decimal comma, as kManyRows does.
constexpr const char* kOnePage = R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport ScriptLanguage="C++Script" ScriptText.Text="double m1;&#13;&#10;string Rv1;&#13;&#10;{&#13;&#10;  m1 = 1234.5;&#13;&#10;  Re1.Text = &#34;Message &#34; + FormatFloat(&#34;#,#&#34;, m1);&#13;&#10;  Rv1 = Re1.Text;&#13;&#10;}">
  <TfrxDataPage Name="Data"/>
  <TfrxReportPage Name="Page1" PaperWidth="210" PaperHeight="297" LeftMargin="10" RightMargin="10" TopMargin="10" BottomMargin="10">
    <TfrxMemoView Name="Re1" Left="98,26778" Top="37,7953" Width="177,63791" Height="34,01577" Text="Meessage From"/>
    <TfrxMemoView Name="Memo1" Left="68,03154" Top="105,82684" Width="226,7718" Height="18,89765" Frame.Typ="15" Text="[m1]"/>
  </TfrxReportPage>
</TfrxReport>)";

// A random number in the name keeps concurrent bench runs from sharing a file; the name comes out
// as tarn-bench-<digits>report.fr3. Binary mode writes the text's bytes unchanged.
std::filesystem::path writeTemp(const char* name, const char* content) {
    auto path = std::filesystem::temp_directory_path() /
                (std::string("tarn-bench-") + std::to_string(std::random_device{}()) + name);
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

// Each iteration builds a fresh Report, so the timing covers reading the file, parsing it, the
// script and preparing every page. A page count other than expectedPages marks the run as failed
// and stops it, so differently laid-out work is never reported as this benchmark. The file is
// removed once the loop ends.
void loadAndPrepare(benchmark::State& state, const char* content, std::size_t expectedPages) {
    auto path = writeTemp("report.fr3", content);
    for (auto _ : state) {
        tarn::engine::Report report;
        report.loadFromFile(path);
        report.prepareReport(true);
        if (report.preparedPages().size() != expectedPages) {
            state.SkipWithError("unexpected page count");
            break;
        }
        benchmark::DoNotOptimize(report.preparedPages().data());
    }
    std::filesystem::remove(path);
}

void BM_OnePageReport(benchmark::State& state) {
    loadAndPrepare(state, kOnePage, 1);
}
// 5,000 rows at 50 per page give the 100 pages expected.
void BM_HundredPagesOf5000Rows(benchmark::State& state) {
    loadAndPrepare(state, kManyRows, 100);
}

}  // namespace

// The one-page report is reported in microseconds and the hundred-page one in milliseconds, each
// at a scale that suits its size.
BENCHMARK(BM_OnePageReport)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HundredPagesOf5000Rows)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
