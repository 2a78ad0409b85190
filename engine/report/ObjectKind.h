// What an element of a report file is, decided once from its class name.
#pragma once

#include <cstdint>
#include <string_view>

namespace tarn::engine {

enum class ObjectKind : std::uint8_t {
    Report,      // TfrxReport, the root
    DataPage,    // TfrxDataPage: holds no printable objects
    ReportPage,  // TfrxReportPage
    DialogPage,  // TfrxDialogPage
    Band,        // TfrxReportTitle, TfrxMasterData, ...
    Memo,        // TfrxMemoView
    SysMemo,     // TfrxSysMemoView
    Line,        // TfrxLineView
    Shape,       // TfrxShapeView
    Picture,     // TfrxPictureView
    Barcode,     // TfrxBarCodeView, TfrxBarcode2DView
    CheckBox,    // TfrxCheckBoxView
    RichText,    // TfrxRichView
    OtherView,   // any other TfrxXxxView or dialog control: positioned, not drawn
    Other,       // Datasets, Variables, item, Style and anything unknown
};

// Keep in step with the band class names in ObjectKind.cpp.
enum class BandKind : std::uint8_t {
    None,
    ReportTitle,
    ReportSummary,
    PageHeader,
    PageFooter,
    Header,
    Footer,
    MasterData,
    DetailData,
    GroupHeader,
    GroupFooter,
    ColumnHeader,
    ColumnFooter,
    Child,
    Overlay,
    Other,
};

ObjectKind objectKindOf(std::u16string_view className);
BandKind bandKindOf(std::u16string_view className);

}  // namespace tarn::engine
