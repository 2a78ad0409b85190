// How a systemd unit's state reads as a service state, and service names as unit names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarn::platform {

// The service state for a unit's ActiveState and the type of its pending job ("" for none):
// active and reloading are running, activating start pending, deactivating stop pending,
// inactive and failed stopped. A queued start job on a stopped unit is start pending, a
// queued stop job on a running one stop pending, so waits go on until systemd is done.
std::uint32_t serviceStateOfUnit(std::string_view activeState, std::string_view jobType);

// "Tarn_Backup" names "Tarn_Backup.service"; a name that already ends in a unit type stays.
std::string unitNameOfService(std::string_view serviceName);
// The reverse: "X.service" is the service "X"; other units keep their full name.
std::string serviceNameOfUnit(std::string_view unitName);

}  // namespace tarn::platform
