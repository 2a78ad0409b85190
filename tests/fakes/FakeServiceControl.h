// A scripted service control for tests: each service answers its status queries from a list,
// time is a fake tick that sleeps move forward, and every call is logged and counted.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/service/ServiceControl.h"

namespace tarn::fakes {

// One scripted answer of a status query or of the stop control.
struct FakeStatus {
    std::uint32_t state = platform::kServiceStopped;
    std::uint32_t checkPoint = 0;
    std::uint32_t waitHint = 0;
    std::uint32_t exitCode = 0;
    std::uint32_t error = 0;      // not 0: the call fails with this code
    std::uint32_t advanceMs = 0;  // the tick moves on by this much during the call
};

struct FakeService {
    std::uint32_t openError = 0;               // not 0: opening fails with this code
    std::uint32_t startError = 0;              // not 0: the start fails with this code
    std::vector<FakeStatus> queries{};         // answers in turn; the last one repeats
    FakeStatus stopReply{};                    // the reply to the stop control
    std::vector<std::u16string> dependents{};  // active dependents, in order
    std::uint32_t firstEnumerationError = 0;   // replaces kErrorMoreData
    std::uint32_t secondEnumerationError = 0;  // fails the enumeration with the buffer
};

class FakeServiceControl final : public platform::ServiceControl {
public:
    explicit FakeServiceControl(std::uint32_t startTick = 0) : m_tick(startTick) {}

    void addService(const std::u16string& name, FakeService service);
    std::uint32_t managerError = 0;  // not 0: opening the manager fails with this code

    platform::ServiceHandle openManager(std::uint32_t access) override;
    platform::ServiceHandle openService(platform::ServiceHandle manager,
                                        std::u16string_view serviceName,
                                        std::uint32_t access) override;
    std::optional<platform::ServiceStatusRecord> queryStatus(
        platform::ServiceHandle service) override;
    bool startService(platform::ServiceHandle service) override;
    std::optional<platform::ServiceStatusRecord> sendStopControl(
        platform::ServiceHandle service) override;
    platform::DependentsListing enumerateActiveDependents(platform::ServiceHandle service,
                                                          std::uint32_t bufferBytes) override;
    void closeHandle(platform::ServiceHandle handle) noexcept override;
    std::uint32_t tickCount() override { return m_tick; }
    void sleep(std::uint32_t milliseconds) override;
    std::uint32_t lastError() const override { return m_lastError; }

    // Every call in order, e.g. "openService Tarn_Backup 0x2c", "sleep 1000", "close Dep1".
    const std::vector<std::string>& calls() const { return m_calls; }
    int opens() const { return m_opens; }
    int closes() const { return m_closes; }
    std::size_t openHandles() const { return m_handles.size(); }
    std::uint32_t sleptMs() const { return m_slept; }

private:
    struct ServiceScript {
        FakeService script;
        std::size_t nextQuery = 0;
    };
    ServiceScript* serviceOf(platform::ServiceHandle handle);
    std::optional<platform::ServiceStatusRecord> answer(const FakeStatus& step);
    void countCall();

    std::map<std::u16string, ServiceScript> m_services;
    std::map<std::uint32_t, std::u16string> m_handles;  // handle -> service ("" is the manager)
    std::vector<std::string> m_calls;
    std::uint32_t m_nextHandle = 1;
    std::uint32_t m_tick;
    std::uint32_t m_lastError = 0;
    std::uint32_t m_slept = 0;
    int m_opens = 0;
    int m_closes = 0;
    int m_callBudget = 1000000;  // a broken loop fails the test instead of hanging it
};

}  // namespace tarn::fakes
