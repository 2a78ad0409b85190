// The system's registration on Windows: like the service framework, it reads the switch SILENT
// from the program's own command line and otherwise shows each outcome in a message box.
#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/TextCodec.h"
#include "platform/service/windows/WindowsServiceRegistration.h"
#include "platform/windows/WideText.h"

namespace tarn::platform {
namespace {

bool commandLineIsSilent() {
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (words == nullptr) {
        return false;
    }
    std::vector<std::string> texts;
    for (int i = 1; i < count; ++i) {
        texts.push_back(utf16ToUtf8(fromWideText(words[i])));
    }
    LocalFree(words);
    const std::vector<std::string_view> arguments(texts.begin(), texts.end());
    return parseServiceSwitches(arguments).silent;
}

}  // namespace

std::unique_ptr<ServiceRegistration> makeSystemServiceRegistration() {
    return std::make_unique<MessageBoxRegistration>(std::make_unique<WindowsServiceRegistration>(),
                                                    commandLineIsSilent());
}

}  // namespace tarn::platform
