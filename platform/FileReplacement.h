// Replacing a file's whole contents so that a failed write leaves the old contents in place:
// the new bytes go to a temporary file beside it, which is then renamed over it.
#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace tarn::platform {

// The step that failed, for the caller's message: writing the new bytes, or putting them in
// the file's place.
enum class ReplacementStep { write, replace };

struct ReplacementFailure {
    ReplacementStep step = ReplacementStep::write;
    std::error_code error;
};

// Writes bytes as the file's new contents; an empty failure's error means success. A folder in
// which the user may not create files but whose file the user may change (a program folder
// where only the settings and the report are the user's) is written in place instead.
ReplacementFailure replaceFileContents(const std::filesystem::path& file, std::string_view bytes);

}  // namespace tarn::platform
