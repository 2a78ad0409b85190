// Tests of the stack room the script engine's recursion guard relies on: each thread measures
// its own stack, also after the bounds were first asked on another thread.
#include <gtest/gtest.h>
#include <pthread.h>

#include <cstdint>

#include "platform/ThreadStack.h"

namespace tarn::platform {
namespace {

std::uintptr_t here() {
    return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
}

struct Measured {
    std::size_t outer = 0;
    std::size_t inner = 0;
};

// The room at a frame and at a frame a kilobyte array deeper; noinline keeps the frames apart.
[[gnu::noinline]] std::size_t roomInDeeperFrame() {
    volatile char buffer[1024] = {};
    buffer[0] = 1;
    return stackRoomBelow(reinterpret_cast<std::uintptr_t>(&buffer[0]));
}

void* measure(void* result) {
    auto* measured = static_cast<Measured*>(result);
    measured->outer = stackRoomBelow(here());
    measured->inner = roomInDeeperFrame();
    return nullptr;
}

TEST(ThreadStackTest, EachThreadMeasuresItsOwnStackAndDeeperFramesHaveLessRoom) {
    Measured mainThread;
    measure(&mainThread);
    EXPECT_GT(mainThread.outer, 64u * 1024);
    EXPECT_LT(mainThread.inner, mainThread.outer);
    EXPECT_GT(mainThread.inner + 4096, mainThread.outer - 1024);  // about the array deeper

    // A thread with a small stack of its own: its room is bounded by that stack, not the main's.
    constexpr std::size_t kSmallStack = 256 * 1024;
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, kSmallStack), 0);
    Measured small;
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attributes, measure, &small), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    EXPECT_GT(small.outer, 0u);
    EXPECT_LE(small.outer, kSmallStack);
    EXPECT_LT(small.inner, small.outer);

    // An address outside the calling thread's stack has no room to speak of.
    EXPECT_EQ(stackRoomBelow(0), 0u);
}

}  // namespace
}  // namespace tarn::platform
