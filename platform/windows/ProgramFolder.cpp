// The running executable's folder on Windows, from GetModuleFileNameW.
#include "platform/ProgramFolder.h"

#include <windows.h>

#include <string>
#include <system_error>

namespace tarn::platform {

std::filesystem::path programPath() {
    // Paths may exceed MAX_PATH; grow the buffer until the name fits.
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                    "cannot find the program file");
        }
        if (length < buffer.size()) {
            buffer.resize(length);
            return std::filesystem::path(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::filesystem::path programFolder() {
    return programPath().parent_path();
}

}  // namespace tarn::platform
