// The calling thread's stack bounds from pthread_getattr_np (for the main thread glibc derives
// them from the stack limit and the mapping).
#include "platform/ThreadStack.h"

#include <pthread.h>

namespace tarn::platform {

std::size_t stackRoomBelow(std::uintptr_t address) {
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0) {
        return 0;
    }
    void* low = nullptr;
    std::size_t size = 0;
    const int status = pthread_attr_getstack(&attributes, &low, &size);
    pthread_attr_destroy(&attributes);
    const auto lowest = reinterpret_cast<std::uintptr_t>(low);
    if (status != 0 || address <= lowest || address - lowest > size) {
        return 0;
    }
    return address - lowest;
}

}  // namespace tarn::platform
