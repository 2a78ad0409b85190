// Fuzzes expression expansion in memo texts: the first bytes choose the delimiters, the rest
// is the text. Putting each expression back between its delimiters must give the text again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/report/MemoText.h"
#include "platform/TextCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    auto text = tarn::platform::utf8ToUtf16(
        std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    std::u16string open = u"[";
    std::u16string close = u"]";
    if (data[0] % 3 == 1) {
        open = u"<%", close = u"%>";
    } else if (data[0] % 3 == 2) {
        open = u"|", close = u"|";
    }
    auto same = tarn::engine::expandMemoText(
        text, open, close, [&](std::u16string_view e) { return open + std::u16string(e) + close; });
    if (same != text) {
        std::abort();
    }
    tarn::engine::expandMemoText(text, open, close,
                                 [](std::u16string_view e) { return std::u16string(e) + u"!"; });
    return 0;
}
