// Who besides the administrators may change the service program or its folder: the decision
// over an access list as the system keeps it, apart from the system calls that read one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarn::platform {

// One entry of an access list. Security identifiers are in their text form ("S-1-5-32-545").
struct AccessEntry {
    std::string sid;
    std::uint32_t mask = 0;  // the access rights the entry grants or denies
    std::uint8_t flags = 0;  // the entry's inheritance flags
    bool allows = true;      // false for an entry that denies
};

struct ObjectSecurity {
    std::string owner;
    // None: the object has no access list at all, which lets everyone do everything.
    std::optional<std::vector<AccessEntry>> entries;
};

// The rights that let an account put its own code in the program's place: write or append
// (also: add a file or a folder), delete a child or the object itself, change the access list
// or the owner, and the generic write and all.
inline constexpr std::uint32_t kChangingRights = 0x00000002 | 0x00000004 | 0x00000040 | 0x00010000 |
                                                 0x00040000 | 0x00080000 | 0x40000000 | 0x10000000;

// The accounts that may change an object with this security although they are none of the
// trusted ones: the system, the administrators, TrustedInstaller, the installing account
// itself (it is an administrator: registering a service needs one), and CREATOR OWNER and
// OWNER RIGHTS, which stand for the owner once the owner is trusted. An untrusted owner is
// listed first, since an owner may always rewrite the access list; then every account that an
// allowing entry gives one of the changing rights, also through inheritance (the files of the
// folder get those rights). Entries that deny are not counted: they cannot make an object
// safe for a member of another allowed group. Each account is listed once, in list order.
std::vector<std::string> untrustedWriters(const ObjectSecurity& security,
                                          std::string_view installingAccount);

}  // namespace tarn::platform
