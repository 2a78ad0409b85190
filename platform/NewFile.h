// Creating the temporary file of a replacement (FileReplacement.h) with the access of the file
// it replaces, so that a save never widens who may read a file the user has closed.
#pragma once

#include <filesystem>
#include <string_view>

namespace tarn::platform {

// Creates `file`, which must not exist yet, and writes `bytes` into it. It gets the mode of
// `model` (and its owner and group where the system permits) when `model` exists, else the mode
// the process gives new files (its umask). False leaves errno set and no half-made file behind.
bool writeNewFile(const std::filesystem::path& file, std::string_view bytes,
                  const std::filesystem::path& model);

// Writes the bytes into the file, creating or truncating it in place; false leaves errno set.
bool writeWhole(const std::filesystem::path& file, std::string_view bytes);

}  // namespace tarn::platform
