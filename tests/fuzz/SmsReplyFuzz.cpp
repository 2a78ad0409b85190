// libFuzzer target: arbitrary bytes as the SMS gateway's reply, read as the client reads it
// (each byte as Latin-1), through the parsing of its payload and result code.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "net/SmsGateway.h"
#include "platform/TextCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view reply(reinterpret_cast<const char*>(data), size);
    (void)tarn::net::SmsGateway::smsResultText(tarn::platform::latin1ToUtf16(reply));
    return 0;
}
