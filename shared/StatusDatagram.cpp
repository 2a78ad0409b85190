// Encoding of the status datagram's payload.
#include "shared/StatusDatagram.h"

#include "platform/TextCodec.h"

namespace tarn {

std::string encodeStatusDatagram(std::u16string_view statusText) {
    std::string payload = platform::utf16ToUtf8(statusText);
    if (payload.size() <= kMaxDatagramPayload) {
        return payload;
    }
    std::size_t cut = kMaxDatagramPayload;
    // Step back over continuation bytes so that no character is split.
    while (cut > 0 && (static_cast<unsigned char>(payload[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    payload.resize(cut);
    return payload;
}

}  // namespace tarn
