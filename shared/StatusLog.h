// What the panel does with a received status datagram, apart from any widget: which lines
// go into the log and what the balloon says.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarn {

inline constexpr std::size_t kStatusDecodeLimit = 1000;  // bytes of a datagram that are shown
inline constexpr std::size_t kStatusLogLineLimit = 200;  // more lines than this: clear first
inline constexpr char16_t kStatusLogSeparator[] = u"-------------------------";

struct StatusLogEntry {
    bool clearLogFirst = false;
    std::vector<std::u16string> lines;  // the text, the reception time, the separator
    std::u16string balloonText;
};

// Decodes at most the first 1000 bytes as UTF-8 (invalid sequences become U+FFFD).
std::u16string decodeStatusPayload(std::string_view payload);

// The log's reaction to one datagram. `logLineCount` is the log's own line count, wrapped
// lines included, as its widget lays it out; `receptionTime` is NowText at reception.
StatusLogEntry statusLogEntry(std::string_view payload, std::size_t logLineCount,
                              std::u16string receptionTime);

}  // namespace tarn
