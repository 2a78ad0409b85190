// Windows-form paths reach the file system through the Wine prefix.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/WindowsPath.h"

namespace tarn::platform {
namespace {

TEST(WindowsPathTest, DriveLettersGoThroughTheWinePrefix) {
    setenv("WINEPREFIX", "/tmp/prefix", 1);
    EXPECT_EQ(toNativePath(u"C:\\Tarn6\\A1\\raz.dat"),
              "/tmp/prefix/dosdevices/c:/Tarn6/A1/raz.dat");
    EXPECT_EQ(toNativePath(u"d:\\AutoBack.bkx"), "/tmp/prefix/dosdevices/d:/AutoBack.bkx");
    EXPECT_EQ(toNativePath(u"C:\\Tarn6\\A1\\\\raz.dat"),
              "/tmp/prefix/dosdevices/c:/Tarn6/A1//raz.dat");
    unsetenv("WINEPREFIX");
}

TEST(WindowsPathTest, WithoutPrefixTheHomeWineFolderIsUsed) {
    unsetenv("WINEPREFIX");
    setenv("HOME", "/home/user", 1);
    EXPECT_EQ(toNativePath(u"C:\\x"), "/home/user/.wine/dosdevices/c:/x");
}

TEST(WindowsPathTest, LinuxPathsKeepTheirFormWithSlashes) {
    EXPECT_EQ(toNativePath(u"/srv/ledger\\raz.dat"), "/srv/ledger/raz.dat");
    EXPECT_EQ(toNativePath(std::string_view("relative\\rep1.fr3")), "relative/rep1.fr3");
}

}  // namespace
}  // namespace tarn::platform
