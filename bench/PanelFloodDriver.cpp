// A flood of status datagrams at the panel's window: a sender thread paces datagrams at a fixed
// rate while the window handles them; prints what arrived, the longest stall of the window's
// event loop, the log's largest size, the memory before, at the peak and after, and whether a
// marker sent after the flood still reaches the log.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTimer>
#include <QUdpSocket>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "fakes/FakeServiceControl.h"
#include "panel/PanelWindow.h"

namespace {

long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::atol(line.c_str() + 6);
        }
    }
    return 0;
}

// Sends `count` datagrams at `rate` a second, each "status <n> ..." in Persian and Latin.
void sendFlood(std::uint16_t port, int rate, int count, std::atomic<int>& sent) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const auto start = std::chrono::steady_clock::now();
    for (int n = 0; n < count; ++n) {
        const auto due = start + std::chrono::microseconds(1000000LL * n / rate);
        std::this_thread::sleep_until(due);
        const std::string text = "وضعیت " + std::to_string(n) + " : گزارش ارسال شد";
        const auto* address = static_cast<const void*>(&to);
        if (::sendto(fd, text.data(), text.size(), 0, static_cast<const sockaddr*>(address),
                     sizeof to) >= 0) {
            sent.fetch_add(1);
        }
    }
    ::close(fd);
}

}  // namespace

int main(int argc, char* argv[]) {
    const int rate = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 5;
    const auto port = static_cast<std::uint16_t>(argc > 3 ? std::atoi(argv[3]) : 27281);
    QApplication app(argc, argv);
    const auto folder = std::filesystem::temp_directory_path() / "tarn_panel_flood";
    std::filesystem::create_directories(folder);
    tarn::fakes::FakeServiceControl control;
    tarn::panel::PanelWindowOptions options;
    options.programFolder = folder;
    options.statusPort = port;
    options.serviceControl = &control;
    tarn::panel::PanelWindow form(options);
    form.show();
    QElapsedTimer clock;
    clock.start();
    while (form.firstShowPending() && clock.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    form.showNormal();
    const auto* log = form.findChild<QPlainTextEdit*>(QStringLiteral("statusLog"));
    const long before = residentKiB();
    long peak = before;
    int longestStallMs = 0;
    int maxBlocks = 0;
    qint64 lastBeat = clock.elapsed();
    QTimer heartbeat;
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longestStallMs = std::max<int>(longestStallMs, static_cast<int>(now - lastBeat - 10));
        lastBeat = now;
        peak = std::max(peak, residentKiB());
        maxBlocks = std::max(maxBlocks, log->document()->blockCount());
    });
    heartbeat.start(10);
    std::atomic<int> sent{0};
    const int total = rate * seconds;
    const int shownBefore = form.balloonsShown();
    std::thread sender(sendFlood, port, rate, total, std::ref(sent));
    const qint64 floodStart = clock.elapsed();
    while (sender.joinable() && sent.load() < total &&
           clock.elapsed() - floodStart < 1000LL * seconds + 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    sender.join();
    const qint64 floodEnd = clock.elapsed();
    // Let the window drain what is queued, then give memory a moment to settle.
    while (clock.elapsed() - floodEnd < 3000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    const int loggedByDrain = form.balloonsShown() - shownBefore;
    // One more datagram after the flood must still reach the log: the window goes on listening.
    // It is logged after everything queued before it.
    const QString marker = QStringLiteral("marker after the flood");
    QUdpSocket markerSender;
    markerSender.writeDatagram(marker.toUtf8(), QHostAddress(QHostAddress::LocalHost), port);
    const qint64 markerSent = clock.elapsed();
    while (form.balloonText() != marker && clock.elapsed() - markerSent < 60000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    const bool markerLogged = form.balloonText() == marker;
    const int logged = form.balloonsShown() - shownBefore - (markerLogged ? 1 : 0);
    std::printf("sent %d datagrams in %.2f s (%d/s asked)\n", sent.load(),
                static_cast<double>(floodEnd - floodStart) / 1000.0, rate);
    std::printf("logged %d within 3 s of the flood's end, %d in all, lost %d (%.1f%%)\n",
                loggedByDrain, logged, sent.load() - logged,
                100.0 * (sent.load() - logged) / std::max(1, sent.load()));
    std::printf("longest event-loop stall %d ms; log at most %d lines, now %d\n", longestStallMs,
                maxBlocks, log->document()->blockCount());
    std::printf("marker after the flood: %s after %lld ms\n", markerLogged ? "logged" : "LOST",
                static_cast<long long>(clock.elapsed() - markerSent));
    std::printf("resident memory: before %ld KiB, peak %ld KiB, after %ld KiB\n", before, peak,
                residentKiB());
    std::filesystem::remove_all(folder);
    return markerLogged ? 0 : 1;
}
