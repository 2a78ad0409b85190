// Status datagrams over real loopback UDP.
#include <gtest/gtest.h>

#include "fakes/LoopbackDatagramReceiver.h"
#include "platform/TextCodec.h"
#include "shared/StatusDatagram.h"
#include "shared/StatusLog.h"
#include "shared/UdpDatagramSender.h"

namespace tarn {
namespace {

using fakes::LoopbackDatagramReceiver;
using namespace std::chrono_literals;

// Loopback delivers at once; the bound only ends the wait for a datagram that was lost.
constexpr auto kWait = 5s;

TEST(StatusDatagramTest, PersianTextArrivesUnchangedAndEmptyTextAsEmptyDatagram) {
    LoopbackDatagramReceiver receiver;
    // The sender targets the receiver's ephemeral port on loopback, so the three datagrams arrive
    // in the order they were sent.
    UdpDatagramSender sender("127.0.0.1", receiver.port());
    const std::u16string text = u"جمع فروش\r\n1401/09/20 12,500";
    sender.send(encodeStatusDatagram(text));
    sender.send(encodeStatusDatagram(u""));
    sender.send(encodeStatusDatagram(kInitialStatusText));
    const auto first = receiver.receive(kWait);
    ASSERT_TRUE(first.has_value()) << "no datagram";
    EXPECT_EQ(platform::utf8ToUtf16(*first), text);
    // An empty text still produces a datagram, with an empty payload, rather than sending nothing.
    EXPECT_EQ(receiver.receive(kWait), "");
    EXPECT_EQ(receiver.receive(kWait), "Not Start ");
}

TEST(StatusDatagramTest, SendingWithNobodyListeningIsSilentlyLost) {
    std::uint16_t port;
    {
        // The receiver is destroyed at the end of this block, which leaves its port with no
        // listener.
        LoopbackDatagramReceiver gone;
        port = gone.port();
    }
    UdpDatagramSender sender("127.0.0.1", port);
    for (int i = 0; i < 3; ++i) {
        // Repeated sends to a port with no listener must not throw, even if the system reports an
        // earlier datagram as undeliverable.
        EXPECT_NO_THROW(sender.send("lost"));
    }
}

TEST(StatusDatagramTest, OversizedTextIsCutAtACharacterBoundary) {
    const std::u16string text(40000, u'ب');  // two bytes each: 80000 bytes
    const std::string payload = encodeStatusDatagram(text);
    // The 80000 bytes are cut to 65506, which is 32753 two-byte letters, so no letter is split.
    EXPECT_EQ(payload.size(), 65506u);
    EXPECT_EQ(platform::utf8ToUtf16(payload), std::u16string(32753, u'ب'));
    LoopbackDatagramReceiver receiver;
    UdpDatagramSender sender("127.0.0.1", receiver.port());
    sender.send(payload);
    EXPECT_EQ(receiver.receive(kWait), payload);
}

TEST(StatusDatagramTest, LongDatagramIsShownCutAfter1000Bytes) {
    LoopbackDatagramReceiver receiver;
    UdpDatagramSender sender("127.0.0.1", receiver.port());
    // 999 ASCII bytes, then a two-byte letter cut in half by the limit, then more.
    const std::string payload = std::string(999, 'a') + "\xD8\xA8" + std::string(499, 'z');
    ASSERT_EQ(payload.size(), 1500u);
    sender.send(payload);
    const auto received = receiver.receive(kWait);
    ASSERT_TRUE(received.has_value()) << "no datagram";
    const StatusLogEntry entry = statusLogEntry(*received, 0, u"now");
    // The orphaned first byte decodes to one U+FFFD, and everything after the limit is dropped.
    EXPECT_EQ(entry.lines[0], std::u16string(999, u'a') + u"\uFFFD");
}

}  // namespace
}  // namespace tarn
