// A scripted service control for tests (see FakeServiceControl.h).
#include "fakes/FakeServiceControl.h"

#include <algorithm>
#include <stdexcept>

namespace tarn::fakes {

using platform::ServiceHandle;
using platform::ServiceStatusRecord;

namespace {

// Converts each UTF-16 unit to one char, so service names show as ASCII in the call log.
std::string narrow(std::u16string_view text) {
    return std::string(text.begin(), text.end());
}

// Lower-case hex with an 0x prefix and no padding: 44 gives "0x2c", and the do-while gives "0x0"
// for zero.
std::string hex(std::uint32_t value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    do {
        text.insert(text.begin(), kDigits[value % 16]);
        value /= 16;
    } while (value != 0);
    return "0x" + text;
}

}  // namespace

void FakeServiceControl::addService(const std::u16string& name, FakeService service) {
    // Replaces any earlier script under the same name and starts its queries again from the first
    // answer.
    m_services[name] = ServiceScript{std::move(service), 0};
}

void FakeServiceControl::countCall() {
    // Each counted call uses up one unit of the budget; once the budget goes below zero the call
    // throws, so a loop that never ends fails the test.
    if (--m_callBudget < 0) {
        throw std::runtime_error("FakeServiceControl: endless loop");
    }
}

// A handle maps to its service's script; unknown or closed handles throw, and so do manager
// handles (stored with an empty name).
FakeServiceControl::ServiceScript* FakeServiceControl::serviceOf(ServiceHandle handle) {
    const auto found = m_handles.find(static_cast<std::uint32_t>(handle));
    if (found == m_handles.end() || found->second.empty()) {
        throw std::logic_error("FakeServiceControl: not an open service handle");
    }
    return &m_services.at(found->second);
}

std::optional<ServiceStatusRecord> FakeServiceControl::answer(const FakeStatus& step) {
    // The tick moves on before the error check, so a failing step still uses up time.
    m_tick += step.advanceMs;
    if (step.error != 0) {
        m_lastError = step.error;
        return std::nullopt;
    }
    ServiceStatusRecord record;
    record.serviceType = 0x10;
    record.currentState = step.state;
    record.win32ExitCode = step.exitCode;
    record.checkPoint = step.checkPoint;
    record.waitHint = step.waitHint;
    return record;
}

ServiceHandle FakeServiceControl::openManager(std::uint32_t access) {
    countCall();
    // Logged before the error check, so a failed open still appears in calls().
    m_calls.push_back("openManager " + hex(access));
    if (managerError != 0) {
        m_lastError = managerError;
        return platform::kNoServiceHandle;
    }
    ++m_opens;
    // The manager is stored under an empty name; serviceOf and openService use this to tell it
    // apart from service handles.
    m_handles[m_nextHandle] = u"";
    // Handles count up from 1 and are never reused, so a closed handle stays unknown.
    return ServiceHandle{m_nextHandle++};
}

ServiceHandle FakeServiceControl::openService(ServiceHandle manager,
                                              std::u16string_view serviceName,
                                              std::uint32_t access) {
    countCall();
    m_calls.push_back("openService " + narrow(serviceName) + " " + hex(access));
    const auto owner = m_handles.find(static_cast<std::uint32_t>(manager));
    // Only an open manager handle is accepted; a service handle or a closed handle throws.
    if (owner == m_handles.end() || !owner->second.empty()) {
        throw std::logic_error("FakeServiceControl: not an open manager handle");
    }
    const auto found = m_services.find(std::u16string(serviceName));
    // An unknown name fails with a fixed code; a known name fails with its scripted openError, or
    // opens if that is 0.
    const std::uint32_t error = found == m_services.end() ? 1060 : found->second.script.openError;
    if (error != 0) {
        m_lastError = error;
        return platform::kNoServiceHandle;
    }
    // opens() counts only successful opens, so comparing it with closes() shows whether every
    // returned handle was closed.
    ++m_opens;
    m_handles[m_nextHandle] = std::u16string(serviceName);
    return ServiceHandle{m_nextHandle++};
}

std::optional<ServiceStatusRecord> FakeServiceControl::queryStatus(ServiceHandle service) {
    countCall();
    ServiceScript* target = serviceOf(service);
    m_calls.push_back("query " + narrow(m_handles[static_cast<std::uint32_t>(service)]));
    const auto& queries = target->script.queries;
    if (queries.empty()) {
        throw std::logic_error("FakeServiceControl: no scripted status");
    }
    // Stays on the last answer once the list runs out: with answers A and B the queries return A,
    // B, B and so on.
    const std::size_t at = std::min(target->nextQuery, queries.size() - 1);
    ++target->nextQuery;
    return answer(queries[at]);
}

bool FakeServiceControl::startService(ServiceHandle service) {
    countCall();
    ServiceScript* target = serviceOf(service);
    m_calls.push_back("start " + narrow(m_handles[static_cast<std::uint32_t>(service)]));
    if (target->script.startError != 0) {
        m_lastError = target->script.startError;
        return false;
    }
    // A successful start changes no scripted state; later queries still follow the list.
    return true;
}

std::optional<ServiceStatusRecord> FakeServiceControl::sendStopControl(ServiceHandle service) {
    countCall();
    ServiceScript* target = serviceOf(service);
    m_calls.push_back("stop " + narrow(m_handles[static_cast<std::uint32_t>(service)]));
    // Every stop call returns the same stopReply and does not move the query position.
    return answer(target->script.stopReply);
}

platform::DependentsListing FakeServiceControl::enumerateActiveDependents(
    ServiceHandle service, std::uint32_t bufferBytes) {
    countCall();
    const FakeService& script = serviceOf(service)->script;
    m_calls.push_back("enumerate " + std::to_string(bufferBytes));
    platform::DependentsListing listing;
    const auto needed =
        static_cast<std::uint32_t>(script.dependents.size()) * platform::kDependentEntryBytes;
    // Only the sizing call, made with a zero buffer, can fail with firstEnumerationError instead
    // of the more-data reply.
    if (bufferBytes == 0 && script.firstEnumerationError != 0) {
        m_lastError = script.firstEnumerationError;
        return listing;
    }
    // A buffer that is too small gets kErrorMoreData and the size it needs, ready for a second
    // call with that size.
    if (bufferBytes < needed) {
        m_lastError = platform::kErrorMoreData;
        listing.bytesNeeded = needed;
        return listing;
    }
    // Once the buffer is big enough, a scripted second error fails the call with succeeded left
    // false.
    if (script.secondEnumerationError != 0) {
        m_lastError = script.secondEnumerationError;
        return listing;
    }
    listing.succeeded = true;
    for (const auto& name : script.dependents) {
        // Each dependent's name fills both name fields, and each one is reported as running.
        platform::DependentService entry{name, name, {}};
        entry.status.currentState = platform::kServiceRunning;
        listing.services.push_back(std::move(entry));
    }
    return listing;
}

void FakeServiceControl::closeHandle(ServiceHandle handle) noexcept {
    const auto found = m_handles.find(static_cast<std::uint32_t>(handle));
    if (found == m_handles.end()) {
        // An unknown or already closed handle is logged but not counted, so closes() counts only
        // handles that were open.
        m_calls.push_back("close unknown");
        return;
    }
    m_calls.push_back("close " +
                      (found->second.empty() ? std::string("manager") : narrow(found->second)));
    m_handles.erase(found);
    ++m_closes;
}

void FakeServiceControl::sleep(std::uint32_t milliseconds) {
    countCall();
    m_calls.push_back("sleep " + std::to_string(milliseconds));
    // Sleeping moves the same tick that tickCount returns and adds to sleptMs.
    m_tick += milliseconds;
    m_slept += milliseconds;
}

}  // namespace tarn::fakes
