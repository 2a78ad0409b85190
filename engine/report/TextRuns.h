// Keeping a rich text's runs in step with its text when the text is cut or changed.
#pragma once

#include <string_view>
#include <vector>

#include "engine/report/PreparedPage.h"

namespace tarn::engine {

// The runs over [from, to) of the text, counted from `from`.
std::vector<TextRun> runsWithin(const std::vector<TextRun>& runs, std::size_t from, std::size_t to);

// Replaces `length` units of the text at `at`; the run that held them takes the replacement.
void replaceText(PreparedText& text, std::size_t at, std::size_t length,
                 std::u16string_view replacement);

}  // namespace tarn::engine
