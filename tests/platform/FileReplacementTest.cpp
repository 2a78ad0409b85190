// Replacing a file's contents: the new bytes whole or the old ones kept, no temporary file left,
// and a folder where only the file is the user's written in place.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fakes/TempFolder.h"
#include "platform/FileReplacement.h"

namespace tarn::platform {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as bytes; a missing file gives an empty string because the stream fails at
// once.
std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream is flushed and closed at the end of the statement, so the file is complete
// before anything reads or replaces it.
void writeText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Counts every entry in the folder, so a temporary file left beside the target makes the count
// exceed one.
std::size_t entriesIn(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
}

// Runs the replacement as a user other than the folder's owner: as nobody when the test runs as
// root (root may create files anywhere), else as the current user after the folder is locked.
ReplacementFailure replaceAsStranger(const fs::path& file, const std::string& bytes) {
    // The replacement runs in a child process so that changing the user id leaves the test process
    // alone; results come back only through the exit code.
    const pid_t child = fork();
    if (child == 0) {
        // Exit code 100 marks a child that could not change its user; the parent also maps a child
        // that did not exit normally to 100.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
            _exit(100);
        }
        const auto failure = replaceFileContents(file, bytes);
        // Exit 0 means success, 1 a failure at the write step, 2 a failure at any other step.
        _exit(!failure.error ? 0 : failure.step == ReplacementStep::write ? 1 : 2);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 100;
    if (code == 100) {
        ADD_FAILURE() << "the child could not change its user";
    }
    // The real error code does not cross the process boundary, so the parent rebuilds a failure
    // with permission_denied, and only the step carries information.
    return code == 0
               ? ReplacementFailure{}
               : ReplacementFailure{code == 1 ? ReplacementStep::write : ReplacementStep::replace,
                                    std::make_error_code(std::errc::permission_denied)};
}

// The old text is longer than the new, so a replacement that overwrote without truncating would
// leave old bytes at the end.
TEST(FileReplacementTest, ReplacesTheWholeContentsAndLeavesNoTemporaryFile) {
    fakes::TempFolder folder;
    const auto file = folder / "setup.txt";
    writeText(file, "a much longer old text than the new one\r\n");
    const auto failure = replaceFileContents(file, "new\r\n");
    EXPECT_FALSE(failure.error) << failure.error.message();
    EXPECT_EQ(contents(file), "new\r\n");
    EXPECT_EQ(entriesIn(folder.path()), 1u);
}

TEST(FileReplacementTest, CreatesAMissingFile) {
    fakes::TempFolder folder;
    EXPECT_FALSE(replaceFileContents(folder / "rep1.fr3", "<?xml?>").error);
    EXPECT_EQ(contents(folder / "rep1.fr3"), "<?xml?>");
}

// Masks off the file type and keeps the permission, setuid, setgid and sticky bits; a failed stat
// yields 0 from the zeroed struct.
mode_t modeOf(const fs::path& file) {
    struct stat status {};
    stat(file.c_str(), &status);
    return status.st_mode & 07777;
}

TEST(FileReplacementTest, KeepsTheModeOfTheFileItReplaces) {
    fakes::TempFolder folder;
    const auto file = folder / "setup.txt";
    // Includes 0444, a file even its owner cannot write, which must still be replaced and keep
    // that mode.
    for (const mode_t mode : {0600, 0640, 0444, 0664}) {
        writeText(file, "old\r\n");
        chmod(file.c_str(), mode);
        const auto failure = replaceFileContents(file, "new\r\n");
        EXPECT_FALSE(failure.error) << std::oct << mode << ": " << failure.error.message();
        EXPECT_EQ(modeOf(file), mode) << std::oct << mode;
        EXPECT_EQ(contents(file), "new\r\n") << std::oct << mode;
        // Reset to 0600 so the next round's writeText can open the file after the read-only round.
        chmod(file.c_str(), 0600);
    }
}

TEST(FileReplacementTest, KeepsTheOwnerWherePermitted) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root may give a file to another user";
    }
    fakes::TempFolder folder;
    const auto file = folder / "rep1.fr3";
    writeText(file, "old");
    // The file is first given to another user, so a kept owner shows the replacement sets the
    // owner back instead of leaving the file to root.
    ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0);
    EXPECT_FALSE(replaceFileContents(file, "new").error);
    struct stat status {};
    stat(file.c_str(), &status);
    EXPECT_EQ(status.st_uid, 65534u);
    EXPECT_EQ(status.st_gid, 65534u);
}

TEST(FileReplacementTest, ANewFileGetsTheModeTheUmaskGives) {
    fakes::TempFolder folder;
    const struct {
        mode_t umask;
        mode_t expected;
    } cases[] = {{027, 0640}, {077, 0600}, {022, 0644}};
    for (const auto& c : cases) {
        // The umask is process-wide, so it is restored right after the call; the expected modes
        // match a base of 0666, e.g. 0666 with 027 removed gives 0640.
        const mode_t previous = umask(c.umask);
        const auto file = folder / ("new" + std::to_string(c.umask) + ".fr3");
        const auto failure = replaceFileContents(file, "<?xml?>");
        umask(previous);
        EXPECT_FALSE(failure.error) << "umask " << std::oct << c.umask;
        EXPECT_EQ(modeOf(file), c.expected) << "umask " << std::oct << c.umask;
    }
}

TEST(FileReplacementTest, AMissingFolderIsAWriteFailure) {
    fakes::TempFolder folder;
    const auto failure = replaceFileContents(folder / "missing" / "setup.txt", "x");
    EXPECT_EQ(failure.step, ReplacementStep::write);
    // A missing parent folder fails at the write step, and the system's error is kept.
    EXPECT_EQ(failure.error, std::errc::no_such_file_or_directory);
}

TEST(FileReplacementTest, AFolderThatIsNotTheUsersIsWrittenInPlaceWhenTheFileIs) {
    fakes::TempFolder folder;
    const auto file = folder / "setup.txt";
    writeText(file, "old contents\r\n");
    // The file is writable by everyone while the folder is closed to the stranger, so only a write
    // in place can succeed.
    chmod(file.c_str(), 0666);
    chmod(folder.path().c_str(), 0755);  // others may enter, not create
    if (geteuid() != 0) {
        // Without root the stranger is the owner, so the owner's own write bit on the folder is
        // removed instead.
        chmod(folder.path().c_str(), 0555);
    }
    const auto failure = replaceAsStranger(file, "new\r\n");
    // The folder is opened again before the expectations so TempFolder can remove it even when
    // they fail.
    chmod(folder.path().c_str(), 0755);
    EXPECT_FALSE(failure.error);
    EXPECT_EQ(contents(file), "new\r\n");
    EXPECT_EQ(entriesIn(folder.path()), 1u);
}

TEST(FileReplacementTest, NeitherFolderNorFileTheUsersKeepsTheOldContents) {
    fakes::TempFolder folder;
    const auto file = folder / "setup.txt";
    writeText(file, "old contents\r\n");
    chmod(file.c_str(), 0644);
    chmod(folder.path().c_str(), geteuid() == 0 ? 0755 : 0555);
    const auto failure = replaceAsStranger(file, "new\r\n");
    chmod(folder.path().c_str(), 0755);
    // With neither folder nor file writable, the failure comes at the write step and the original
    // bytes stay untouched.
    EXPECT_EQ(failure.step, ReplacementStep::write);
    EXPECT_TRUE(failure.error);
    EXPECT_EQ(contents(file), "old contents\r\n");
}

}  // namespace
}  // namespace tarn::platform
