// The folder of the running executable: every file a program uses lies beside it.
#pragma once

#include <filesystem>

namespace tarn::platform {

// The folder that holds the running program file, never the working folder.
// Throws std::system_error when the system cannot tell.
std::filesystem::path programFolder();
// The full path of the running program file.
std::filesystem::path programPath();

}  // namespace tarn::platform
