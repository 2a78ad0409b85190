// The tarn_report tool as report authors run it: outputs, exit codes and error lines.
#include <gtest/gtest.h>

#include <string>

#include "TestFiles.h"
#include "engine/report/Fr3Reader.h"
#include "engine/report/Fr3Writer.h"
#include "fakes/CommandOutput.h"

namespace tarn::engine {
namespace {

struct Outcome {
    int exitCode;
    std::string out;
    std::string err;
};

// Runs a shell command; standard output and error apart.
Outcome runCommand(const std::string& command) {
    test::TempFolder folder;
    auto errFile = folder / "stderr.txt";
    const fakes::CommandOutput run = fakes::runCommand(command + " 2>'" + errFile.string() + "'");
    return {run.exitCode, run.output, test::readBytes(errFile)};
}

Outcome runTool(const std::string& arguments) {
    return runCommand("LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen '" TARN_REPORT_TOOL "' " +
                      arguments);
}

std::string sample(const std::string& name) {
    return std::string(TARN_SAMPLES_DIR) + "/" + name;
}

TEST(ReportToolTest, RunPrintsVariablesAndObjects) {
    struct Case {
        std::string arguments;
        std::string out;
    };
    const Case cases[] = {
        {"run " + sample("totals.fr3"), "Total 24,572.75 of 5 items\n"},
        {"run " + sample("totals.fr3") + " --var items --object Title", "5\n[Company]: totals\n"},
        {"run " + sample("data_band.fr3"), "last page 2\n"},
        {"run " + sample("persian_rtl.fr3") + " --object Re1", "جمع فروش: 1,234,567\n"},
        // rows, highlights, barcodes and a QR code; the same total in both languages
        {"run " + sample("price_list.fr3"), "جمع فهرست: 21,660,000 ریال\n"},
        {"run " + sample("price_list_pascal.fr3"), "جمع فهرست: 21,660,000 ریال\n"},
    };
    for (const auto& c : cases) {
        auto outcome = runTool(c.arguments);
        EXPECT_EQ(outcome.exitCode, 0) << c.arguments << "\n" << outcome.err;
        EXPECT_EQ(outcome.out, c.out) << c.arguments;
    }
}

TEST(ReportToolTest, ErrorsNameFileLineAndColumn) {
    auto damaged = test::dataFile("damaged_truncated.fr3").string();
    struct Case {
        std::string arguments;
        int exitCode;
        std::string err;
    };
    test::TempFolder folder;
    const std::string badMemo = (folder / "bad_memo.fr3").string();
    auto document = readFr3File(sample("totals.fr3"));
    document->findObject(u"TotalMemo")->setAttribute(u"Text", u"[Missing(]");
    writeFr3File(*document, badMemo);
    const Case cases[] = {
        {"check " + damaged, 1, damaged + ":4:81: Error parsing element attribute\n"},
        {"run /nonexistent/rep1.fr3", 1,
         "/nonexistent/rep1.fr3:1:1: the report file does not exist\n"},
        {"run " + sample("totals.fr3") + " --var Nothing", 1,
         sample("totals.fr3") + ":0:0: the script has no variable Nothing\n"},
        {"frobnicate", 2, ""},
        {"run", 2, ""},
    };
    for (const auto& c : cases) {
        auto outcome = runTool(c.arguments);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << c.arguments;
        if (!c.err.empty()) {
            EXPECT_EQ(outcome.err, c.err) << c.arguments;
        }
    }
    // A memo's expression is checked as well, and named as a run names it.
    const auto memo = runTool("check " + badMemo);
    EXPECT_EQ(memo.exitCode, 1);
    EXPECT_EQ(memo.err.rfind(badMemo + ":", 0), 0U) << memo.err;
    EXPECT_NE(memo.err.find(": TotalMemo: "), std::string::npos) << memo.err;
}

TEST(ReportToolTest, CheckHelpVersionAndDefault) {
    const auto clean = runTool("check " + sample("totals.fr3"));
    EXPECT_EQ(clean.exitCode, 0);
    EXPECT_EQ(clean.out, "");
    // What is not laid out yet is a warning on standard output; the file still passes.
    const auto unhandled = test::dataFile("bands/unhandled_parts.fr3").string();
    const auto warned = runTool("check " + unhandled);
    EXPECT_EQ(warned.exitCode, 0);
    EXPECT_NE(warned.out.find(unhandled + ":6: warning: M: AutoWidth True is not laid out yet\n"),
              std::string::npos)
        << warned.out;
    auto help = runTool("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("run REPORT [--var NAME]... [--object NAME]..."), std::string::npos);
    EXPECT_EQ(runTool("--version").out.rfind("tarn_report ", 0), 0u);
    test::TempFolder folder;
    auto out = folder / "default.fr3";
    EXPECT_EQ(runTool("default '" + out.string() + "'").exitCode, 0);
    auto document = readFr3File(out);
    ASSERT_NE(document->findObject(u"Re1"), nullptr);
}

TEST(ReportToolTest, PdfOfPersianReport) {
    test::TempFolder folder;
    auto pdf = folder / "persian.pdf";
    auto outcome = runTool("pdf " + sample("persian_rtl.fr3") + " '" + pdf.string() + "'");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    const auto text = runCommand("pdftotext '" + pdf.string() + "' -");
    // 127: the shell found no such program.
    ASSERT_NE(text.exitCode, 127) << "pdftotext cannot be started: it comes with poppler-utils, "
                                     "which scripts/install-deps.sh installs";
    ASSERT_EQ(text.exitCode, 0) << text.err;
    // The Persian words as typed, in reading order, searchable in the file.
    EXPECT_NE(text.out.find("1,234,567"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("جمع فروش"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("گزارش فروش فروشگاه نمونه"), std::string::npos) << text.out;
}

// A memo that grows to its text: all forty words print, and the memo under it moves below them
// rather than being written over by the lines past the memo's designed height.
TEST(ReportToolTest, PdfOfAGrowingMemoHoldsAllOfItsText) {
    test::TempFolder folder;
    auto pdf = folder / "growing.pdf";
    auto outcome = runTool("pdf " + test::dataFile("bands/growing_text_pascal.fr3").string() +
                           " '" + pdf.string() + "'");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    const auto text = runCommand("pdftotext -layout '" + pdf.string() + "' -").out;
    const auto endMark = text.find("END MARK");
    ASSERT_NE(endMark, std::string::npos) << text;
    for (int word = 1; word <= 40; ++word) {
        const std::string name = (word < 10 ? "word0" : "word") + std::to_string(word);
        const auto at = text.find(name);
        EXPECT_NE(at, std::string::npos) << name << " is missing:\n" << text;
        EXPECT_LT(at, endMark) << name << " is not above the memo under it:\n" << text;
    }
}

// A memo too long for the rest of its page, in a band that allows splitting, goes on over the
// next page: every one of its sixty words prints once, the first on page 1, the last on page 2,
// and the memo under it comes after them.
TEST(ReportToolTest, PdfOfASplitMemoHoldsEachOfItsWordsOnce) {
    test::TempFolder folder;
    auto pdf = folder / "split.pdf";
    auto outcome = runTool("pdf " + test::dataFile("bands/split_text_pascal.fr3").string() + " '" +
                           pdf.string() + "'");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    const auto text = runCommand("pdftotext -layout '" + pdf.string() + "' -").out;
    const auto pageEnd = text.find('\f');
    ASSERT_NE(pageEnd, std::string::npos) << text;
    EXPECT_LT(text.find("word01"), pageEnd) << text;
    EXPECT_GT(text.find("word60"), pageEnd) << text;
    const auto endMark = text.find("END MARK");
    ASSERT_NE(endMark, std::string::npos) << text;
    for (int word = 1; word <= 60; ++word) {
        const std::string name = (word < 10 ? "word0" : "word") + std::to_string(word);
        const auto at = text.find(name);
        ASSERT_NE(at, std::string::npos) << name << " is missing:\n" << text;
        EXPECT_EQ(text.find(name, at + 1), std::string::npos) << name << " is twice:\n" << text;
        EXPECT_LT(at, endMark) << name << " is not above the memo under it:\n" << text;
    }
}

}  // namespace
}  // namespace tarn::engine

namespace tarn::engine {
namespace {

// A rich view's text in the PDF: its runs' words (an expression in one of them expanded), the
// Persian of \'hh and \u characters, and a bold and an italic run drawn in their own faces,
// embedded beside the regular one.
TEST(ReportToolTest, PdfOfARichViewHoldsItsWordsAndFonts) {
    test::TempFolder folder;
    auto pdf = folder / "rich.pdf";
    auto outcome =
        runTool("pdf " + test::dataFile("rich_view.fr3").string() + " '" + pdf.string() + "'");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    const auto text = runCommand("pdftotext '" + pdf.string() + "' -");
    ASSERT_EQ(text.exitCode, 0) << text.err;
    for (const char* words : {"Plain words Bold words and total 3", "Red italic", "دنیا"}) {
        EXPECT_NE(text.out.find(words), std::string::npos) << words << " is missing:\n" << text.out;
    }
    const auto fonts = runCommand("pdffonts '" + pdf.string() + "'");
    ASSERT_NE(fonts.exitCode, 127) << "pdffonts cannot be started: it comes with poppler-utils";
    ASSERT_EQ(fonts.exitCode, 0) << fonts.err;
    // "TARNAB+LiberationSans-Bold  CID TrueType  Identity-H  yes yes yes  6  0": embedded,
    // subset, with its ToUnicode map.
    const auto embedded = [&](const std::string& face) {
        for (auto at = fonts.out.find('+'); at != std::string::npos;
             at = fonts.out.find('+', at + 1)) {
            const auto end = fonts.out.find('\n', at);
            const auto line = fonts.out.substr(at + 1, end - at - 1);
            if (line.rfind(face + " ", 0) == 0 && line.find("yes yes yes") != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(embedded("LiberationSans")) << fonts.out;
    EXPECT_TRUE(embedded("LiberationSans-Bold")) << fonts.out;
    // The Latin italic run of a text that also holds Persian, in the Latin face's own italic.
    EXPECT_TRUE(embedded("LiberationSans-Italic")) << fonts.out;
}

}  // namespace
}  // namespace tarn::engine
