// The service program without a switch: the service module on its tick thread, the control
// events on the calling thread, until the stop event.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "agent/ReportExecutor.h"

namespace tarn::agent {

struct ServiceProgramOptions {
    std::filesystem::path programFolder;
    std::shared_ptr<ReportExecutor> executor;
    // Print each status text with its time on standard output (when it is a terminal).
    bool echoStatus = false;
    // Creates the program's other application-wide modules, after the service module.
    std::function<void()> createApplicationModules;
};

// Runs the service until SIGTERM or SIGINT; returns the exit code. The caller constructs
// nothing else that starts threads before it.
int runServiceProgram(ServiceProgramOptions options);

}  // namespace tarn::agent
