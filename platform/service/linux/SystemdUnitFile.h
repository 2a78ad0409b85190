// The systemd user unit that runs the service program, and where such units live.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/service/ServiceRegistration.h"

namespace tarn::platform {

// The unit file's text (UTF-8): a notify service that restarts on failure, without new
// privileges, wanted by the user's default target.
std::string systemdUnitFileText(const ServiceDefinition& service);

// One ExecStart word, quoted so that systemd reads back exactly these bytes: quotes and
// backslashes escaped, control characters as \xNN, "%" and "$" doubled against specifier and
// variable expansion.
std::string quoteExecStartWord(std::string_view word);

// $XDG_CONFIG_HOME/systemd/user when XDG_CONFIG_HOME is an absolute path, else
// ~/.config/systemd/user. Throws std::system_error when there is no home folder.
std::filesystem::path userUnitFolder();

// Writes the file through a temporary beside it and a rename, creating its folder.
// Throws std::system_error with the errno value.
void writeFileReplacing(const std::filesystem::path& file, std::string_view text);

}  // namespace tarn::platform
