// What an element of a report file is, decided once from its class name.
#include "engine/report/ObjectKind.h"

#include <array>
#include <utility>

namespace tarn::engine {
namespace {

// Keep in step with BandKind in ObjectKind.h.
constexpr std::array<std::pair<std::u16string_view, BandKind>, 18> kBands{{
    {u"TfrxReportTitle", BandKind::ReportTitle},
    {u"TfrxReportSummary", BandKind::ReportSummary},
    {u"TfrxPageHeader", BandKind::PageHeader},
    {u"TfrxPageFooter", BandKind::PageFooter},
    {u"TfrxHeader", BandKind::Header},
    {u"TfrxFooter", BandKind::Footer},
    {u"TfrxMasterData", BandKind::MasterData},
    {u"TfrxDetailData", BandKind::DetailData},
    {u"TfrxSubdetailData", BandKind::DetailData},
    {u"TfrxGroupHeader", BandKind::GroupHeader},
    {u"TfrxGroupFooter", BandKind::GroupFooter},
    {u"TfrxColumnHeader", BandKind::ColumnHeader},
    {u"TfrxColumnFooter", BandKind::ColumnFooter},
    {u"TfrxChild", BandKind::Child},
    {u"TfrxOverlay", BandKind::Overlay},
    {u"TfrxDataBand4", BandKind::DetailData},
    {u"TfrxDataBand5", BandKind::DetailData},
    {u"TfrxDataBand6", BandKind::DetailData},
}};

// This exact-name list is checked before the band names in `objectKindOf`.
constexpr std::array<std::pair<std::u16string_view, ObjectKind>, 13> kClasses{{
    {u"TfrxReport", ObjectKind::Report},
    {u"TfrxDataPage", ObjectKind::DataPage},
    {u"TfrxReportPage", ObjectKind::ReportPage},
    {u"TfrxDialogPage", ObjectKind::DialogPage},
    {u"TfrxMemoView", ObjectKind::Memo},
    {u"TfrxSysMemoView", ObjectKind::SysMemo},
    {u"TfrxLineView", ObjectKind::Line},
    {u"TfrxShapeView", ObjectKind::Shape},
    {u"TfrxPictureView", ObjectKind::Picture},
    {u"TfrxBarCodeView", ObjectKind::Barcode},
    {u"TfrxBarcode2DView", ObjectKind::Barcode},
    {u"TfrxCheckBoxView", ObjectKind::CheckBox},
    {u"TfrxRichView", ObjectKind::RichText},
}};

bool endsWith(std::u16string_view text, std::u16string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

// The lookup is linear, exact and case-sensitive. Several class names map to DetailData, and any
// name not listed gives None.
BandKind bandKindOf(std::u16string_view className) {
    for (const auto& [name, kind] : kBands) {
        if (name == className) {
            return kind;
        }
    }
    return BandKind::None;
}

// The order decides the kind: an exact class name first, then a band name, then any "Tfrx…View" or
// "Tfrx…Control" name such as "TfrxFooView", which gives OtherView. Everything else is Other.
ObjectKind objectKindOf(std::u16string_view className) {
    for (const auto& [name, kind] : kClasses) {
        if (name == className) {
            return kind;
        }
    }
    if (bandKindOf(className) != BandKind::None) {
        return ObjectKind::Band;
    }
    if (className.starts_with(u"Tfrx") &&
        (endsWith(className, u"View") || endsWith(className, u"Control"))) {
        return ObjectKind::OtherView;
    }
    return ObjectKind::Other;
}

}  // namespace tarn::engine
