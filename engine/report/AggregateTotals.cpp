// The totals behind aggregate calls.
#include "engine/report/AggregateTotals.h"

#include "engine/data/RowWalk.h"

namespace tarn::engine {
namespace {

// Private-use characters cannot appear in a variable name a report file gives.
constexpr char16_t kStandInMark = u'\uE010';
constexpr char16_t kScriptStandInMark = u'\uE011';

// Builds the mark followed by the decimal digits of number; for total 12 that is the mark then
// "12". numberAfter reads such a name back.
std::u16string numberedName(char16_t mark, std::size_t number) {
    auto digits = std::to_string(number);
    std::u16string name(1, mark);
    name.append(digits.begin(), digits.end());
    return name;
}

// Accepts only the mark followed by one to nine decimal digits, so the parsed number always fits
// in std::size_t. For example, the mark then "07" gives 7, while the mark alone or the mark then
// "1a" gives nullopt.
std::optional<std::size_t> numberAfter(char16_t mark, std::u16string_view name) {
    if (name.size() < 2 || name.size() > 10 || name[0] != mark) {
        return std::nullopt;
    }
    std::size_t number = 0;
    for (char16_t c : name.substr(1)) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        number = number * 10 + static_cast<std::size_t>(c - u'0');
    }
    return number;
}

// A null band means a view outside bands. Such totals, the page's own totals, and those printed in
// page or column headers, footers and overlays all start again with each page.
bool isPageScope(const ReportObject* band) {
    if (!band || band->kind() == ObjectKind::ReportPage) {
        return true;
    }
    switch (band->bandKind()) {
        case BandKind::PageHeader:
        case BandKind::PageFooter:
        case BandKind::ColumnHeader:
        case BandKind::ColumnFooter:
        case BandKind::Overlay:
            return true;
        default:
            return false;
    }
}

}  // namespace

// An Unassigned extreme means no value has been seen yet; addRow and valueOfTotal both test for
// it.
void AggregateTotals::Total::reset() {
    sum = 0;
    count = 0;
    extreme = script::Value();
}

std::u16string AggregateTotals::add(const AggregateCall& call, const ReportObject& dataBand,
                                    const ReportObject* scopeBand) {
    m_totals.push_back({call, &dataBand, scopeBand, 0, 0, script::Value()});
    return numberedName(kStandInMark, m_totals.size() - 1);
}

void AggregateTotals::addForScript(std::size_t scriptCall, const AggregateCall& call,
                                   const ReportObject& dataBand, const ReportObject& scopeBand) {
    m_totals.push_back({call, &dataBand, &scopeBand, 0, 0, script::Value()});
    // Each script call and scope band pair maps to one index. Adding the same pair again points
    // the map at the newer total, and the older one stays in m_totals.
    m_scriptTotals[{scriptCall, &scopeBand}] = m_totals.size() - 1;
}

std::u16string AggregateTotals::scriptStandIn(std::size_t scriptCall) {
    return numberedName(kScriptStandInMark, scriptCall);
}

std::optional<std::size_t> AggregateTotals::scriptCallOf(std::u16string_view name) {
    return numberAfter(kScriptStandInMark, name);
}

void AggregateTotals::resetScope(const ReportObject& scopeBand) {
    for (auto& total : m_totals) {
        // Running totals (kAggregateRunsOn) keep adding across scopes; every other total printed
        // in this band goes back to zero.
        if (total.scopeBand == &scopeBand && !(total.call.flags & kAggregateRunsOn)) {
            total.reset();
        }
    }
}

void AggregateTotals::resetPage() {
    for (auto& total : m_totals) {
        if (isPageScope(total.scopeBand) && !(total.call.flags & kAggregateRunsOn)) {
            total.reset();
        }
    }
}

void AggregateTotals::addRow(const ReportObject& dataBand, bool shown,
                             const std::function<script::Value(std::u16string_view)>& evaluate) {
    // A script's call has a total in each band: its expression is read once a row.
    std::vector<std::pair<std::u16string_view, script::Value>> values;
    // Caches each expression's value for this row, so several totals on the same expression
    // evaluate it once. The keys view the expression strings held in m_totals, which the loop does
    // not change.
    auto valueOfRow = [&](std::u16string_view expression) {
        for (const auto& [known, value] : values) {
            if (known == expression) {
                return value;
            }
        }
        return values.emplace_back(expression, evaluate(expression)).second;
    };
    for (auto& total : m_totals) {
        // Only totals over this data band take the row, and a hidden row counts only where the
        // call has kAggregateCountsHiddenRows.
        if (total.dataBand != &dataBand ||
            (!shown && !(total.call.flags & kAggregateCountsHiddenRows))) {
            continue;
        }
        // The count includes rows whose value is Null, so Avg divides by them too. For example,
        // rows 2, Null and 4 give sum 6, count 3 and Avg 2.
        ++total.count;
        if (total.call.function == AggregateFunction::Count) {
            continue;
        }
        auto value = valueOfRow(total.call.expression);
        if (total.call.function == AggregateFunction::Min ||
            total.call.function == AggregateFunction::Max) {
            // Null and Unassigned values take no part in MIN or MAX.
            if (value.type() == script::ValueType::Null ||
                value.type() == script::ValueType::Unassigned) {
                continue;
            }
            // The first usable value is taken without comparing. After that a strict comparison
            // keeps the earlier value on ties.
            const bool first = total.extreme.type() == script::ValueType::Unassigned;
            const int order = first ? 0 : compareValues(value, total.extreme);
            if (first || (total.call.function == AggregateFunction::Min ? order < 0 : order > 0)) {
                total.extreme = std::move(value);
            }
            continue;
        }
        // A Null row adds nothing to the sum but was still counted above.
        if (value.type() != script::ValueType::Null) {
            total.sum += value.toDouble();
        }
    }
}

std::optional<script::Value> AggregateTotals::valueOf(std::u16string_view name) const {
    // nullopt for a name without the mark or with an index past the last total.
    auto index = numberAfter(kStandInMark, name);
    if (!index || *index >= m_totals.size()) {
        return std::nullopt;
    }
    return valueOfTotal(m_totals[*index]);
}

std::optional<script::Value> AggregateTotals::scriptValueOf(std::size_t scriptCall,
                                                            const ReportObject& scopeBand) const {
    auto found = m_scriptTotals.find({scriptCall, &scopeBand});
    if (found == m_scriptTotals.end()) {
        return std::nullopt;
    }
    return valueOfTotal(m_totals[found->second]);
}

// Avg over no rows gives 0.0 rather than dividing by zero, and MIN or MAX with no value seen gives
// the integer 0.
script::Value AggregateTotals::valueOfTotal(const Total& total) {
    switch (total.call.function) {
        case AggregateFunction::Count:
            return script::Value(static_cast<std::int64_t>(total.count));
        case AggregateFunction::Sum:
            return script::Value(total.sum);
        case AggregateFunction::Avg:
            return script::Value(total.count ? total.sum / static_cast<double>(total.count) : 0.0);
        default:
            return total.extreme.type() == script::ValueType::Unassigned ? script::Value(0)
                                                                         : total.extreme;
    }
}

}  // namespace tarn::engine
