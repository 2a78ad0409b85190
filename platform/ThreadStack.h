// How much native stack the calling thread has left, so that the script engine can stop deep
// recursion with an error before the stack runs out.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tarn::platform {

// The bytes of the calling thread's stack between `address` (a frame of that thread) and the
// stack's far end; 0 when the system does not say.
std::size_t stackRoomBelow(std::uintptr_t address);

}  // namespace tarn::platform
