// The panel's service-control routines. They start, stop and query a service
// synchronously and leave their outcome as the text serviceMessage().
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/service/ServiceControl.h"

namespace tarn::panel {

// The last message a routine wrote; each message replaces the whole previous text.
const std::u16string& serviceMessage();
void setServiceMessage(std::u16string_view text);

// The process's service control: the one installed, else the system's, made on first use.
platform::ServiceControl& serviceControl();
void setServiceControl(std::unique_ptr<platform::ServiceControl> control);

// Each routine asks for the rights it uses and no more: a standard user whom the installer lets
// start, stop and query the service can then run them without elevation.
inline constexpr std::uint32_t kQueryAccess = platform::kServiceQueryStatus;           // 0x04
inline constexpr std::uint32_t kStartAccess = platform::kServiceStart | kQueryAccess;  // 0x14

// Both stop limits: for the service, and separately for its dependents.
inline constexpr std::uint32_t kStopTimeLimitMs = 30000;
inline constexpr std::uint32_t kDependentAccess =
    platform::kServiceStop | platform::kServiceQueryStatus;  // 0x24
inline constexpr std::uint32_t kStopAccess =
    kDependentAccess | platform::kServiceEnumerateDependents;  // 0x2C

// One tenth of the wait hint, kept within 1000..10000 ms.
std::uint32_t pollInterval(std::uint32_t waitHint);

// "start", "stop" or "is_run"; returns queryServiceRunning's result for "is_run", else 0.
int runServiceCommand(std::u16string_view command, std::u16string_view serviceName,
                      platform::ServiceControl& control = serviceControl());

void startServiceWaiting(std::u16string_view serviceName, platform::ServiceControl& control);
void stopServiceWaiting(std::u16string_view serviceName, platform::ServiceControl& control);
// Stops the running services that depend on the open service; writes no message.
bool stopActiveDependents(platform::ServiceControl& control, platform::ServiceHandle manager,
                          platform::ServiceHandle service);
// 1 when the service is in any state but stopped or stop pending, else 0 (failures too).
int queryServiceRunning(std::u16string_view serviceName, platform::ServiceControl& control);

}  // namespace tarn::panel
