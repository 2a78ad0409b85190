// The status datagram: one line of text from the service to the panel on UDP port 27272.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarn {

inline constexpr char kStatusHost[] = "127.0.0.1";
inline constexpr std::uint16_t kStatusPort = 27272;
// The largest payload one IPv4 UDP datagram carries.
inline constexpr std::size_t kMaxDatagramPayload = 65507;
// The status text until the first report run sets it (with its trailing blank).
inline constexpr char16_t kInitialStatusText[] = u"Not Start ";

// The payload for a status text: its UTF-8 bytes and nothing else. A text too long for one
// datagram is cut at a character boundary instead of failing to send.
std::string encodeStatusDatagram(std::u16string_view statusText);

}  // namespace tarn
