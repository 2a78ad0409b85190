// The settings file as both programs read it and as the panel writes it.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <optional>

#include "fakes/TempFolder.h"
#include "platform/TextCodec.h"
#include "shared/SettingsFile.h"

namespace tarn {
namespace {

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setAnsiCodePageForTesting("UTF-8");
        // Only the path is set here; each test creates the file itself, so a test that writes
        // nothing sees no file at all.
        m_file = m_folder / "setup.txt";
    }
    void TearDown() override {
        // The failed-write test takes away write permission from the folder; giving it back lets
        // the temporary folder be emptied and removed afterwards.
        std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all);
        // Resets the code page so that the UTF-8 one set in SetUp, or CP1256 set by a test, does
        // not carry over to later tests.
        platform::setAnsiCodePageForTesting("");
    }
    // Binary mode writes the bytes exactly, so CR, LF and CRLF line ends reach the file as each
    // test spells them.
    void writeBytes(const std::string& bytes) { std::ofstream(m_file, std::ios::binary) << bytes; }
    std::string readBytes() {
        std::ifstream in(m_file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fakes::TempFolder m_temp;
    // The initializer reads m_temp, which works because m_temp is declared, and so constructed,
    // before m_folder.
    const std::filesystem::path m_folder = m_temp.path();
    std::filesystem::path m_file;
};

TEST_F(SettingsFileTest, MissingOrShortFileKeepsTheDefaults) {
    // A missing file is not an error: both the service and the panel load fall back to their own
    // defaults.
    EXPECT_EQ(loadSettings(m_file, serviceDefaultSettings()), serviceDefaultSettings());
    EXPECT_EQ(loadPanelSettings(m_file), panelDefaultSettings());
    // Four lines are one short of the five fields, so the whole file is ignored rather than partly
    // applied.
    writeBytes("a\r\nb\r\nc\r\nd\r\n");
    EXPECT_EQ(loadSettings(m_file, serviceDefaultSettings()), serviceDefaultSettings());
    EXPECT_EQ(loadPanelSettings(m_file), panelDefaultSettings());
}

TEST_F(SettingsFileTest, ReadsEveryLineEndAndEncoding) {
    // Spaces around the first field are part of the value, so none of the encodings below may trim
    // them.
    const BackupSettings expected{u" x ", u"C:\\داده", u"z", u"A1", 15};
    // The cases are CRLF with a final line end, LF without one, CR alone with a sixth line that
    // must be ignored, and CRLF behind a UTF-8 byte-order mark that must not end up in the first
    // field.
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
    // Each UTF-16 code unit is written low byte first and then high byte, which is the
    // little-endian order the mark announces.
    for (char16_t c : std::u16string(u" x \r\nC:\\داده\r\nz\r\nA1\r\n15\r\n")) {
        utf16.push_back(static_cast<char>(c & 0xFF));
        utf16.push_back(static_cast<char>(c >> 8));
    }
    writeBytes(utf16);
    EXPECT_EQ(loadSettings(m_file, serviceDefaultSettings()), expected);
}

TEST_F(SettingsFileTest, NarrowCodePageFileIsDecodedWithIt) {
    // A file without a byte-order mark that is not valid UTF-8 is decoded with the narrow code
    // page in force, here set to CP1256 for this test only.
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
    // The service falls back to 1 and the panel to 10 for zero, negative, empty, non-numeric,
    // fractional or out-of-range text, and the panel also caps at 1000000, so 5000000 becomes
    // 1000000. Leading blanks are accepted but trailing ones are not, a "$" prefix reads
    // hexadecimal ("$10" is 16), and 99999999999 does not fit 32 bits, so it counts as invalid.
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
        // Four placeholder lines put the case's text on the fifth line, where the interval is
        // read.
        writeBytes("a\r\nb\r\nc\r\nd\r\n" + c.line + "\r\n");
        EXPECT_EQ(loadSettings(m_file, serviceDefaultSettings()).intervalMinutes, c.service)
            << c.line;
        EXPECT_EQ(loadPanelSettings(m_file).intervalMinutes, c.panel) << c.line;
    }
}

TEST_F(SettingsFileTest, PanelSaveWritesFiveCrLfLinesAndReloads) {
    // The save returns the settings it stored, here unchanged from the defaults.
    EXPECT_EQ(savePanelSettings(m_file, panelDefaultSettings()), panelDefaultSettings());
    // The panel writes exactly five fields, each ending in CRLF, the last one included.
    EXPECT_EQ(readBytes(),
              "C:\\Tarn6\\A1\\Mob\r\nC:\\Tarn6\\A1\r\nD:\\AutoBack.bkx\r\nA1\r\n60\r\n");
}

