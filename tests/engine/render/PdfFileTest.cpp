// The PDF file's own pieces: numbers and strings as content streams write them, and a file that
// is either whole or not there.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "engine/render/PdfFile.h"
#include "engine/report/ReportError.h"

namespace tarn::render {
namespace {

TEST(PdfFileTest, WritesNumbersShortAndExact) {
    struct Case {
        double value;
        int decimals;
        const char* expected;
    };
    for (const Case& c :
         {Case{0, 2, "0"}, Case{1.5, 2, "1.5"}, Case{-12.345, 2, "-12.35"}, Case{-0.004, 2, "0"},
          Case{100, 0, "100"}, Case{0.105, 3, "0.105"}, Case{0.1, 3, "0.1"}, Case{-0.25, 1, "-0.3"},
          Case{841.89, 2, "841.89"}, Case{7.007, 2, "7.01"}}) {
        std::string out;
        appendNumber(out, c.value, c.decimals);
        EXPECT_EQ(out, c.expected) << c.value << " with " << c.decimals << " decimals";
    }
}

TEST(PdfFileTest, WritesTextAsUtf16WithItsByteOrderMark) {
    EXPECT_EQ(utf16HexString(u"A\u0628"), "<FEFF00410628>");
    EXPECT_EQ(utf16HexString(u""), "<FEFF>");
}

TEST(PdfFileTest, LeavesNoFileBehindWhenItCannotFinish) {
    std::random_device seed;
    const auto path = std::filesystem::temp_directory_path() /
                      ("tarn-pdf-file-" + std::to_string(seed()) + ".pdf");
    {
        PdfFile file(path);
        const int catalog = file.reserveObject();
        file.reserveObject();  // never written: the file would not open
        file.writeObject(catalog, "<< /Type /Catalog >>");
        EXPECT_THROW(file.finish(catalog, catalog), engine::ReportError);
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    {
        PdfFile file(path);
        file.writeObject(file.reserveObject(), "<< >>");
    }  // dropped without finish(): an export that failed half way
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_THROW(PdfFile("/nonexistent/folder/out.pdf"), engine::ReportError);
}

}  // namespace
}  // namespace tarn::render
