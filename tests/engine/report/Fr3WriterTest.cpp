// Writing report files: escapes, round trips that keep everything, safe replacement.
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "engine/report/Fr3Reader.h"
#include "engine/report/Fr3Writer.h"
#include "engine/report/ReportError.h"

namespace tarn::engine {
namespace {

using test::dataFile;

// Compares two trees recursively: class names, attribute lists in order, content, then children
// pairwise. The ASSERTs return from this call at a class or child-count mismatch, so the loop
// never indexes past the shorter list.
void expectSameTree(const ReportObject& a, const ReportObject& b) {
    ASSERT_EQ(a.className(), b.className());
    EXPECT_EQ(a.attributes(), b.attributes()) << "in " << a.sourceLine();
    EXPECT_EQ(a.content(), b.content());
    ASSERT_EQ(a.children().size(), b.children().size());
    for (std::size_t i = 0; i < a.children().size(); ++i) {
        expectSameTree(*a.children()[i], *b.children()[i]);
    }
}

// Quotes, CR, LF and tab become numeric references, while <, > and & become named ones. Non-ASCII
// text is written as UTF-8 unchanged, and every element line ends with CR LF.
TEST(Fr3WriterTest, WritesEscapesAsTheDesignerDoes) {
    ReportDocument doc;
    doc.setScriptLanguage(kCppScriptName);
    doc.setScriptText(u"{\r\n  Re1.Text = \"a<b & c>\";\r\n}");
    auto& page = doc.root().addChild(u"TfrxReportPage");
    page.setAttribute(u"Name", u"Page1");
    page.addChild(u"TfrxMemoView").setAttribute(u"Text", u"تارن\tx");
    EXPECT_EQ(writeFr3(doc),
              "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>\r\n"
              "<TfrxReport ScriptLanguage=\"C++Script\" ScriptText.Text=\"{&#13;&#10;  Re1.Text = "
              "&#34;a&lt;b &amp; c&gt;&#34;;&#13;&#10;}\">\r\n"
              "<TfrxReportPage Name=\"Page1\">\r\n"
              "<TfrxMemoView Text=\"تارن&#9;x\"/>\r\n"
              "</TfrxReportPage>\r\n"
              "</TfrxReport>\r\n");
}

// Reading the saved bytes back must give the same tree, and saving that tree again must give
// identical bytes, so repeated saves change nothing.
TEST(Fr3WriterTest, RoundTripKeepsEveryPropertyAndElement) {
    for (const char* name : {"original_invoice.fr3", "original_dialog.fr3"}) {
        auto first = readFr3File(dataFile(name));
        auto bytes = writeFr3(*first);
        auto second = readFr3(bytes, "saved.fr3");
        expectSameTree(first->root(), second->root());
        EXPECT_EQ(writeFr3(*second), bytes) << name;
    }
}

// Numeric properties are saved with a full stop, while other values, such as boolean words and hex
// property data, are written as they were read.
TEST(Fr3WriterTest, SavedFileUsesFullStops) {
    auto doc = readFr3File(dataFile("original_invoice.fr3"));
    auto bytes = writeFr3(*doc);
    EXPECT_NE(bytes.find("Left=\"7.55906\""), std::string::npos);
    EXPECT_NE(bytes.find("HightQuality=\"False\""), std::string::npos);
    EXPECT_NE(bytes.find("PropData=\"044C65667403A8000000\""), std::string::npos);
    EXPECT_EQ(bytes.find("7,55906"), std::string::npos);
}

// The file holds exactly the new bytes afterwards, and the .saving file written next to it is
// gone.
TEST(Fr3WriterTest, SaveReplacesTheFileWhole) {
    test::TempFolder folder;
    auto path = folder / "rep1.fr3";
    test::writeBytes(path, "old");
    ReportDocument doc;
    doc.setScriptText(u"begin end.");
    writeFr3File(doc, path);
    EXPECT_EQ(test::readBytes(path), writeFr3(doc));
    EXPECT_FALSE(std::filesystem::exists(folder / "rep1.fr3.saving"));
}

// A missing folder fails with the path in file() and the reader's words plus the system's reason
// in what().
TEST(Fr3WriterTest, SaveIntoMissingFolderFailsNamingTheFile) {
    test::TempFolder folder;
    auto path = folder / "missing" / "rep1.fr3";
    ReportDocument doc;
    try {
        writeFr3File(doc, path);
        ADD_FAILURE();
    } catch (const ReportError& e) {
        EXPECT_EQ(e.file(), path.string());
        EXPECT_EQ(std::string(e.what()), "cannot write the report file: No such file or directory");
    }
}

}  // namespace
}  // namespace tarn::engine
