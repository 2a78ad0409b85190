// The service program without a switch: the service module on its tick thread, the control
// events on the calling thread, until the stop event.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>

#include "agent/ReportExecutor.h"

namespace tarn::agent {

struct ServiceProgramOptions {
    std::filesystem::path programFolder;
    std::shared_ptr<ReportExecutor> executor;
    // Print each status text with its time on standard output.
    bool echoStatus = false;
    // Not zero: the tick interval, in place of the settings file's. The program never sets it;
    // tests do, to see ticks, pause and continue in less than the shortest schedule (10 s).
    std::chrono::milliseconds tickInterval{0};
};

// Runs the service until SIGTERM or SIGINT; returns the exit code. The caller constructs
// nothing else that starts threads before it.
int runServiceProgram(ServiceProgramOptions options);

}  // namespace tarn::agent
