// Reading the preview's button list.
#include "engine/ui/PreviewButtons.h"

#include <iterator>
#include <optional>
#include <string>

namespace tarn::ui {
namespace {

struct ButtonName {
    std::u16string_view name;
    PreviewButton button;
};

// pbExportQuick shares the PDF export, the only export there is.
constexpr ButtonName kButtonNames[] = {
    {u"pbPrint", PreviewButton::Print},         {u"pbExport", PreviewButton::Export},
    {u"pbExportQuick", PreviewButton::Export},  {u"pbZoom", PreviewButton::Zoom},
    {u"pbFind", PreviewButton::Find},           {u"pbPageSetup", PreviewButton::PageSetup},
    {u"pbNavigator", PreviewButton::Navigator},
};

std::u16string_view trimmed(std::u16string_view text) {
    while (!text.empty() && (text.front() == u' ' || text.front() == u'[')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == u' ' || text.back() == u']')) {
        text.remove_suffix(1);
    }
    return text;
}

// Files may write the set as a number: bit i is the i-th name of this list, the order in which
// the names are listed in files.
constexpr std::u16string_view kSetOrder[] = {
    u"pbPrint",     u"pbLoad",        u"pbSave",      u"pbExport", u"pbZoom",
    u"pbFind",      u"pbOutline",     u"pbPageSetup", u"pbTools",  u"pbEdit",
    u"pbNavigator", u"pbExportQuick", u"pbNoClose",
};

// "4095" as the names it stands for; nullopt when the text is not a number.
std::optional<std::u16string> namesOfNumber(std::u16string_view text) {
    if (text.empty() || text.size() > 9) {
        return std::nullopt;
    }
    unsigned long value = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<unsigned long>(c - u'0');
    }
    std::u16string names;
    for (std::size_t bit = 0; bit < std::size(kSetOrder); ++bit) {
        if ((value >> bit) & 1U) {
            names += std::u16string(kSetOrder[bit]) + u",";
        }
    }
    return names;
}

}  // namespace

PreviewButtons PreviewButtons::parse(std::u16string_view list) {
    PreviewButtons buttons;
    bool close = true;
    list = trimmed(list);
    const std::optional<std::u16string> fromNumber = namesOfNumber(list);
    if (fromNumber) {
        list = *fromNumber;
    }
    while (!list.empty()) {
        const std::size_t comma = list.find(u',');
        const std::u16string_view item = trimmed(list.substr(0, comma));
        list = comma == std::u16string_view::npos ? std::u16string_view() : list.substr(comma + 1);
        if (item == u"pbNoClose") {
            close = false;
        }
        for (const ButtonName& known : kButtonNames) {
            if (item == known.name) {
                buttons.m_bits |= static_cast<std::uint16_t>(known.button);
            }
        }
    }
    if (close) {
        buttons.m_bits |= static_cast<std::uint16_t>(PreviewButton::Close);
    }
    return buttons;
}

}  // namespace tarn::ui
