// Stand-ins for the service module's timer, datagram sender and report runs.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "agent/ReportExecutor.h"
#include "agent/ServiceTimer.h"
#include "shared/DatagramSender.h"

namespace tarn::agent {

// Records the interval and the enabled state but never fires; the tests deliver ticks by calling
// onTick themselves and read arms to see whether an interval was started again.
class ManualTimer final : public ServiceTimer {
public:
    void setInterval(std::chrono::milliseconds interval) override { m_interval = interval; }
    void setEnabled(bool enabled) override {
        m_enabled = enabled;
        if (enabled) {
            // Disabling leaves arms as it is, and enabling a timer that is already enabled still
            // counts.
            ++arms;  // each enabling starts a full interval anew
        }
    }
    bool enabled() const override { return m_enabled; }
    std::chrono::milliseconds interval() const { return m_interval; }
    int arms = 0;

private:
    std::chrono::milliseconds m_interval{0};
    bool m_enabled = false;
};

// Keeps a copy of each payload in order of sending; failNext makes exactly one send throw and is
// cleared first, so the next send succeeds.
class RecordingSender final : public DatagramSender {
public:
    void send(std::string_view payload) override {
        if (failNext) {
            failNext = false;
            throw std::system_error(ENETUNREACH, std::generic_category(), "send");
        }
        sent.emplace_back(payload);
    }
    std::vector<std::string> sent;
    bool failNext = false;
};

// Each run takes the next scripted outcome: a text, no Rv1 (nullopt), or an error.
class ScriptedExecutor final : public ReportExecutor {
public:
    struct Outcome {
        std::optional<std::u16string> rv1;
        bool fails = false;
    };
    // The path is recorded before anything else, so a run that throws or is re-entered through
    // duringRun still counts in files.
    std::optional<std::u16string> run(const std::filesystem::path& reportFile) override {
        files.push_back(reportFile);
        if (duringRun) {
            duringRun();
        }
        // An exhausted script gives a default Outcome: no Rv1 and no error, so extra ticks go on
        // without a script.
        const Outcome outcome = outcomes.empty() ? Outcome{} : outcomes.front();
        if (!outcomes.empty()) {
            outcomes.erase(outcomes.begin());
        }
        if (outcome.fails) {
            throw std::runtime_error("script error at line 3");
        }
        return outcome.rv1;
    }
    std::vector<Outcome> outcomes;
    std::vector<std::filesystem::path> files;
    std::function<void()> duringRun;
};

}  // namespace tarn::agent
