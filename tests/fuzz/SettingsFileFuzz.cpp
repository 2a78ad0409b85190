// libFuzzer target: arbitrary bytes as the settings file "setup.txt", through the decoding
// and line splitting of both programs and the interval rules of the service and the panel.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "shared/SettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto lines = tarn::settingsLinesFromBytes(bytes);
    for (const auto& line : lines) {
        if (tarn::intervalFromText(line) < 1) {
            std::abort();  // the service never gets an interval below one minute
        }
        const std::int32_t panel = tarn::panelIntervalFromText(line);
        if (panel < tarn::kPanelIntervalMinimum || panel > tarn::kPanelIntervalMaximum) {
            std::abort();  // the panel's field never shows a value outside its range
        }
    }
    return 0;
}
