// Windows-form paths on Linux: drive letters through the Wine prefix, backslashes as slashes.
#include "platform/WindowsPath.h"

#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>

#include "platform/TextCodec.h"

namespace tarn::platform {
namespace {

std::filesystem::path winePrefix() {
    if (const char* prefix = std::getenv("WINEPREFIX"); prefix && *prefix)
        return prefix;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".wine";
    const passwd* user = getpwuid(getuid());
    return std::filesystem::path(user && user->pw_dir ? user->pw_dir : "/") / ".wine";
}

}  // namespace

std::filesystem::path toNativePath(std::string_view utf8Path) {
    std::string path(utf8Path);
    for (char& c : path)
        if (c == '\\')
            c = '/';
    const bool hasDrive =
        path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
    if (!hasDrive)
        return std::filesystem::path(path);
    const std::string drive{static_cast<char>(std::tolower(static_cast<unsigned char>(path[0]))),
                            ':'};
    std::string rest = path.substr(2);
    while (!rest.empty() && rest.front() == '/')
        rest.erase(rest.begin());
    auto root = winePrefix() / "dosdevices" / drive;
    return rest.empty() ? root : root / rest;
}

std::filesystem::path toNativePath(std::u16string_view path) {
    return toNativePath(utf16ToUtf8(path));
}

}  // namespace tarn::platform
