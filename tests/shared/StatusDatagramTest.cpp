// Status datagrams over real loopback UDP.
#include <gtest/gtest.h>

#include <asio.hpp>

#include "platform/TextCodec.h"
#include "shared/StatusDatagram.h"
#include "shared/StatusLog.h"
#include "shared/UdpDatagramSender.h"

namespace tarn {
namespace {

class LoopbackReceiver {
public:
    LoopbackReceiver() : m_socket(m_context, {asio::ip::make_address("127.0.0.1"), 0}) {}
    std::uint16_t port() const { return m_socket.local_endpoint().port(); }
    std::string receive() {
        std::string buffer(70000, '\0');
        const std::size_t n = m_socket.receive(asio::buffer(buffer));
        buffer.resize(n);
        return buffer;
    }

private:
    asio::io_context m_context;
    asio::ip::udp::socket m_socket;
};

TEST(StatusDatagramTest, PersianTextArrivesUnchangedAndEmptyTextAsEmptyDatagram) {
    LoopbackReceiver receiver;
    UdpDatagramSender sender("127.0.0.1", receiver.port());
    const std::u16string text = u"جمع فروش\r\n1401/09/20 12,500";
    sender.send(encodeStatusDatagram(text));
    sender.send(encodeStatusDatagram(u""));
    sender.send(encodeStatusDatagram(kInitialStatusText));
    EXPECT_EQ(platform::utf8ToUtf16(receiver.receive()), text);
    EXPECT_EQ(receiver.receive(), "");
    EXPECT_EQ(receiver.receive(), "Not Start ");
}

TEST(StatusDatagramTest, SendingWithNobodyListeningIsSilentlyLost) {
    std::uint16_t port;
    {
        LoopbackReceiver gone;
        port = gone.port();
    }
    UdpDatagramSender sender("127.0.0.1", port);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NO_THROW(sender.send("lost"));
    }
}

TEST(StatusDatagramTest, OversizedTextIsCutAtACharacterBoundary) {
    const std::u16string text(40000, u'ب');  // two bytes each: 80000 bytes
    const std::string payload = encodeStatusDatagram(text);
    EXPECT_EQ(payload.size(), 65506u);
    EXPECT_EQ(platform::utf8ToUtf16(payload), std::u16string(32753, u'ب'));
    LoopbackReceiver receiver;
    UdpDatagramSender sender("127.0.0.1", receiver.port());
    sender.send(payload);
    EXPECT_EQ(receiver.receive(), payload);
}

TEST(StatusDatagramTest, LongDatagramIsShownCutAfter1000Bytes) {
    LoopbackReceiver receiver;
    UdpDatagramSender sender("127.0.0.1", receiver.port());
    // 999 ASCII bytes, then a two-byte letter cut in half by the limit, then more.
    const std::string payload = std::string(999, 'a') + "\xD8\xA8" + std::string(499, 'z');
    ASSERT_EQ(payload.size(), 1500u);
    sender.send(payload);
    const StatusLogEntry entry = statusLogEntry(receiver.receive(), 0, u"now");
    EXPECT_EQ(entry.lines[0], std::u16string(999, u'a') + u"\uFFFD");
}

}  // namespace
}  // namespace tarn
