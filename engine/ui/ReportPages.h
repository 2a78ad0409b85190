// The report's printable pages added, deleted and put in another order, each one step of the
// designer's history.
#pragma once

#include "engine/report/ReportObject.h"
#include "engine/ui/DesignerModel.h"

namespace tarn::ui {

// A new, empty report page with a free name (Page2, ...) after the given page, on the same paper
// with the same margins, orientation and font; without one, last, from the designer's defaults.
engine::ReportObject& addReportPage(DesignerModel& model, const engine::ReportObject* after);
// Deletes the page with its bands and views; false, with nothing changed, for the report's only
// report page. Pointers into the document are invalid afterwards.
bool deleteReportPage(DesignerModel& model, const engine::ReportObject& page);
// Moves the page one place among the report pages: earlier for a negative step, later for a
// positive one. False, with nothing changed, when it is first or last already. Pointers into
// the document stay valid.
bool moveReportPage(DesignerModel& model, engine::ReportObject& page, int step);

}  // namespace tarn::ui
