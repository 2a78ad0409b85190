// The data set the script fills.
#include "engine/report/UserDataSet.h"

#include <stdexcept>

#include "platform/AsciiText.h"
#include "platform/TextCodec.h"

namespace tarn::engine {

// Splits at each CR or LF, trims each piece and drops empty ones, so "A\r\nB" gives A and B. The
// loop runs while start <= size so that the piece after the last break is read; start then passes
// the size and the loop ends.
std::vector<std::u16string> fieldListOf(std::u16string_view fields) {
    std::vector<std::u16string> names;
    std::size_t start = 0;
    while (start <= fields.size()) {
        auto end = fields.find_first_of(u"\r\n", start);
        if (end == std::u16string_view::npos) {
            end = fields.size();
        }
        if (auto name = platform::trimmed(fields.substr(start, end - start)); !name.empty()) {
            names.emplace_back(name);
        }
        start = end + 1;
    }
    return names;
}

std::u16string fieldsTextOf(const ReportObject& element) {
    const auto* text = element.findAttribute(u"Fields.Text");
    // Fields.Text wins whenever it is present, even when empty.
    return text ? *text : element.attribute(u"Fields");
}

UserDataSet::UserDataSet(ReportObject& element, UserDataSetEvents& events)
    : m_element(element),
      m_events(events),
      m_fieldNames(fieldListOf(fieldsTextOf(element))),
      m_fromCurrent(element.attribute(u"RangeBegin") == u"rbCurrent") {
    // With no RangeEnd, reLast applies.
    const auto rangeEnd = element.attribute(u"RangeEnd", u"reLast");
    if (rangeEnd == u"reCurrent") {
        m_count = 1;
    } else if (rangeEnd == u"reCount") {
        // A negative RangeEndCount is clamped to zero rows.
        m_count =
            static_cast<std::size_t>(std::max<long long>(0, element.integer(u"RangeEndCount", 0)));
    } else if (element.attribute(u"OnCheckEOF").empty()) {
        throw std::runtime_error(
            "the data set has no end: its RangeEnd is " + platform::utf16ToUtf8(rangeEnd) +
            " and it has no OnCheckEOF handler (give RangeEnd reCount and RangeEndCount)");
    }
}

void UserDataSet::first() {
    // The row index is reset even under rbCurrent; only OnFirst is skipped there.
    m_row = 0;
    if (auto handler = m_element.attribute(u"OnFirst"); !handler.empty() && !m_fromCurrent) {
        m_events.raise(handler, m_element);
    }
}

void UserDataSet::next() {
    // The row index moves before OnNext runs.
    ++m_row;
    if (auto handler = m_element.attribute(u"OnNext"); !handler.empty()) {
        m_events.raise(handler, m_element);
    }
}

bool UserDataSet::eof() const {
    // A counted set ends when the row reaches the count, so reCurrent gives exactly one row and a
    // count of 0 gives none.
    if (m_count) {
        return m_row >= *m_count;
    }
    // An uncounted set asks the OnCheckEOF handler on every call.
    return m_events.checkEof(m_element.attribute(u"OnCheckEOF"), m_element);
}

script::Value UserDataSet::value(std::size_t field) const {
    auto handler = m_element.attribute(u"OnGetValue");
    // Without an OnGetValue handler, or for an index past the field list, the value is null.
    if (handler.empty() || field >= m_fieldNames.size()) {
        return script::Value::null();
    }
    return m_events.getValue(handler, m_element, m_fieldNames[field]);
}

std::optional<std::size_t> UserDataSet::rowCount() const {
    // Empty when rows end by OnCheckEOF, since their number is not known in advance.
    return m_count;
}

}  // namespace tarn::engine
