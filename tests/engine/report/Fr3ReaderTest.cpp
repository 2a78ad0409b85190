// Reading report files: the original designer's habits, and damaged files.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "TestFiles.h"
#include "engine/report/Fr3Reader.h"
#include "engine/report/ReportError.h"
#include "fakes/TempFolder.h"

namespace tarn::engine {
namespace {

using test::dataFile;

// Reads a sample file and checks its script, its root attributes and its page kinds. It also
// checks that a found object knows the file line its element started on.
TEST(Fr3ReaderTest, ReadsAFileOfTheOriginalDesigner) {
    auto doc = readFr3File(dataFile("original_invoice.fr3"));
    EXPECT_EQ(doc->scriptLanguage(), u"C++Script");
    EXPECT_TRUE(doc->scriptText().starts_with(u"double total;\r\nstring Rv1;\r\n\r\nvoid"));
    EXPECT_EQ(doc->root().attribute(u"IniFile"), u"\\Software\\Tarn Reports");
    ASSERT_EQ(doc->pages().size(), 3u);
    EXPECT_EQ(doc->pages()[0]->kind(), ObjectKind::DataPage);
    EXPECT_EQ(doc->pages()[2]->kind(), ObjectKind::DialogPage);
    EXPECT_TRUE(doc->hasDialogPages());

    auto* memo = doc->findObject(u"rowmemo");
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->sourceLine(), 21);
    // Numeric properties lose the saving machine's decimal comma; texts keep theirs.
    EXPECT_EQ(memo->attribute(u"Left"), u"7.55906");
    EXPECT_EQ(memo->attribute(u"DisplayFormat.DecimalSeparator"), u",");
    // A root attribute like this one keeps the comma it was saved with, unlike Left above.
    EXPECT_EQ(doc->root().attribute(u"ReportOptions.CreateDate"), u"45123,5678925926");
    EXPECT_EQ(doc->findObject(u"HeaderMemo")->attribute(u"Frame.Width"), u"0.5");
    // Line breaks inside an attribute value come back as CR LF pairs.
    EXPECT_EQ(doc->root().attribute(u"ReportOptions.Description.Text"),
              u"Hand made sample\r\nsecond line");
}

// Variables come back as name and expression pairs in file order; entries used as headings are
// left out, so exactly two remain.
TEST(Fr3ReaderTest, ReadsVariablesWithoutHeadings) {
    auto doc = readFr3File(dataFile("original_invoice.fr3"));
    auto vars = doc->variables();
    ASSERT_EQ(vars.size(), 2u);
    EXPECT_EQ(vars[0].name, u"Company");
    EXPECT_EQ(vars[0].expression, u"'Example Ltd'");
    EXPECT_EQ(vars[1].name, u"TaxRate");
}

// Each failure reads path:line:column: message. The third file is well formed, but its root
// element is not a report.
TEST(Fr3ReaderTest, DamagedFilesNameFileLineAndColumn) {
    struct Case {
        const char* file;
        int line;
        int column;
        std::string message;
    };
    const Case cases[] = {
        {"damaged_truncated.fr3", 4, 81, "Error parsing element attribute"},
        {"damaged_mismatch.fr3", 5, 5, "Start-end tags mismatch"},
        {"not_a_report.fr3", 3, 2, "not a report file: the root element is Settings"},
    };
    for (const auto& c : cases) {
        auto path = dataFile(c.file);
        try {
            readFr3File(path);
            ADD_FAILURE() << c.file << " loaded";
        } catch (const ReportError& e) {
            EXPECT_EQ(e.formatted(), path.string() + ":" + std::to_string(c.line) + ":" +
                                         std::to_string(c.column) + ": " + c.message);
        }
    }
}

// Empty text fails at 1:1 with the parser's message. A path that can't be opened also fails at
// 1:1, with the system's reason after the reader's own words.
TEST(Fr3ReaderTest, EmptyAndMissingFiles) {
    try {
        readFr3("", "empty.fr3");
        ADD_FAILURE();
    } catch (const ReportError& e) {
        EXPECT_EQ(e.formatted(), "empty.fr3:1:1: No document element found");
    }
    try {
        readFr3File("/nonexistent/folder/rep1.fr3");
        ADD_FAILURE();
    } catch (const ReportError& e) {
        EXPECT_EQ(e.formatted(),
                  "/nonexistent/folder/rep1.fr3:1:1: cannot open the report file: No such file "
                  "or directory");
    }
}

// The limit is the second argument: a file exactly at the limit loads, one byte over is refused at
// 1:1, and the message gives the limit in bytes.
TEST(Fr3ReaderTest, AFileOverTheSizeLimitIsRefusedBeforeItIsParsed) {
    fakes::TempFolder folder;
    const auto path = folder / "rep1.fr3";
    const std::string report = "<TfrxReport><TfrxReportPage Name=\"Page1\"/></TfrxReport>";
    std::ofstream(path, std::ios::binary) << report;
    const std::uintmax_t size = report.size();  // 55 bytes
    EXPECT_NE(readFr3File(path, size)->findObject(u"Page1"), nullptr);
    try {
        readFr3File(path, size - 1);
        ADD_FAILURE() << "read over the limit";
    } catch (const ReportError& e) {
        EXPECT_EQ(e.formatted(),
                  path.string() + ":1:1: the report file is larger than the limit of 54 bytes");
    }
}

// The default is 32 x 1024 x 1024 = 33554432 bytes, and a file over it gets a message stating the
// limit in MiB rather than bytes.
TEST(Fr3ReaderTest, TheDefaultLimitIs32MiB) {
    EXPECT_EQ(kMaxReportFileBytes, 33554432u);
    fakes::TempFolder folder;
    const auto path = folder / "rep1.fr3";
    std::ofstream(path, std::ios::binary) << "<TfrxReport/>";
    std::filesystem::resize_file(path, kMaxReportFileBytes + 1);  // sparse: nothing is written
    try {
        // No limit is passed, so the default applies to a file one byte larger than it.
        readFr3File(path);
        ADD_FAILURE() << "read over the limit";
    } catch (const ReportError& e) {
        EXPECT_EQ(e.formatted(),
                  path.string() + ":1:1: the report file is larger than the limit of 32 MiB");
    }
}

// 500 nested elements under the root must end in a ReportError rather than be parsed; only the
// exception type is checked, not its message.
TEST(Fr3ReaderTest, RefusesHostileNesting) {
    std::string bytes = "<TfrxReport>";
    for (int i = 0; i < 500; ++i) {
        bytes += "<a>";
    }
    EXPECT_THROW(readFr3(bytes, "deep.fr3"), ReportError);
}

}  // namespace
}  // namespace tarn::engine
