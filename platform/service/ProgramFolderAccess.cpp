// The decision of ProgramFolderAccess.h over plain values.
#include "platform/service/ProgramFolderAccess.h"

#include <algorithm>
#include <array>

namespace tarn::platform {
namespace {

constexpr std::string_view kEveryone = "S-1-1-0";
constexpr std::uint8_t kObjectInherit = 0x01;
constexpr std::uint8_t kContainerInherit = 0x02;
constexpr std::uint8_t kInheritOnly = 0x08;

// The accounts that own the system and its programs anyway.
constexpr std::array<std::string_view, 5> kTrustedAccounts = {
    "S-1-5-18",                                                        // SYSTEM
    "S-1-5-32-544",                                                    // BUILTIN\Administrators
    "S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464",  // TrustedInstaller
    "S-1-3-0",  // CREATOR OWNER: only those who may add files become one, and they are trusted
    "S-1-3-4",  // OWNER RIGHTS: the owner, which must be trusted
};

bool isTrusted(std::string_view sid, std::string_view installingAccount) {
    return (!installingAccount.empty() && sid == installingAccount) ||
           std::find(kTrustedAccounts.begin(), kTrustedAccounts.end(), sid) !=
               kTrustedAccounts.end();
}

// An entry that only passes on, but to neither files nor folders, applies to nothing.
bool appliesToSomething(const AccessEntry& entry) {
    return (entry.flags & kInheritOnly) == 0 ||
           (entry.flags & (kObjectInherit | kContainerInherit)) != 0;
}

void addOnce(std::vector<std::string>& accounts, std::string_view sid) {
    if (std::find(accounts.begin(), accounts.end(), sid) == accounts.end()) {
        accounts.emplace_back(sid);
    }
}

}  // namespace

std::vector<std::string> untrustedWriters(const ObjectSecurity& security,
                                          std::string_view installingAccount) {
    std::vector<std::string> writers;
    if (!isTrusted(security.owner, installingAccount)) {
        addOnce(writers, security.owner);
    }
    if (!security.entries) {
        addOnce(writers, kEveryone);
        return writers;
    }
    for (const AccessEntry& entry : *security.entries) {
        if (entry.allows && appliesToSomething(entry) && (entry.mask & kChangingRights) != 0 &&
            !isTrusted(entry.sid, installingAccount)) {
            addOnce(writers, entry.sid);
        }
    }
    return writers;
}

}  // namespace tarn::platform
