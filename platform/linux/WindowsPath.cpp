// Windows-form paths on Linux: drive letters and UNC shares through the Wine prefix,
// backslashes as slashes, letter case resolved as Wine resolves it.
#include "platform/WindowsPath.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/CaseMapping.h"
#include "platform/TextCodec.h"

namespace tarn::platform {
namespace {

std::filesystem::path winePrefix() {
    if (const char* prefix = std::getenv("WINEPREFIX"); prefix && *prefix) {
        return prefix;
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".wine";
    }
    const passwd* user = getpwuid(getuid());
    return std::filesystem::path(user && user->pw_dir ? user->pw_dir : "/") / ".wine";
}

std::string joined(const std::string& folder, std::string_view name) {
    if (folder.empty()) {
        return std::string(name);
    }
    return folder.back() == '/' ? folder + std::string(name) : folder + "/" + std::string(name);
}

bool exists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

// The name in `folder` that equals `name` without regard to case, the first in byte order.
std::optional<std::string> nameIgnoringCase(const std::string& folder, std::string_view name) {
    const std::u16string wanted = foldCase(utf8ToUtf16(name));
    std::vector<std::string> matches;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, error), end;
         !error && it != end; it.increment(error)) {
        const std::string candidate = it->path().filename().string();
        if (foldCase(utf8ToUtf16(candidate)) == wanted) {
            matches.push_back(candidate);
        }
    }
    if (matches.empty()) {
        return std::nullopt;
    }
    return *std::min_element(matches.begin(), matches.end());
}

// Appends the components of `rest` to `base`, each resolved by case where it is not found.
// Empty components (doubled separators) are dropped; "." and ".." are kept as written.
std::filesystem::path resolvedBelow(std::string base, std::string_view rest) {
    bool resolving = true;  // once a component is missing, nothing below it can be found
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view name = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (name.empty()) {
            continue;
        }
        std::string next = joined(base, name);
        if (resolving && name != "." && name != ".." && !exists(next)) {
            if (const auto match = nameIgnoringCase(base, name)) {
                next = joined(base, *match);
            } else {
                resolving = false;
            }
        }
        base = std::move(next);
    }
    return std::filesystem::path(base);
}

}  // namespace

std::filesystem::path toNativePath(std::string_view utf8Path) {
    std::string path(utf8Path);
    std::replace(path.begin(), path.end(), '\\', '/');
    const std::string_view view(path);
    if (view.starts_with("//") && view.size() > 2 && view[2] != '/') {
        const std::string unc = (winePrefix() / "dosdevices" / "unc").string();
        return resolvedBelow(unc, view.substr(2));
    }
    const bool hasDrive =
        path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
    if (hasDrive) {
        const std::string drive{
            static_cast<char>(std::tolower(static_cast<unsigned char>(path[0]))), ':'};
        return resolvedBelow((winePrefix() / "dosdevices" / drive).string(), view.substr(2));
    }
    if (view.starts_with('/')) {
        return resolvedBelow("/", view.substr(1));
    }
    return resolvedBelow("", view);
}

std::filesystem::path toNativePath(std::u16string_view path) {
    return toNativePath(utf16ToUtf8(path));
}

}  // namespace tarn::platform
