// libFuzzer target: arbitrary bytes as a received status datagram, through the panel's decoding
// and log decision; a decoded text sent again must decode to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "shared/StatusDatagram.h"
#include "shared/StatusLog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view payload(reinterpret_cast<const char*>(data), size);
    const std::u16string text = tarn::decodeStatusPayload(payload);
    const auto entry = tarn::statusLogEntry(payload, size % 300, u"1403/05/06 10:00:00");
    if (entry.lines.size() != 3 || entry.lines[0] != text) {
        std::abort();
    }
    const std::string again = tarn::encodeStatusDatagram(text);
    if (again.size() <= tarn::kStatusDecodeLimit && tarn::decodeStatusPayload(again) != text) {
        std::abort();
    }
    return 0;
}
