// Keeping a rich text's runs in step with its text.
#include "engine/report/TextRuns.h"

#include <algorithm>

namespace tarn::engine {

// Each run is clipped to [from, to) and shifted so that `from` becomes 0, and runs outside the
// range are dropped; for example, a run at 2 of length 5 with from 4 and to 10 becomes a run at 0
// of length 3.
std::vector<TextRun> runsWithin(const std::vector<TextRun>& runs, std::size_t from,
                                std::size_t to) {
    std::vector<TextRun> within;
    for (const auto& run : runs) {
        const auto start = std::max(run.start, from);
        const auto end = std::min(run.start + run.length, to);
        if (start < end) {
            within.push_back({start - from, end - start, run.font});
        }
    }
    return within;
}

void replaceText(PreparedText& text, std::size_t at, std::size_t length,
                 std::u16string_view replacement) {
    text.text.replace(at, length, replacement);
    // The signed change in length: positive when the replacement is longer, negative when it is
    // shorter.
    const auto grown =
        static_cast<std::ptrdiff_t>(replacement.size()) - static_cast<std::ptrdiff_t>(length);
    for (auto& run : text.runs) {
        // Runs starting after `at` move by `grown`, and the run that holds `at` grows by it; with
        // runs {0,5} and {5,5}, replacing 2 units at 3 with 4 gives {0,7} and {7,5}. A run
        // starting exactly at `at` is the one that grows.
        if (run.start > at) {
            run.start = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(run.start) + grown);
        } else if (at < run.start + run.length) {
            run.length = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(run.length) + grown);
        }
    }
}

}  // namespace tarn::engine
