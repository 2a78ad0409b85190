// The designer's recent files: newest first, one entry per file however it is spelled, at most
// eight, missing files marked, and the list kept as text; the model lists what it opens and
// saves, and a file it cannot read changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/report/ReportError.h"
#include "engine/ui/DesignerModel.h"
#include "engine/ui/RecentFiles.h"
#include "fakes/TempFolder.h"

namespace tarn::ui {
namespace {

namespace fs = std::filesystem;

constexpr const char* kReport = R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport Version="4.15" ScriptLanguage="PascalScript" ScriptText.Text="begin&#13;&#10;end.">
  <TfrxReportPage Name="Page1" PaperWidth="210" PaperHeight="297">
    <TfrxMemoView Name="%NAME%" Left="10" Top="5" Width="100" Height="20" Text="x"/>
  </TfrxReportPage>
</TfrxReport>
)";

class RecentFilesTest : public ::testing::Test {
protected:
    // A report file whose one memo has the name.
    fs::path writeReport(const std::string& file, const std::string& memoName) {
        std::string text = kReport;
        text.replace(text.find("%NAME%"), 6, memoName);
        std::ofstream(m_dir / file, std::ios::binary) << text;
        return m_dir / file;
    }

    fakes::TempFolder m_folder;
    fs::path m_dir = fs::canonical(m_folder.path());
};

TEST_F(RecentFilesTest, NewestFirstWithoutDuplicatesUpToTheLimit) {
    fs::create_directory(m_dir / "sub");
    RecentFiles files;
    files.add(m_dir / "a.fr3");
    files.add(m_dir / "b.fr3");
    // The same file spelled another way moves to the front instead of coming twice.
    files.add(m_dir / "sub" / ".." / "a.fr3");
    EXPECT_EQ(files.files(), (std::vector<fs::path>{m_dir / "a.fr3", m_dir / "b.fr3"}));
    files.remove(m_dir / "b.fr3");
    EXPECT_EQ(files.files(), std::vector<fs::path>{m_dir / "a.fr3"});

    for (int number = 1; number <= 10; ++number) {
        files.add(m_dir / ("r" + std::to_string(number) + ".fr3"));
    }
    ASSERT_EQ(files.files().size(), 8U);
    EXPECT_EQ(files.files().front(), m_dir / "r10.fr3");
    EXPECT_EQ(files.files().back(), m_dir / "r3.fr3");
}

TEST_F(RecentFilesTest, MissingFilesAreMarkedInTheirPlace) {
    RecentFiles files;
    const fs::path kept = writeReport("kept.fr3", "Memo1");
    const fs::path gone = writeReport("gone.fr3", "Memo1");
    files.add(kept);
    files.add(gone);
    fs::remove(gone);
    const std::vector<RecentFile> entries = files.entries();
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[0].path, gone);
    EXPECT_FALSE(entries[0].available);
    EXPECT_EQ(entries[1].path, kept);
    EXPECT_TRUE(entries[1].available);
}

TEST_F(RecentFilesTest, TheListSurvivesAsText) {
    RecentFiles files;
    files.add(m_dir / "old.fr3");
    files.add(m_dir / u"گزارش.fr3");
    const std::string text = files.toText();
    EXPECT_EQ(RecentFiles::fromText(text).files(), files.files());
    // Blank lines, CR LF and a repeated line read as one list, the first line newest.
    const std::string typed = (m_dir / "x.fr3").string() + "\r\n\r\n" + (m_dir / "y.fr3").string() +
                              "\n" + (m_dir / "x.fr3").string() + "\n";
    EXPECT_EQ(RecentFiles::fromText(typed).files(),
              (std::vector<fs::path>{m_dir / "x.fr3", m_dir / "y.fr3"}));
}

// The list kept in a file reaches the next run; an unwritable place only loses the list.
TEST_F(RecentFilesTest, AKeptListIsThereInTheNextRun) {
    const fs::path store = m_dir / "recent.txt";
    {
        RecentFiles files;
        files.keepIn(store);
        EXPECT_TRUE(files.files().empty());
        files.add(m_dir / "a.fr3");
        files.add(m_dir / "b.fr3");
    }
    RecentFiles next;
    next.keepIn(store);
    EXPECT_EQ(next.files(), (std::vector<fs::path>{m_dir / "b.fr3", m_dir / "a.fr3"}));

    RecentFiles nowhere;
    nowhere.keepIn(m_dir / "no folder" / "recent.txt");
    nowhere.add(m_dir / "a.fr3");
    EXPECT_EQ(nowhere.files(), std::vector<fs::path>{m_dir / "a.fr3"});
    EXPECT_FALSE(fs::exists(m_dir / "no folder"));
}

TEST_F(RecentFilesTest, TheModelListsWhatItOpensAndSaves) {
    const fs::path first = writeReport("first.fr3", "First");
    const fs::path second = writeReport("second.fr3", "Second");
    engine::Report report;
    report.loadFromFile(first);
    DesignerModel model(report, DesignerSettings{});
    model.moveObject(*report.findObject(u"First"), 5, 0);
    ASSERT_TRUE(model.modified());

    model.open(second);
    EXPECT_EQ(report.fileName(), second);
    EXPECT_NE(report.findObject(u"Second"), nullptr);
    EXPECT_FALSE(model.modified());
    EXPECT_FALSE(model.canUndo());
    model.saveAs(m_dir / "third.fr3");
    EXPECT_EQ(model.recentFiles().files(),
              (std::vector<fs::path>{m_dir / "third.fr3", second, first}));
    // Copies of the settings share the list: the next designer lists the same files.
    const DesignerSettings settings;
    DesignerModel next(report, settings);
    DesignerSettings copy = settings;
    copy.recentFiles->add(first);
    EXPECT_EQ(next.recentFiles().files().front(), first);
}

TEST_F(RecentFilesTest, AFileThatCannotBeReadChangesNothing) {
    const fs::path good = writeReport("good.fr3", "Kept");
    std::ofstream(m_dir / "damaged.fr3", std::ios::binary) << "<TfrxReport><TfrxReportPage";
    engine::Report report;
    report.loadFromFile(good);
    DesignerModel model(report, DesignerSettings{});
    model.moveObject(*report.findObject(u"Kept"), 5, 0);

    for (const fs::path& bad : {m_dir / "damaged.fr3", m_dir / "missing.fr3"}) {
        EXPECT_THROW(model.open(bad), engine::ReportError) << bad;
        EXPECT_EQ(report.fileName(), good) << bad;
        EXPECT_NE(report.findObject(u"Kept"), nullptr) << bad;
        EXPECT_TRUE(model.modified()) << bad;
        EXPECT_TRUE(model.canUndo()) << bad;
        EXPECT_EQ(model.recentFiles().files(), std::vector<fs::path>{good}) << bad;
    }
}

}  // namespace
}  // namespace tarn::ui
