// The settings file as both programs read it and as the panel writes it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "platform/TextCodec.h"
#include "shared/SettingsFile.h"

namespace tarn {
namespace {

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setAnsiCodePageForTesting("UTF-8");
        m_folder = std::filesystem::temp_directory_path() /
                   ("settings-" + std::to_string(getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        m_file = m_folder / "setup.txt";
    }
    void TearDown() override {
        std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all);
        std::filesystem::remove_all(m_folder);
        platform::setAnsiCodePageForTesting("");
    }
    void writeBytes(const std::string& bytes) { std::ofstream(m_file, std::ios::binary) << bytes; }
    std::string readBytes() {
        std::ifstream in(m_file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path m_folder;
    std::filesystem::path m_file;
};

TEST_F(SettingsFileTest, MissingOrShortFileKeepsTheDefaults) {
    EXPECT_EQ(loadSettings(m_file, serviceDefaultSettings()), serviceDefaultSettings());
    EXPECT_EQ(loadPanelSettings(m_file), panelDefaultSettings());
    writeBytes("a\r\nb\r\nc\r\nd\r\n");
    EXPECT_EQ(loadSettings(m_file, serviceDefaultSettings()), serviceDefaultSettings());
    EXPECT_EQ(loadPanelSettings(m_file), panelDefaultSettings());
}

TEST_F(SettingsFileTest, ReadsEveryLineEndAndEncoding) {
    const BackupSettings expected{u" x ", u"C:\\داده", u"z", u"A1", 15};
    const std::string utf8Lines[] = {
        "\x20x\x20\r\nC:\\\xD8\xAF\xD8\xA7\xD8\xAF\xD9\x87\r\nz\r\nA1\r\n15\r\n",
        "\x20x\x20\nC:\\\xD8\xAF\xD8\xA7\xD8\xAF\xD9\x87\nz\nA1\n15",
        "\x20x\x20\rC:\\\xD8\xAF\xD8\xA7\xD8\xAF\xD9\x87\rz\rA1\r15\rignored\r",
        "\xEF\xBB\xBF x \r\nC:\\\xD8\xAF\xD8\xA7\xD8\xAF\xD9\x87\r\nz\r\nA1\r\n15\r\n",
    };
    for (const auto& bytes : utf8Lines) {
        writeBytes(bytes);
        EXPECT_EQ(loadSettings(m_file, serviceDefaultSettings()), expected) << bytes;
    }
    // UTF-16 little endian with its byte-order mark.
    std::string utf16 = "\xFF\xFE";
    for (char16_t c : std::u16string(u" x \r\nC:\\داده\r\nz\r\nA1\r\n15\r\n")) {
        utf16.push_back(static_cast<char>(c & 0xFF));
        utf16.push_back(static_cast<char>(c >> 8));
    }
    writeBytes(utf16);
    EXPECT_EQ(loadSettings(m_file, serviceDefaultSettings()), expected);
}

TEST_F(SettingsFileTest, NarrowCodePageFileIsDecodedWithIt) {
    platform::setAnsiCodePageForTesting("CP1256");
    writeBytes("a\r\n\xC8\r\nc\r\nd\r\n5\r\n");
    EXPECT_EQ(loadSettings(m_file, serviceDefaultSettings()).dataFolder, u"ب");
}

TEST_F(SettingsFileTest, IntervalRule) {
    struct Case {
        std::string line;
        std::int32_t service;
        std::int32_t panel;
    };
    const Case cases[] = {
        {"60", 60, 60},
        {"0", 1, 10},
        {"-5", 1, 10},
        {"", 1, 10},
        {"abc", 1, 10},
        {"1.5", 1, 10},
        {"123456", 123456, 123456},
        {"5000000", 5000000, 1000000},
        {" 42", 42, 42},
        {"42 ", 1, 10},
        {"$10", 16, 16},
        {"99999999999", 1, 10},
    };
    for (const auto& c : cases) {
        writeBytes("a\r\nb\r\nc\r\nd\r\n" + c.line + "\r\n");
        EXPECT_EQ(loadSettings(m_file, serviceDefaultSettings()).intervalMinutes, c.service)
            << c.line;
        EXPECT_EQ(loadPanelSettings(m_file).intervalMinutes, c.panel) << c.line;
    }
}

TEST_F(SettingsFileTest, PanelSaveWritesFiveCrLfLinesAndReloads) {
    EXPECT_EQ(savePanelSettings(m_file, panelDefaultSettings()), panelDefaultSettings());
    EXPECT_EQ(readBytes(),
              "C:\\Tarn6\\A1\\Mob\r\nC:\\Tarn6\\A1\r\nD:\\AutoBack.bkx\r\nA1\r\n60\r\n");
}

TEST_F(SettingsFileTest, BlanksSurviveSaveAndLoadOnBothSides) {
    const BackupSettings fields{u"  tmp ", u" C:\\Tarn6\\A1 ", u"arc ", u" دفتر", 123456};
    EXPECT_EQ(savePanelSettings(m_file, fields), fields);
    EXPECT_EQ(loadSettings(m_file, serviceDefaultSettings()), fields);
}

TEST_F(SettingsFileTest, FailedWriteReportsTheFileAndKeepsTheOldOne) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write into a read-only folder";
    savePanelSettings(m_file, panelDefaultSettings());
    std::filesystem::permissions(
        m_folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    BackupSettings changed = panelDefaultSettings();
    changed.ledgerName = u"B2";
    try {
        savePanelSettings(m_file, changed);
        FAIL() << "the write should fail";
    } catch (const std::system_error& e) {
        EXPECT_NE(std::string(e.what()).find(m_file.string()), std::string::npos) << e.what();
    }
    EXPECT_EQ(loadPanelSettings(m_file), panelDefaultSettings());
}

TEST_F(SettingsFileTest, WriteIntoMissingFolderFails) {
    EXPECT_THROW(writeSettingsLines(m_folder / "missing" / "setup.txt", {u"a"}), std::system_error);
}

}  // namespace
}  // namespace tarn
