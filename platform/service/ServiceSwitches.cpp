// The service program's switches (see ServiceRegistration.h).
#include <vector>

#include "platform/service/ServiceRegistration.h"

namespace tarn::platform {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool equalsIgnoringCase(std::string_view text, std::string_view upper) {
    if (text.size() != upper.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'a' && text[i] <= 'z' ? static_cast<char>(text[i] - 32) : text[i];
        if (c != upper[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

ServiceSwitches parseServiceSwitches(std::span<const std::string_view> arguments) {
    ServiceSwitches switches;
    for (const auto argument : arguments) {
        const std::string_view text = trimBlanks(argument);
        if (text.size() < 2 || (text.front() != '/' && text.front() != '-')) {
            continue;
        }
        const std::string_view name = text.substr(1);
        switches.install = switches.install || equalsIgnoringCase(name, "INSTALL");
        switches.uninstall = switches.uninstall || equalsIgnoringCase(name, "UNINSTALL");
        switches.silent = switches.silent || equalsIgnoringCase(name, "SILENT");
    }
    return switches;
}

ServiceSwitches parseServiceSwitches(int argc, const char* const* argv) {
    std::vector<std::string_view> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    return parseServiceSwitches(arguments);
}

}  // namespace tarn::platform
