// The preview's buttons as the report's PreviewOptions.Buttons lists them ("[pbPrint,pbZoom]").
#pragma once

#include <cstdint>
#include <string_view>

namespace tarn::ui {

// The buttons the preview has an action for; the others in a list are ignored.
enum class PreviewButton : std::uint16_t {
    Print = 1 << 0,      // pbPrint
    Export = 1 << 1,     // pbExport: PDF
    Zoom = 1 << 2,       // pbZoom
    Find = 1 << 3,       // pbFind
    PageSetup = 1 << 4,  // pbPageSetup
    Navigator = 1 << 5,  // pbNavigator
    Close = 1 << 6,      // pbNoClose absent
};

// The list that gives the preview every button, as a new report has it.
inline constexpr std::u16string_view kAllPreviewButtons =
    u"[pbPrint,pbLoad,pbSave,pbExport,pbZoom,pbFind,pbOutline,pbPageSetup,pbTools,pbEdit,"
    u"pbNavigator,pbExportQuick]";
// PrintOptions.Printer for the system's default printer, in the report files' own words.
inline constexpr std::u16string_view kDefaultPrinterName = u"\u067E\u064A\u0634 \u0641\u0631\u0636";

class PreviewButtons {
public:
    // The set a list names. pbNoClose removes the close button, which is otherwise there.
    static PreviewButtons parse(std::u16string_view list);
    bool has(PreviewButton button) const noexcept {
        return (m_bits & static_cast<std::uint16_t>(button)) != 0;
    }
    std::uint16_t bits() const noexcept { return m_bits; }

private:
    std::uint16_t m_bits = 0;
};

}  // namespace tarn::ui
