// Fuzzes the RTF reader of rich views: any bytes read without a fault, into runs that lie side
// by side over the whole text, in order, none empty, and a text with no paragraph mark at its end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/report/RtfText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view rtf(reinterpret_cast<const char*>(data), size);
    const auto read = tarn::engine::readRtf(rtf, tarn::engine::FontSpec{});
    std::size_t at = 0;
    for (const auto& run : read.runs) {
        if (run.start != at || run.length == 0) {
            std::abort();
        }
        at += run.length;
    }
    if (at != read.text.size() || (!read.text.empty() && read.text.back() == u'\n')) {
        std::abort();
    }
    return 0;
}
