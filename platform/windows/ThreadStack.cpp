// The calling thread's stack: the reserved region holding `address` starts at its allocation
// base (VirtualQuery, which Windows 7 has, unlike GetCurrentThreadStackLimits). The base is
// asked once per thread, as every entry into the script engine asks for the room.
#include "platform/ThreadStack.h"

#include <windows.h>

namespace tarn::platform {

namespace {

std::uintptr_t askAllocationBase(std::uintptr_t address) {
    MEMORY_BASIC_INFORMATION region{};
    if (VirtualQuery(reinterpret_cast<const void*>(address), &region, sizeof region) == 0) {
        return 0;
    }
    return reinterpret_cast<std::uintptr_t>(region.AllocationBase);
}

}  // namespace

std::size_t stackRoomBelow(std::uintptr_t address) {
    // Asked with the first caller's frame, which lies in this thread's stack like every later one.
    thread_local const std::uintptr_t lowest = askAllocationBase(address);
    return lowest != 0 && address > lowest ? static_cast<std::size_t>(address - lowest) : 0;
}

}  // namespace tarn::platform
