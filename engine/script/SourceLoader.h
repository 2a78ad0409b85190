// How the parsers read `#include` and `uses` files: a small interface so tests and the host
// decide where files come from.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tarn::script {

// The text of the file, or nullopt when it cannot be read.
using SourceLoader = std::function<std::optional<std::u16string>(const std::filesystem::path&)>;

// Reads UTF-8 files (a leading byte-order mark is skipped) from the file system; the path is
// resolved as a Windows program would (platform::toNativePath).
std::optional<std::u16string> loadSourceFile(const std::filesystem::path& path);

}  // namespace tarn::script
