// The calling thread's stack: the reserved region holding `address` starts at its allocation
// base (VirtualQuery, which Windows 7 has, unlike GetCurrentThreadStackLimits).
#include "platform/ThreadStack.h"

#include <windows.h>

namespace tarn::platform {

std::size_t stackRoomBelow(std::uintptr_t address) {
    MEMORY_BASIC_INFORMATION region{};
    if (VirtualQuery(reinterpret_cast<const void*>(address), &region, sizeof region) == 0) {
        return 0;
    }
    const auto lowest = reinterpret_cast<std::uintptr_t>(region.AllocationBase);
    return address > lowest ? static_cast<std::size_t>(address - lowest) : 0;
}

}  // namespace tarn::platform
