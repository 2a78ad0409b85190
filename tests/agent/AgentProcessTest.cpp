// The running service in a process of its own, over the real report module and a generated
// ledger, ticking on a short interval: its first datagram on loopback, its status echo into a
// file, pause and continue by signal, and a clean end on SIGTERM.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "agent/ModuleReportExecutor.h"
#include "agent/ServiceProgram.h"
#include "fakes/LoopbackDatagramReceiver.h"
#include "fakes/TempFolder.h"
#include "platform/TextCodec.h"
#include "report/LedgerGenerator.h"
#include "shared/StatusDatagram.h"

namespace tarn::agent {
namespace {

using namespace std::chrono_literals;

// The service's tick in place of the settings file's ten seconds.
constexpr auto kTick = 300ms;
// Bounds the wait for a datagram that should come: reached only when it never does.
constexpr auto kDatagramWait = 60s;
// Silence for this long, many ticks, shows the pause held.
constexpr auto kPauseSilence = 10 * kTick;

class AgentProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto ledger = m_folder / "wine" / "dosdevices" / "c:" / "Tarn6" / "A1";
        std::filesystem::create_directories(ledger);
        report::writeLedger(ledger, report::LedgerOptions{});
        std::ofstream(m_folder / "setup.txt") << "a\r\nC:\\Tarn6\\A1\r\nc\r\nA1\r\n123456\r\n";
    }
    void TearDown() override {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    // The service, as backup_agent --print-status runs it, in a child process: nothing of the
    // test's own threads or signal handling reaches it. No thread runs yet to be lost in fork.
    void start() {
        m_pid = fork();
        ASSERT_NE(m_pid, -1);
        if (m_pid == 0) {
            _exit(runService());
        }
    }
    int runService() const noexcept {
        try {
            // Standard output is a file, not a terminal: the echo is on by the option alone.
            const int echo = ::open(echoFile().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (echo < 0 || ::dup2(echo, STDOUT_FILENO) < 0) {
                return 2;
            }
            ::setenv("WINEPREFIX", (m_folder / "wine").c_str(), 1);
            ::setenv("HOME", m_folder.c_str(), 1);
            ::setenv("LC_ALL", "C.UTF-8", 1);
            ServiceProgramOptions options;
            options.programFolder = m_folder;
            options.executor = std::make_shared<ModuleReportExecutor>();
            options.echoStatus = true;
            options.tickInterval = kTick;
            return runServiceProgram(std::move(options));
        } catch (...) {
            return 3;
        }
    }

    std::filesystem::path echoFile() const { return m_folder / "echo.txt"; }
    // What the service printed, once it holds `part` or after a few seconds.
    std::string echoed(std::string_view part) const {
        std::string text;
        for (int attempt = 0; attempt < 50 && text.find(part) == std::string::npos; ++attempt) {
            std::this_thread::sleep_for(100ms);
            std::ifstream in(echoFile());
            std::ostringstream all;
            all << in.rdbuf();
            text = all.str();
        }
        return text;
    }

    fakes::TempFolder m_temp;
    const std::filesystem::path& m_folder = m_temp.path();
    pid_t m_pid = -1;
};

TEST_F(AgentProcessTest, SendsTheDaysMessagePausesContinuesAndStops) {
    fakes::LoopbackDatagramReceiver listener(kStatusHost, kStatusPort);
    start();
    const auto first = listener.receive(kDatagramWait);
    ASSERT_TRUE(first.has_value()) << "no datagram from the service";
    EXPECT_EQ(platform::utf8ToUtf16(*first).rfind(u"جمع فروش\r\n", 0), 0u) << *first;
    const std::string firstLine = first->substr(0, first->find('\r'));
    EXPECT_NE(echoed(firstLine).find(firstLine), std::string::npos) << "no status echo";

    ASSERT_EQ(kill(m_pid, SIGTSTP), 0);
    // A tick already under way when the signal came may still arrive; after it, the pause
    // holds for many intervals. Without a pause the ticks never fall silent.
    int afterPause = 0;
    while (afterPause <= 20 && listener.receive(kPauseSilence).has_value()) {
        ++afterPause;
    }
    EXPECT_LE(afterPause, 1) << "ticks during the pause";

    ASSERT_EQ(kill(m_pid, SIGCONT), 0);
    const auto afterContinue = listener.receive(kDatagramWait);
    ASSERT_TRUE(afterContinue.has_value()) << "no tick after continue";
    EXPECT_EQ(*afterContinue, "No Update");

    ASSERT_EQ(kill(m_pid, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(waitpid(m_pid, &status, 0), m_pid);
    m_pid = -1;
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace tarn::agent
