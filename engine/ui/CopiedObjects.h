// Objects copied in the designer, and their form on the system clipboard: a report file whose
// root holds one TarnCopiedObject element per object, with the band it lay in and its place on
// the paper, so that a paste in another designer window or process finds them again.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/report/PreparedPage.h"
#include "engine/report/ReportObject.h"

namespace tarn::ui {

struct CopiedObject {
    std::unique_ptr<engine::ReportObject> object;
    std::u16string bandName;  // the band a view lay in; empty for bands and page views
    engine::PixelRect place;  // on the paper
};

// Whether the designer copies and pastes the object: bands and views, not pages or the report.
bool isCopyable(const engine::ReportObject& object);

std::string encodeCopiedObjects(std::span<const CopiedObject> objects);
// Nothing when the text is not a designer clipboard, or holds anything but bands with their
// views and views (pages, reports, bands inside bands, places that are not numbers): content
// from elsewhere on the clipboard must not reach the report.
std::optional<std::vector<CopiedObject>> decodeCopiedObjects(std::string_view text);

}  // namespace tarn::ui
