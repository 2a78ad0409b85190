// Elevation through the shell's "runas" verb: Windows asks the user for consent (or for an
// administrator's password) and starts the program with full rights. Its standard output cannot
// reach a process of lower rights, so the exit code is what comes back.
#include "platform/ElevatedProgram.h"

#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

#include <memory>
#include <string>
#include <type_traits>

#include "platform/windows/SystemErrorText.h"
#include "platform/windows/WideText.h"

namespace tarn::platform {
namespace {

struct HandleClose {
    void operator()(HANDLE handle) const noexcept { CloseHandle(handle); }
};
using ScopedHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleClose>;

// Each argument quoted as the C runtime splits a command line; the switches need no more.
std::wstring commandLineOf(const std::vector<std::u16string>& arguments) {
    std::wstring line;
    for (const auto& argument : arguments) {
        if (!line.empty()) {
            line += L' ';
        }
        line += L'"' + toWideString(argument) + L'"';
    }
    return line;
}

}  // namespace

bool serviceRegistrationNeedsElevation() {
    return true;
}

ElevatedRun runElevated(const std::filesystem::path& program,
                        const std::vector<std::u16string>& arguments) {
    // As CreateProcess does for a name without an extension.
    std::filesystem::path file = program;
    if (!file.has_extension()) {
        file += L".exe";
    }
    const std::wstring fileText = file.wstring();
    const std::wstring parameters = commandLineOf(arguments);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = L"runas";
    info.lpFile = fileText.c_str();
    info.lpParameters = parameters.c_str();
    info.nShow = SW_HIDE;  // the program's console; its message box shows all the same
    if (!ShellExecuteExW(&info)) {
        return {false, 0, systemErrorText(GetLastError())};
    }
    if (info.hProcess == nullptr) {
        return {false, 0, systemErrorText(ERROR_INVALID_HANDLE)};
    }
    const ScopedHandle process(info.hProcess);
    WaitForSingleObject(process.get(), INFINITE);
    DWORD exitCode = 0;
    if (!GetExitCodeProcess(process.get(), &exitCode)) {
        return {false, 0, systemErrorText(GetLastError())};
    }
    return {true, exitCode, {}};
}

}  // namespace tarn::platform
