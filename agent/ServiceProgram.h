// The service program without a switch: the service module on its tick thread, the control
// events on the calling thread, until the stop event.
#pragma once

#include <filesystem>
#include <memory>

#include "agent/ReportExecutor.h"

namespace tarn::agent {

struct ServiceProgramOptions {
    std::filesystem::path programFolder;
    std::shared_ptr<ReportExecutor> executor;
    // Print each status text with its time on standard output.
    bool echoStatus = false;
};

// Runs the service until SIGTERM or SIGINT; returns the exit code. The caller constructs
// nothing else that starts threads before it.
int runServiceProgram(ServiceProgramOptions options);

}  // namespace tarn::agent
