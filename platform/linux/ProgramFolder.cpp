// The running executable's folder on Linux, from /proc/self/exe.
#include "platform/ProgramFolder.h"

#include <cerrno>
#include <system_error>

namespace tarn::platform {

std::filesystem::path programPath() {
    std::error_code ec;
    auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        throw std::system_error(ec, "cannot find the program file (/proc/self/exe)");
    }
    return path;
}

std::filesystem::path programFolder() {
    return programPath().parent_path();
}

}  // namespace tarn::platform
