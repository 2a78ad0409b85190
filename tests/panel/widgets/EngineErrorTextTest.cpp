// The error box's wording of report engine failures: a place in the report's script reads as a
// script line of the report file, other places as lines of their own files.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "fakes/TempFolder.h"
#include "panel/EngineErrorText.h"

namespace tarn::panel {
namespace {

struct ScriptCase {
    const char* name;
    std::string message;
    script::SourcePosition place;  // FILE stands for the report file
    std::string expected;          // FILE stands for the report file
};

// A report file whose memo "Bad" stands on line 3.
constexpr const char* kReport = R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport ScriptLanguage="PascalScript" ScriptText.Text="begin end.">
  <TfrxReportPage Name="Page1"><TfrxMemoView Name="Bad" Text="[1 +]"/></TfrxReportPage>
</TfrxReport>
)";

std::string replaced(std::string text, const std::string& file) {
    if (const auto at = text.find("FILE"); at != std::string::npos) {
        text.replace(at, 4, file);
    }
    return text;
}

class ScriptErrorTextTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptErrorTextTest, NamesTheFileAndThePlaceInWords) {
    const ScriptCase& c = GetParam();
    fakes::TempFolder folder;
    const std::string file = (folder.path() / "rep1.fr3").string();
    std::ofstream(file, std::ios::binary) << kReport;
    engine::Report report;
    ASSERT_TRUE(report.loadFromFile(file));
    script::SourcePosition place = c.place;
    place.file = replaced(place.file, file);
    const script::ScriptError error(c.message, place);
    EXPECT_EQ(engineErrorText(error, report), replaced(c.expected, file));
}

INSTANTIATE_TEST_SUITE_P(
    Places, ScriptErrorTextTest,
    ::testing::Values(ScriptCase{"ReportScript",
                                 "Unknown identifier 'x'",
                                 {"FILE", 6, 20},
                                 "FILE, script line 6, column 20: Unknown identifier 'x'"},
                      ScriptCase{"ReportScriptUnnamed",
                                 "Unknown identifier 'x'",
                                 {"", 6, 0},
                                 "FILE, script line 6: Unknown identifier 'x'"},
                      ScriptCase{
                          "NoPlace", "Division by zero", {"FILE", 0, 0}, "FILE: Division by zero"},
                      // The memo's expression: its element's line in the report file.
                      ScriptCase{"Object",
                                 "Bad: Expected expression",
                                 {"FILE", 3, 1},
                                 "FILE, line 3, column 1: Bad: Expected expression"},
                      // A name that is no object, or an object named at another line: the script.
                      ScriptCase{"NotAnObject",
                                 "Text: not a number",
                                 {"FILE", 3, 1},
                                 "FILE, script line 3, column 1: Text: not a number"},
                      ScriptCase{"ObjectNameElsewhere",
                                 "Bad: wrong",
                                 {"FILE", 5, 2},
                                 "FILE, script line 5, column 2: Bad: wrong"},
                      // An included script file: its own line.
                      ScriptCase{"IncludedFile",
                                 "Unknown identifier 'x'",
                                 {"/opt/tarn/common.pas", 3, 5},
                                 "/opt/tarn/common.pas, line 3, column 5: Unknown identifier 'x'"}),
    [](const ::testing::TestParamInfo<ScriptCase>& param) { return param.param.name; });

TEST(ReportErrorTextTest, NamesTheFileAndItsLine) {
    EXPECT_EQ(engineErrorText(engine::ReportError("unexpected end", "rep1.fr3", 4, 12)),
              "rep1.fr3, line 4, column 12: unexpected end");
    EXPECT_EQ(engineErrorText(engine::ReportError("cannot read", "rep1.fr3")),
              "rep1.fr3: cannot read");
}

}  // namespace
}  // namespace tarn::panel
