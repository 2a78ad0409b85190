// Windows-form paths reach the file system through the Wine prefix, without regard to case.
#include <gtest/gtest.h>

#include <fstream>

#include "fakes/ScopedEnvironmentVariable.h"
#include "fakes/TempFolder.h"
#include "platform/WindowsPath.h"

namespace tarn::platform {
namespace {

class WindowsPathTest : public ::testing::Test {
protected:
    std::filesystem::path devices() const { return m_prefix.path() / "dosdevices"; }
    // Creates the file (and its folders) below the prefix's dosdevices.
    void create(const std::filesystem::path& below) const {
        std::filesystem::create_directories((devices() / below).parent_path());
        std::ofstream(devices() / below) << "x";
    }

    fakes::TempFolder m_prefix;
    fakes::ScopedEnvironmentVariable m_winePrefix{"WINEPREFIX", m_prefix.path().string()};
};

TEST_F(WindowsPathTest, NamesThatDoNotExistKeepTheirForm) {
    const auto d = devices().string();
    EXPECT_EQ(toNativePath(u"C:\\Tarn6\\A1\\raz.dat"), d + "/c:/Tarn6/A1/raz.dat");
    EXPECT_EQ(toNativePath(u"d:\\AutoBack.bkx"), d + "/d:/AutoBack.bkx");
    EXPECT_EQ(toNativePath(u"C:\\Tarn6\\A1\\\\raz.dat"), d + "/c:/Tarn6/A1/raz.dat");
    EXPECT_EQ(toNativePath(u"C:"), d + "/c:");
    EXPECT_EQ(toNativePath(u"\\\\server\\share\\a.txt"), d + "/unc/server/share/a.txt");
}

TEST_F(WindowsPathTest, WithoutPrefixTheHomeWineFolderIsUsed) {
    m_winePrefix.set(nullptr);
    const fakes::ScopedEnvironmentVariable home("HOME", "/nonexistent-home");
    EXPECT_EQ(toNativePath(u"C:\\x"), "/nonexistent-home/.wine/dosdevices/c:/x");
}

TEST_F(WindowsPathTest, LinuxPathsKeepTheirFormWithSlashes) {
    EXPECT_EQ(toNativePath(u"/nonexistent-srv/ledger\\raz.dat"), "/nonexistent-srv/ledger/raz.dat");
    EXPECT_EQ(toNativePath(std::string_view("relative\\rep1.fr3")), "relative/rep1.fr3");
}

// Each component by its exact name first, else the first name in byte order that equals it by
// simple case folding; a name that matches nothing is kept as written.
TEST_F(WindowsPathTest, ComponentsAreFoundWithoutRegardToCase) {
    create("c:/TARN6/a1/RAZ.DAT");
    create("c:/Cases/DATA/f");
    create("c:/Cases/Data/f");
    create("c:/Cases/data/f");
    create("c:/\u00C4rger/\u0414\u0430\u043D\u043D\u044B\u0435/raz.dat");
    create("unc/server/Share/Ledger/raz.dat");
    const auto d = devices().string();
    struct Case {
        std::u16string windows;
        std::string native;
    };
    const Case cases[] = {
        {u"C:\\Tarn6\\A1\\raz.dat", d + "/c:/TARN6/a1/RAZ.DAT"},
        {u"c:\\tarn6\\A1", d + "/c:/TARN6/a1"},
        {u"C:\\TARN6\\A1\\rbz.dat", d + "/c:/TARN6/a1/rbz.dat"},
        {u"C:\\tarn6\\missing\\RAZ.DAT", d + "/c:/TARN6/missing/RAZ.DAT"},
        {u"C:\\cases\\data\\f", d + "/c:/Cases/data/f"},
        {u"C:\\cases\\dAtA\\f", d + "/c:/Cases/DATA/f"},
        {u"C:\\\u00E4RGER\\\u0434\u0430\u043D\u043D\u044B\u0435\\RAZ.DAT",
         d + "/c:/\u00C4rger/\u0414\u0430\u043D\u043D\u044B\u0435/raz.dat"},
        {u"\\\\SERVER\\share\\ledger\\RAZ.dat", d + "/unc/server/Share/Ledger/raz.dat"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toNativePath(c.windows).string(), c.native) << c.native;
    }
}

}  // namespace
}  // namespace tarn::platform
