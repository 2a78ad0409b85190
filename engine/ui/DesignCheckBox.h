// A check box view (TfrxCheckBoxView) in the designer: the properties a new one starts with and
// its drawing on the design page, a square box with the mark of its CheckStyle when Checked.
#pragma once

#include <string_view>

#include "engine/report/PreparedPage.h"
#include "engine/report/ReportObject.h"

namespace tarn::ui {

inline constexpr std::u16string_view kCheckBoxClass = u"TfrxCheckBoxView";

// The marks a check box draws, as report files name them, the usual one first. Keep in step with
// the marks addCheckBoxItems draws.
inline constexpr std::u16string_view kCheckStyles[] = {u"csCheck", u"csCross", u"csLineCross",
                                                       u"csPlus"};

// Checked, CheckStyle and Expression, written out so that the file says what the box shows.
void setCheckBoxDefaults(engine::ReportObject& checkBox);

// The box (the largest square centred in the view's rect on the paper) and, when checked, its
// mark, drawn in CheckColor.
void addCheckBoxItems(const engine::ReportObject& checkBox, const engine::PixelRect& rect,
                      engine::PreparedPage& layout);

}  // namespace tarn::ui
