// Groups a page's memos into printed lines.
#include "engine/export/BandLines.h"

#include <algorithm>
#include <cmath>

#include "platform/TextCodec.h"

namespace tarn::report_export {
namespace {

// Memos of one band line share their top; a line of a band drawn a pixel lower is the same line
// to a reader.
constexpr double kSameLine = 2.0;

bool blank(const std::u16string& text) {
    return std::all_of(text.begin(), text.end(), [](char16_t c) {
        return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\u00A0';
    });
}

// The top of the line the text belongs to: its view's top.
double rowTop(const engine::PreparedText& text) {
    return text.rect.top - text.rowRise;
}

}  // namespace

std::vector<Row> bandLines(const std::vector<engine::PreparedPage>& pages) {
    std::vector<Row> rows;
    for (const auto& page : pages) {
        std::vector<const engine::PreparedText*> texts;
        for (const auto& item : page.items) {
            if (const auto* text = std::get_if<engine::PreparedText>(&item);
                text && !blank(text->text)) {
                texts.push_back(text);
            }
        }
        std::stable_sort(texts.begin(), texts.end(),
                         [](const auto* a, const auto* b) { return rowTop(*a) < rowTop(*b); });
        for (std::size_t first = 0; first < texts.size();) {
            std::size_t end = first + 1;
            while (end < texts.size() && rowTop(*texts[end]) - rowTop(*texts[first]) <= kSameLine) {
                ++end;
            }
            std::vector<const engine::PreparedText*> line(texts.begin() + static_cast<long>(first),
                                                          texts.begin() + static_cast<long>(end));
            std::stable_sort(line.begin(), line.end(), [](const auto* a, const auto* b) {
                return a->rect.left < b->rect.left;
            });
            Row& row = rows.emplace_back();
            for (const auto* text : line) {
                row.push_back(Cell{text->text, text->shown, text->font.bold, text->rightToLeft});
            }
            first = end;
        }
    }
    return rows;
}

std::string cellText(const Cell& cell) {
    std::string text = platform::utf16ToUtf8(cell.text);
    for (auto at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) {
        text.erase(at, 1);
    }
    return text;
}

}  // namespace tarn::report_export
