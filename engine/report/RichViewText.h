// Rich views (TfrxRichView) in preparation: the RTF of RichEdit.PropData read into plain text
// with its font runs, the memo expressions in each run expanded as a memo's are.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/report/PreparedPage.h"
#include "engine/report/ReportObject.h"
#include "engine/report/ViewStyle.h"

namespace tarn::engine {

using TextExpander = std::function<std::u16string(std::u16string_view text)>;

// The view as drawn in `rect`: `expand` gives each run's text with its expressions' values.
PreparedText richViewText(const ReportObject& view, const PixelRect& rect,
                          const StyleSources& sources, const TextExpander& expand);

// What of the view's rich text is not drawn as written ("its pictures are not drawn"), each
// once.
std::vector<std::string> droppedRichParts(const ReportObject& view);

}  // namespace tarn::engine