TEST_F(SettingsFileTest, BlanksSurviveSaveAndLoadOnBothSides) {
    // Leading and trailing blanks in every text field must come back unchanged when the service
    // reads what the panel saved.
    const BackupSettings fields{u"  tmp ", u" C:\\Tarn6\\A1 ", u"arc ", u" دفتر", 123456};
    EXPECT_EQ(savePanelSettings(m_file, fields), fields);
    EXPECT_EQ(loadSettings(m_file, serviceDefaultSettings()), fields);
}

// A save that cannot be written names the file, and the file keeps what it held. Empty when
// that holds, else what went wrong.
std::string failedSaveKeepsTheOldFile(const std::filesystem::path& file) {
    BackupSettings changed = panelDefaultSettings();
    // A changed field means a save that had replaced the file would no longer load as the defaults
    // checked below.
    changed.ledgerName = u"B2";
    try {
        savePanelSettings(file, changed);
        return "the write did not fail";
    } catch (const std::system_error& e) {
        // The path must appear in the exception text so the user can tell which file could not be
        // written.
        if (std::string(e.what()).find(file.string()) == std::string::npos) {
            return std::string("the message does not name the file: ") + e.what();
        }
    }
    // The caller has already saved the defaults, so anything else here means the failed save
    // damaged or replaced the file.
    if (loadPanelSettings(file) != panelDefaultSettings()) {
        return "the old file was not kept";
    }
    return {};
}

// Root may write into a folder without write permission, but not onto a read-only mount: the
// settings folder is bound read-only in a mount namespace of a child process of its own.
// Returns the child's outcome, or nullopt where mount namespaces are not allowed.
std::optional<std::string> failedSaveOnReadOnlyMount(const std::filesystem::path& folder,
                                                     const std::filesystem::path& file) {
    int pipe[2];
    if (::pipe(pipe) != 0) {
        return std::string("pipe failed");
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        // Stays "unavailable" when any of the namespace or mount steps fails, which the parent
        // turns into nullopt.
        std::string outcome = "unavailable";
        // The new mount namespace is made recursively private first so the bind mounts below do
        // not spread to the parent's namespace. The folder is then bound onto itself and remounted
        // read-only, because a bind mount only takes the read-only flag on a remount.
        if (::unshare(CLONE_NEWNS) == 0 &&
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
            ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
            ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) ==
                0) {
            outcome = failedSaveKeepsTheOldFile(file);
        }
        (void)!::write(pipe[1], outcome.data(), outcome.size());
        ::_exit(0);
    }
    ::close(pipe[1]);
    std::string outcome;
    char buffer[256];
    // Reads until end of file, which comes once the child exits and closes its write end, since
    // the parent has closed its own copy of that end.
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) {
        outcome.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipe[0]);
    ::waitpid(child, nullptr, 0);
    if (outcome == "unavailable") {
        return std::nullopt;
    }
    return outcome;
}

TEST_F(SettingsFileTest, FailedWriteReportsTheFileAndKeepsTheOldOne) {
    savePanelSettings(m_file, panelDefaultSettings());
    // Permission bits stop an ordinary account, but root ignores them, so root needs the read-only
    // mount instead.
    if (::geteuid() != 0) {
        // With read and execute only, the existing file can still be read, but no entry in the
        // folder can be created, renamed or replaced.
        std::filesystem::permissions(
            m_folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        EXPECT_EQ(failedSaveKeepsTheOldFile(m_file), "");
        return;
    }
    const auto outcome = failedSaveOnReadOnlyMount(m_folder, m_file);
    if (!outcome) {
        // Skipping keeps the test from failing where the sandbox forbids mount namespaces.
        GTEST_SKIP() << "no mount namespace here; the folder case below still runs";
    }
    EXPECT_EQ(*outcome, "");
}

// A folder where the file belongs makes every write fail, also for root.
TEST_F(SettingsFileTest, FolderInPlaceOfTheFileFailsTheWriteAndTheRead) {
    std::filesystem::create_directory(m_file);
    try {
        savePanelSettings(m_file, panelDefaultSettings());
        FAIL() << "the write should fail";
    } catch (const std::system_error& e) {
        // The message ends with the system's text for the error, so it is compared exactly.
        EXPECT_EQ(std::string(e.what()),
                  "cannot replace the settings file " + m_file.string() + ": Is a directory");
    }
    EXPECT_TRUE(std::filesystem::is_directory(m_file));
    // The folder must hold only the directory, so a failed save must remove any temporary file it
    // created.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder),
                            std::filesystem::directory_iterator()),
              1);  // no temporary file left beside it
    try {
        (void)readSettingsLines(m_file);
        FAIL() << "the read should fail";
    } catch (const std::system_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "cannot read the settings file " + m_file.string() + ": Is a directory");
    }
}

TEST_F(SettingsFileTest, WriteIntoMissingFolderFails) {
    // The save does not create missing parent folders, so the write fails with a system_error.
    EXPECT_THROW(writeSettingsLines(m_folder / "missing" / "setup.txt", {u"a"}), std::system_error);
}

}  // namespace
}  // namespace tarn
