// The program folder is the executable's, not the working folder.
#include <gtest/gtest.h>

#include "platform/ProgramFolder.h"

namespace tarn::platform {
namespace {

TEST(ProgramFolderTest, IsTheFolderOfThisTestProgram) {
    const auto folder = programFolder();
    EXPECT_TRUE(std::filesystem::exists(folder / "tarn_platform_test"));
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path("/");
    EXPECT_EQ(programFolder(), folder);
    std::filesystem::current_path(old);
}

}  // namespace
}  // namespace tarn::platform
