// The owner and access list of a file or folder as the system keeps them, read for the decision
// of ProgramFolderAccess.h, and the names of the accounts it lists.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/service/ProgramFolderAccess.h"

namespace tarn::platform {

// Throws std::system_error naming the call that failed.
ObjectSecurity readObjectSecurity(const std::filesystem::path& path);
// The security identifier of the account this process runs as.
std::string processAccount();
// "BUILTIN\Users" for "S-1-5-32-545"; the identifier itself when the system knows no name.
std::u16string accountName(std::string_view sid);

}  // namespace tarn::platform
