// The service program's switches (see ServiceRegistration.h).
#include <vector>

#include "platform/AsciiText.h"
#include "platform/service/ServiceRegistration.h"

namespace tarn::platform {

// Blanks are trimmed first, so the panel's " /install" counts as a switch. A lone "/" or "-", or
// text without a leading mark, is skipped.
ServiceSwitches parseServiceSwitches(std::span<const std::string_view> arguments) {
    ServiceSwitches switches;
    for (const auto argument : arguments) {
        const std::string_view text = trimmed(argument);
        if (text.size() < 2 || (text.front() != '/' && text.front() != '-')) {
            continue;
        }
        const std::string_view name = text.substr(1);
        // Each flag can only turn on, so repeating a switch changes nothing. Later arguments never
        // clear earlier ones, and an unknown name such as "/help" sets no flag.
        switches.install = switches.install || equalsIgnoringAsciiCase(name, "INSTALL");
        switches.uninstall = switches.uninstall || equalsIgnoringAsciiCase(name, "UNINSTALL");
        switches.silent = switches.silent || equalsIgnoringAsciiCase(name, "SILENT");
    }
    return switches;
}

ServiceSwitches parseServiceSwitches(int argc, const char* const* argv) {
    std::vector<std::string_view> arguments;
    // Starts at 1 to leave out argv[0]. The views point into argv and are used only within this
    // call.
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    return parseServiceSwitches(arguments);
}

}  // namespace tarn::platform
