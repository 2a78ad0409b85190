// The temporary file has a random name beside the target, so that two writers never share one
// and the rename stays within one file system.
#include "platform/FileReplacement.h"

#include <cerrno>
#include <fstream>
#include <random>
#include <string>

#include "platform/NewFile.h"

namespace tarn::platform {
namespace {

// The name is dot-prefixed and ends in a random number below one million, as in
// ".report.txt.tmp48213" beside "report.txt".
std::filesystem::path temporaryBeside(const std::filesystem::path& file) {
    std::random_device random;
    return file.parent_path() /
           ("." + file.filename().string() + ".tmp" + std::to_string(random() % 1000000));
}

// Some failures leave errno at 0, which is why callers clear it first; the fallback then still
// gives a non-empty error.
std::error_code lastError(int fallback) {
    return {errno ? errno : fallback, std::generic_category()};
}

// Only a refused creation qualifies, and only for an existing regular file that opens for
// appending, which tests write access without truncating it.
bool mayOnlyChangeInPlace(const std::filesystem::path& file, std::error_code createError) {
    if (createError != std::errc::permission_denied) {
        return false;
    }
    std::error_code ignored;
    return std::filesystem::is_regular_file(file, ignored) &&
           std::ofstream(file, std::ios::binary | std::ios::app).is_open();
}

}  // namespace

bool writeWhole(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        return false;
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    return static_cast<bool>(out);
}

ReplacementFailure replaceFileContents(const std::filesystem::path& file, std::string_view bytes) {
    const auto temporary = temporaryBeside(file);
    errno = 0;
    if (!writeNewFile(temporary, bytes, file)) {
        const std::error_code error = lastError(EIO);
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        // Writing in place loses the guarantee that a failed write keeps the old contents, so it
        // is tried only when the folder refuses new files.
        if (mayOnlyChangeInPlace(file, error)) {
            errno = 0;
            if (writeWhole(file, bytes)) {
                return {};
            }
            return {ReplacementStep::write, lastError(EIO)};
        }
        return {ReplacementStep::write, error};
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::error_code ignored;
        // The temporary is removed so that a failed rename leaves no stray file; the target is
        // still untouched.
        std::filesystem::remove(temporary, ignored);
        return {ReplacementStep::replace, error};
    }
    return {};
}

}  // namespace tarn::platform
