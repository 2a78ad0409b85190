// The real backup_agent in a folder of its own, with the ten-second schedule: its first
// datagram on loopback, its status echo into a file, pause and continue by signal, and a clean
// end on SIGTERM.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <asio.hpp>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "fakes/TempFolder.h"
#include "platform/TextCodec.h"
#include "report/LedgerGenerator.h"
#include "shared/StatusDatagram.h"

extern char** environ;

namespace tarn::agent {
namespace {

using namespace std::chrono_literals;

class StatusListener {
public:
    StatusListener() : m_socket(m_context) {
        m_socket.open(asio::ip::udp::v4());
        m_socket.bind({asio::ip::make_address(kStatusHost), kStatusPort});
    }
    // The next datagram, or nullopt when none arrives in time.
    std::optional<std::string> receive(std::chrono::seconds timeout) {
        std::string buffer(70000, '\0');
        std::optional<std::string> result;
        m_socket.async_receive(asio::buffer(buffer), [&](std::error_code ec, std::size_t n) {
            if (!ec) {
                result = buffer.substr(0, n);
            }
        });
        m_context.restart();
        m_context.run_for(timeout);
        if (!result) {
            m_socket.cancel();
            m_context.restart();
            m_context.run();
        }
        return result;
    }

private:
    asio::io_context m_context;
    asio::ip::udp::socket m_socket;
};

class AgentProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto ledger = m_folder / "wine" / "dosdevices" / "c:" / "Tarn6" / "A1";
        std::filesystem::create_directories(ledger);
        report::writeLedger(ledger, report::LedgerOptions{});
        std::filesystem::copy_file(BACKUP_AGENT_PATH, m_folder / "backup_agent");
        std::ofstream(m_folder / "setup.txt") << "a\r\nC:\\Tarn6\\A1\r\nc\r\nA1\r\n123456\r\n";
    }
    void TearDown() override {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    void start() {
        const std::string program = (m_folder / "backup_agent").string();
        const std::string prefix = "WINEPREFIX=" + (m_folder / "wine").string();
        std::vector<std::string> env{prefix, "LANG=C.UTF-8", "HOME=" + m_folder.string()};
        std::vector<char*> envp;
        for (auto& e : env) {
            envp.push_back(e.data());
        }
        envp.push_back(nullptr);
        char printStatus[] = "--print-status";
        char* argv[] = {const_cast<char*>(program.c_str()), printStatus, nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Standard output is a file, not a terminal: the switch alone turns the echo on.
        posix_spawn_file_actions_addopen(&actions, 1, echoFile().c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_EQ(posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
    }

    std::filesystem::path echoFile() const { return m_folder / "echo.txt"; }
    // What the agent printed, once it holds `part` or after a few seconds.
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
    StatusListener listener;
    start();
    const auto first = listener.receive(60s);
    ASSERT_TRUE(first.has_value()) << "no datagram from backup_agent";
    EXPECT_EQ(platform::utf8ToUtf16(*first).rfind(u"جمع فروش\r\n", 0), 0u) << *first;
    const std::string firstLine = first->substr(0, first->find('\r'));
    EXPECT_NE(echoed(firstLine).find(firstLine), std::string::npos) << "no status echo";

    ASSERT_EQ(kill(m_pid, SIGTSTP), 0);
    EXPECT_EQ(listener.receive(15s), std::nullopt) << "a tick during the pause";
    ASSERT_EQ(kill(m_pid, SIGCONT), 0);
    const auto afterPause = listener.receive(60s);
    ASSERT_TRUE(afterPause.has_value()) << "no tick after continue";
    EXPECT_EQ(*afterPause, "No Update");

    ASSERT_EQ(kill(m_pid, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(waitpid(m_pid, &status, 0), m_pid);
    m_pid = -1;
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace tarn::agent
