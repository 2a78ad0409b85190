// The report run in a fresh report module over real files: the stored default report over a
// ledger in a Wine-style drive, report files with and without Rv1, a script error.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>

#include "agent/ModuleReportExecutor.h"
#include "platform/LocaleFormats.h"
#include "report/AccountingData.h"
#include "report/LedgerGenerator.h"

namespace tarn::agent {
namespace {

class ModuleReportExecutorTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setLocaleFormatsForTesting(platform::LocaleFormats{});
        m_folder =
            std::filesystem::temp_directory_path() / ("executor-" + std::to_string(getpid()));
        std::filesystem::remove_all(m_folder);
        const auto ledger = m_folder / "wine" / "dosdevices" / "c:" / "Tarn6" / "A1";
        std::filesystem::create_directories(ledger);
        report::LedgerOptions options;
        options.razRecords = 300;
        options.rbzRecords = 30;
        report::writeLedger(ledger, options);
        setenv("WINEPREFIX", (m_folder / "wine").c_str(), 1);
        report::resetIsUpdateStampForTesting();
    }
    void TearDown() override {
        unsetenv("WINEPREFIX");
        std::filesystem::remove_all(m_folder);
        platform::resetLocaleFormats();
    }
    void writeReport(const std::string& script) {
        std::ofstream(m_folder / "rep1.fr3")
            << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
               "<TfrxReport ScriptLanguage=\"C++Script\" ScriptText.Text=\""
            << script << "\"><TfrxReportPage Name=\"Page1\"/></TfrxReport>\n";
    }

    std::filesystem::path m_folder;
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

TEST_F(ModuleReportExecutorTest, ScriptErrorsAndDamagedFilesPassToTheCaller) {
    writeReport("string Rv1; { Rv1 = StrToInt(&quot;x&quot;); }");
    EXPECT_ANY_THROW(m_executor.run(m_folder / "rep1.fr3"));
    std::ofstream(m_folder / "rep1.fr3") << "<TfrxReport><unclosed>";
    EXPECT_ANY_THROW(m_executor.run(m_folder / "rep1.fr3"));
}

}  // namespace
}  // namespace tarn::agent
