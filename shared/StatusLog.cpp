// The panel's log rule for status datagrams.
#include "shared/StatusLog.h"

#include <algorithm>

#include "platform/TextCodec.h"

namespace tarn {

// A 1200-byte payload keeps only bytes 0 to 999, so a character split by that cut reaches the
// decoder incomplete.
std::u16string decodeStatusPayload(std::string_view payload) {
    return platform::utf8ToUtf16(payload.substr(0, std::min(payload.size(), kStatusDecodeLimit)));
}

StatusLogEntry statusLogEntry(std::string_view payload, std::size_t logLineCount,
                              std::u16string receptionTime) {
    StatusLogEntry entry;
    // The count is taken before this datagram's three lines go in: a log of 201 lines is cleared,
    // one of exactly 200 is not.
    entry.clearLogFirst = logLineCount > kStatusLogLineLimit;
    std::u16string text = decodeStatusPayload(payload);
    // Copied before the move below, so the balloon and the log show the same text.
    entry.balloonText = text;
    entry.lines = {std::move(text), std::move(receptionTime), kStatusLogSeparator};
    return entry;
}

}  // namespace tarn
