// The service's schedule timer as the service module sees it; the Asio timer and the tests'
// manual timer implement it.
#pragma once

#include <chrono>

namespace tarn::agent {

class ServiceTimer {
public:
    virtual ~ServiceTimer() = default;
    virtual void setInterval(std::chrono::milliseconds interval) = 0;
    // Enabling starts a full interval from now; disabling drops any tick not yet delivered.
    virtual void setEnabled(bool enabled) = 0;
    virtual bool enabled() const = 0;
};

}  // namespace tarn::agent
