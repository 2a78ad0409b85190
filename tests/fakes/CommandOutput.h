// Runs a shell command and collects its standard output and exit code: the tests that start
// the project's programs and poppler's tools (Linux only).
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

namespace tarn::fakes {

struct CommandOutput {
    int exitCode;  // -1 when the command could not start or did not exit normally
    std::string output;
};

inline CommandOutput runCommand(const std::string& command) {
    struct PipeClose {
        void operator()(FILE* pipe) const noexcept { ::pclose(pipe); }
    };
    std::unique_ptr<FILE, PipeClose> pipe(::popen(command.c_str(), "r"));
    if (!pipe) {
        return {-1, {}};
    }
    std::string output;
    std::array<char, 4096> buffer{};
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) {
        output.append(buffer.data(), n);
    }
    const int status = ::pclose(pipe.release());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, std::move(output)};
}

}  // namespace tarn::fakes
