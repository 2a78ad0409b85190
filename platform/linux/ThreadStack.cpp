// The calling thread's stack bounds from pthread_getattr_np (for the main thread glibc derives
// them from the stack limit and the mapping), asked once per thread: for the main thread that
// call reads /proc/self/maps, which costs far more than a short script run, and every entry
// into the script engine asks.
#include "platform/ThreadStack.h"

#include <pthread.h>

namespace tarn::platform {

namespace {

struct StackBounds {
    std::uintptr_t lowest = 0;
    std::size_t size = 0;  // 0: the system did not say
};

StackBounds askStackBounds() {
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0) {
        return {};
    }
    void* low = nullptr;
    std::size_t size = 0;
    const int status = pthread_attr_getstack(&attributes, &low, &size);
    pthread_attr_destroy(&attributes);
    if (status != 0) {
        return {};
    }
    return {reinterpret_cast<std::uintptr_t>(low), size};
}

}  // namespace

std::size_t stackRoomBelow(std::uintptr_t address) {
    thread_local const StackBounds bounds = askStackBounds();
    if (bounds.size == 0 || address <= bounds.lowest || address - bounds.lowest > bounds.size) {
        return 0;
    }
    return address - bounds.lowest;
}

}  // namespace tarn::platform
