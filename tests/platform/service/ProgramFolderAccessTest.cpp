// Who may change the service program's folder, decided from its owner and access list: the
// folders the setup leaves, Program Files, a new folder on a drive root, Wine's folders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/service/ProgramFolderAccess.h"

namespace tarn::platform {
namespace {

// Well-known SIDs as the system writes them; untrustedWriters gets and returns these strings, so
// the expected lists compare them as text.
constexpr const char* kSystem = "S-1-5-18";
constexpr const char* kAdministrators = "S-1-5-32-544";
constexpr const char* kUsers = "S-1-5-32-545";
constexpr const char* kAuthenticatedUsers = "S-1-5-11";
constexpr const char* kEveryone = "S-1-1-0";
constexpr const char* kCreatorOwner = "S-1-3-0";
constexpr const char* kTrustedInstaller =
    "S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464";
// kInstaller and kStandardUser share one domain prefix and differ only in the last part. The cases
// pass kInstaller as the installing account, so an owner kInstaller stays trusted while
// kStandardUser does not.
constexpr const char* kInstaller = "S-1-5-21-1-2-3-500";  // the administrator who installs
constexpr const char* kStandardUser = "S-1-5-21-1-2-3-1001";

// Masks as the system writes them: full control, modify, read and execute, and single rights.
constexpr std::uint32_t kFull = 0x1f01ff;
constexpr std::uint32_t kModify = 0x1301bf;
constexpr std::uint32_t kReadExecute = 0x1200a9;
// Inheritance flags: 0x01 reaches files, 0x02 reaches subfolders, and 0x08 makes the entry
// inherit-only, so it does not apply to the folder itself. So 0x09 reaches only the files inside,
// and 0x08 alone reaches nothing.
constexpr std::uint8_t kFolderAndFiles = 0x03;      // (OI)(CI)
constexpr std::uint8_t kFilesOnlyInherit = 0x09;    // (OI)(IO)
constexpr std::uint8_t kInheritOnlyNowhere = 0x08;  // (IO) alone

// Builds an allowing entry, with true in the last field; the denying case below writes false there
// instead. The default flags let the entry reach both the folder and everything inside it.
AccessEntry allow(const char* sid, std::uint32_t mask, std::uint8_t flags = kFolderAndFiles) {
    return {sid, mask, flags, true};
}

// Each case gives an owner and an optional access list. untrustedWriters, given kInstaller as the
// installing account, must return the accounts outside the trusted ones that can alter the folder
// or the program in it. The order of the result counts, since EXPECT_EQ compares whole vectors.
TEST(ProgramFolderAccessTest, ListsEveryAccountBesidesTheAdministratorsThatMayChangeIt) {
    struct Case {
        const char* name;
        ObjectSecurity security;
        std::vector<std::string> expected;
    };
    // System and Administrators have full control and Users only read and execute, so the cases
    // that reuse this list vary only the owner.
    const std::vector<AccessEntry> setupFolder = {
        allow(kSystem, kFull), allow(kAdministrators, kFull), allow(kUsers, kReadExecute)};
    // Traced expectations: Program Files yields nothing, since its entries beyond
    // TrustedInstaller, System and Administrators grant only read and execute or are inherit-only
    // (0x0b). The drive-root entry's 0x13 adds the inherited bit to (OI)(CI), and Modify still
    // counts. A missing list yields Everyone. In the duplicate case the owner comes first although
    // Everyone's entry precedes it, and Everyone's two entries give one item.
    const Case cases[] = {
        {"the folder as the setup leaves it", {kAdministrators, setupFolder}, {}},
        {"Program Files",
         {kTrustedInstaller,
          std::vector<AccessEntry>{allow(kTrustedInstaller, kFull, 0), allow(kSystem, kModify),
                                   allow(kAdministrators, kFull), allow(kUsers, kReadExecute),
                                   allow(kCreatorOwner, 0x10000000, 0x0b),
                                   allow("S-1-15-2-1", kReadExecute)}},
         {}},
        {"a new folder on a drive root inherits Authenticated Users: Modify",
         {kAdministrators,
          std::vector<AccessEntry>{allow(kAdministrators, kFull), allow(kSystem, kFull),
                                   allow(kUsers, kReadExecute),
                                   allow(kAuthenticatedUsers, kModify, 0x13)}},
         {kAuthenticatedUsers}},
        {"owned by a standard user, who may rewrite the list",
         {kStandardUser, setupFolder},
         {kStandardUser}},
        {"owned by the installing administrator", {kInstaller, setupFolder}, {}},
        {"no access list at all", {kAdministrators, std::nullopt}, {kEveryone}},
        {"Users may only add files", {kSystem, {{allow(kUsers, 0x00000002)}}}, {kUsers}},
        {"Users may only append or add folders",
         {kSystem, {{allow(kUsers, 0x00000004)}}},
         {kUsers}},
        {"Users may delete children", {kSystem, {{allow(kUsers, 0x00000040)}}}, {kUsers}},
        {"Users may delete the folder", {kSystem, {{allow(kUsers, 0x00010000)}}}, {kUsers}},
        {"Users may change the list", {kSystem, {{allow(kUsers, 0x00040000)}}}, {kUsers}},
        {"Users may take ownership", {kSystem, {{allow(kUsers, 0x00080000)}}}, {kUsers}},
        {"generic write", {kSystem, {{allow(kUsers, 0x40000000)}}}, {kUsers}},
        {"generic all", {kSystem, {{allow(kUsers, 0x10000000)}}}, {kUsers}},
        {"read attributes and extended attributes are harmless",
         {kSystem, {{allow(kUsers, 0x00000080 | 0x00000008 | 0x00100000)}}},
         {}},
        {"write passed on to the files counts (the program is one of them)",
         {kSystem, {{allow(kUsers, kModify, kFilesOnlyInherit)}}},
         {kUsers}},
        {"an entry passed on to nothing counts not",
         {kSystem, {{allow(kUsers, kModify, kInheritOnlyNowhere)}}},
         {}},
        {"a denying entry makes nothing safe, nor unsafe",
         {kSystem, std::vector<AccessEntry>{{kEveryone, kModify, kFolderAndFiles, false},
                                            allow(kUsers, kModify)}},
         {kUsers}},
        {"each account once, the untrusted owner first",
         {kStandardUser,
          std::vector<AccessEntry>{allow(kEveryone, kModify), allow(kStandardUser, kFull),
                                   allow(kEveryone, 0x00000002, 0)}},
         {kStandardUser, kEveryone}},
        {"Wine: the user's own folder, others read",
         {kInstaller, std::vector<AccessEntry>{allow(kSystem, kFull), allow(kInstaller, kFull),
                                               allow(kEveryone, kReadExecute)}},
         {}},
        {"Wine: a folder of another Unix account",
         {"S-1-5-7", std::vector<AccessEntry>{allow(kSystem, kFull), allow("S-1-5-7", kFull),
                                              allow(kEveryone, kReadExecute)}},
         {"S-1-5-7"}},
        {"Wine: a folder every Unix account may write",
         {kInstaller, std::vector<AccessEntry>{allow(kSystem, kFull), allow(kInstaller, kFull),
                                               allow(kEveryone, 0x1301ff)}},
         {kEveryone}},
    };
    // c.name labels the failing case, since all the cases share one loop.
    for (const Case& c : cases) {
        EXPECT_EQ(untrustedWriters(c.security, kInstaller), c.expected) << c.name;
    }
}

// With the installing account given as an empty string, the owner kInstaller is not trusted, so
// its own full-control entry makes it the one untrusted writer.
TEST(ProgramFolderAccessTest, AnUnknownInstallingAccountTrustsOnlyTheSystemsAccounts) {
    const ObjectSecurity security{kInstaller, {{allow(kInstaller, kFull)}}};
    EXPECT_EQ(untrustedWriters(security, ""), std::vector<std::string>{kInstaller});
}

}  // namespace
}  // namespace tarn::platform
