// NowText and the process's clock.
#include "platform/Clock.h"

namespace tarn::platform {

const Clock& systemClock() {
    static const SystemClock clock;
    return clock;
}

std::u16string nowText(const Clock& clock) {
    return formatDateTime(clock.now());
}

}  // namespace tarn::platform
