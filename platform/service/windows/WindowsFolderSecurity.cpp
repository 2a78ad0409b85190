// GetNamedSecurityInfoW and the entries of the access list it returns, as plain values.
#include "platform/service/windows/WindowsFolderSecurity.h"

#include <windows.h>
// after windows.h, which they need
#include <aclapi.h>
#include <sddl.h>

#include <memory>
#include <system_error>
#include <vector>

#include "platform/TextCodec.h"
#include "platform/windows/WideText.h"

namespace tarn::platform {
namespace {

using LocalMemory = std::unique_ptr<void, decltype(&LocalFree)>;

// system_category makes the exception's message carry the system's own text for the Win32 code.
[[noreturn]] void throwLastError(DWORD error, const char* call) {
    throw std::system_error(static_cast<int>(error), std::system_category(), call);
}

std::string sidText(PSID sid) {
    LPWSTR text = nullptr;
    // The system allocates the string. It is freed through LocalFree when owned leaves scope,
    // after it has been copied into the returned UTF-8 text.
    if (!ConvertSidToStringSidW(sid, &text)) {
        throwLastError(GetLastError(), "ConvertSidToStringSid");
    }
    const LocalMemory owned(text, &LocalFree);
    return utf16ToUtf8(fromWideText(text));
}

// Files and folders carry only the plain entry kinds; object entries (of directory objects)
// and audit entries do not decide who may write.
void addEntry(std::vector<AccessEntry>& entries, const ACE_HEADER* header) {
    switch (header->AceType) {
        case ACCESS_ALLOWED_ACE_TYPE:
        case ACCESS_ALLOWED_CALLBACK_ACE_TYPE: {
            // The callback variants share the plain ones' layout up to the SID, so the same cast
            // reads mask, flags and SID. The trailing bool marks allow (true) or deny (false).
            const auto* ace = reinterpret_cast<const ACCESS_ALLOWED_ACE*>(header);
            entries.push_back(
                {sidText(const_cast<DWORD*>(&ace->SidStart)), ace->Mask, header->AceFlags, true});
            break;
        }
        case ACCESS_DENIED_ACE_TYPE:
        case ACCESS_DENIED_CALLBACK_ACE_TYPE: {
            const auto* ace = reinterpret_cast<const ACCESS_DENIED_ACE*>(header);
            entries.push_back(
                {sidText(const_cast<DWORD*>(&ace->SidStart)), ace->Mask, header->AceFlags, false});
            break;
        }
        default:
            break;
    }
}

}  // namespace

ObjectSecurity readObjectSecurity(const std::filesystem::path& path) {
    PSID owner = nullptr;
    PACL list = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // owner and list point into descriptor, so they are read only while owned keeps it alive.
    const DWORD error = GetNamedSecurityInfoW(
        path.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
        &owner, nullptr, &list, nullptr, &descriptor);
    if (error != ERROR_SUCCESS) {
        throwLastError(error, "GetNamedSecurityInfo");
    }
    const LocalMemory owned(descriptor, &LocalFree);
    ObjectSecurity security;
    // Without an owner the field stays empty.
    security.owner = owner != nullptr ? sidText(owner) : std::string();
    // Without an access list, entries stay as ObjectSecurity initializes them.
    if (list != nullptr) {
        std::vector<AccessEntry> entries;
        for (DWORD i = 0; i < list->AceCount; ++i) {
            void* ace = nullptr;
            // An entry that GetAce cannot return is skipped; the others are still read in order.
            if (GetAce(list, i, &ace)) {
                addEntry(entries, static_cast<const ACE_HEADER*>(ace));
            }
        }
        security.entries = std::move(entries);
    }
    return security;
}

std::string processAccount() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        throwLastError(GetLastError(), "OpenProcessToken");
    }
    const std::unique_ptr<void, decltype(&CloseHandle)> ownedToken(token, &CloseHandle);
    DWORD size = 0;
    // This first call only learns the needed size. Its failure is expected and not checked; a size
    // of 0 makes the second call fail and throw.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> buffer(size);
    if (!GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
        throwLastError(GetLastError(), "GetTokenInformation");
    }
    // The SID points into buffer, which lives until sidText has copied it.
    return sidText(reinterpret_cast<const TOKEN_USER*>(buffer.data())->User.Sid);
}

std::u16string accountName(std::string_view sid) {
    const std::u16string text = utf8ToUtf16(sid);
    PSID binary = nullptr;
    if (!ConvertStringSidToSidW(wideText(text), &binary)) {
        // An identifier that does not parse is returned as given.
        return text;
    }
    const LocalMemory owned(binary, &LocalFree);
    wchar_t name[256];
    wchar_t domain[256];
    DWORD nameSize = 256;
    DWORD domainSize = 256;
    SID_NAME_USE use{};
    // The lookup fails, and the identifier text is returned, when the system knows no account for
    // it or the name or domain needs more than 256 characters.
    if (!LookupAccountSidW(nullptr, binary, name, &nameSize, domain, &domainSize, &use)) {
        return text;
    }
    // On success, the sizes count characters without the terminating null.
    const std::u16string account = fromWideText(name, nameSize);
    // Example: domain "BUILTIN" and name "Users" give "BUILTIN\Users". An empty domain gives the
    // name alone.
    return domainSize == 0 ? account : fromWideText(domain, domainSize) + u"\\" + account;
}

}  // namespace tarn::platform
