// The report run in a fresh report module over real files: the stored default report over a
// ledger in a Wine-style drive, report files with and without Rv1, a script error, and an
// endless report that the run's time limit ends without stopping the schedule.
#include <gtest/gtest.h>

#include <fstream>

#include "AgentFakes.h"
#include "agent/BackupService.h"
#include "agent/ModuleReportExecutor.h"
#include "fakes/ScopedEnvironmentVariable.h"
#include "fakes/SteppingClock.h"
#include "fakes/TempFolder.h"
#include "platform/LocaleFormats.h"
#include "report/AccountingData.h"
#include "report/LedgerGenerator.h"

namespace tarn::agent {
namespace {

class ModuleReportExecutorTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setLocaleFormatsForTesting(platform::LocaleFormats{});
        const auto ledger = m_folder / "wine" / "dosdevices" / "c:" / "Tarn6" / "A1";
        std::filesystem::create_directories(ledger);
        report::LedgerOptions options;
        options.razRecords = 300;
        options.rbzRecords = 30;
        report::writeLedger(ledger, options);
        report::resetIsUpdateStampForTesting();
    }
    void TearDown() override { platform::resetLocaleFormats(); }
    void writeReport(const std::string& script, const std::string& language = "C++Script") {
        std::ofstream(m_folder / "rep1.fr3")
            << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
               "<TfrxReport ScriptLanguage=\""
            << language << "\" ScriptText.Text=\"" << script
            << "\"><TfrxReportPage Name=\"Page1\"/></TfrxReport>\n";
    }

    fakes::TempFolder m_temp;
    const std::filesystem::path& m_folder = m_temp.path();
    fakes::ScopedEnvironmentVariable m_winePrefix{"WINEPREFIX", (m_folder / "wine").string()};
    ModuleReportExecutor m_executor;
};

TEST_F(ModuleReportExecutorTest, DefaultReportGivesTheMessageThenNoUpdate) {
    const auto first = m_executor.run(m_folder / "rep1.fr3");
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->rfind(u"جمع فروش\r\n", 0), 0u) << first->size();
    EXPECT_NE(first->find(u"جمع هزینه"), std::u16string::npos);
    EXPECT_NE(first->find(u"جمع تخفیف"), std::u16string::npos);
    EXPECT_EQ(m_executor.run(m_folder / "rep1.fr3"), std::u16string(u"No Update"));
}

TEST_F(ModuleReportExecutorTest, ReportFileWithAndWithoutRv1) {
    writeReport("string Rv1; { Rv1 = &quot;from file &quot; + IntToStr(6 * 7); }");
    EXPECT_EQ(m_executor.run(m_folder / "rep1.fr3"), std::u16string(u"from file 42"));
    writeReport("int other; { other = 1; }");
    EXPECT_EQ(m_executor.run(m_folder / "rep1.fr3"), std::nullopt);
}

// A report file and an included script copied from Windows keep their capitals.
TEST_F(ModuleReportExecutorTest, ReportFileAndIncludesAreFoundWithoutRegardToCase) {
    writeReport("#include &quot;Common.CPP&quot;&#10;string Rv1; { Rv1 = Greeting(); }");
    std::filesystem::rename(m_folder / "rep1.fr3", m_folder / "REP1.FR3");
    std::ofstream(m_folder / "common.cpp") << "string Greeting() { return \"included\"; }\n";
    EXPECT_EQ(m_executor.run(m_folder / "rep1.fr3"), std::u16string(u"included"));
}

// The error that reaches the service's log names the report file and, for script errors, the
// line and column, as tarn_report prints them.
TEST_F(ModuleReportExecutorTest, ErrorsNameTheReportFileAndThePosition) {
    const std::string file = (m_folder / "rep1.fr3").string();
    const auto errorOf = [&] {
        try {
            m_executor.run(m_folder / "rep1.fr3");
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    writeReport("string Rv1; { Rv1 = StrToInt(&quot;x&quot;); }");
    EXPECT_EQ(errorOf().rfind(file + ":1:", 0), 0u) << errorOf();
    writeReport("string Rv1; { Rv1 = ; }");
    EXPECT_EQ(errorOf().rfind(file + ":1:", 0), 0u) << errorOf();
    std::ofstream(m_folder / "rep1.fr3") << "<TfrxReport><unclosed>";
    EXPECT_EQ(errorOf().rfind(file + ":", 0), 0u) << errorOf();
}

TEST_F(ModuleReportExecutorTest, AnEndlessReportEndsAtTheTimeLimitAndTheNextTickRuns) {
    // Every reading of the clock is a minute later: the 5 minutes pass within a few checks.
    const fakes::SteppingClock clock(60000);
    ASSERT_EQ(kReportRunTimeLimit, std::chrono::minutes(5));
    ManualTimer timer;
    RecordingSender sender;
    BackupService service(
        timer, sender,
        ReportRunner(m_folder, std::make_shared<ModuleReportExecutor>(clock, kReportRunTimeLimit)));
    std::vector<std::string> errors;
    service.setErrorLog([&errors](std::string_view line) { errors.emplace_back(line); });
    service.onStart();
    const std::string file = (m_folder / "rep1.fr3").string();

    writeReport("string Rv1; { Rv1 = &quot;never sent&quot;; while(1){} }");
    service.onTick();
    writeReport("var Rv1: String; begin Rv1 := 'never sent'; while true do ; end.", "PascalScript");
    service.onTick();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "backup_agent: the report run failed: " + file +
                             ":1:35: Time limit of 5 min reached");
    EXPECT_EQ(errors[1], "backup_agent: the report run failed: " + file +
                             ":1:45: Time limit of 5 min reached");
    EXPECT_EQ(sender.sent, (std::vector<std::string>{"Not Start ", "Not Start "}));
    EXPECT_FALSE(service.busy());

    writeReport("string Rv1; { Rv1 = &quot;next tick&quot;; }");
    service.onTick();
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(sender.sent.back(), "next tick");
    EXPECT_TRUE(timer.enabled());
}

}  // namespace
}  // namespace tarn::agent
