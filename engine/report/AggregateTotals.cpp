// The totals behind aggregate calls.
#include "engine/report/AggregateTotals.h"

#include "engine/data/RowWalk.h"

namespace tarn::engine {
namespace {

// Private-use characters cannot appear in a variable name a report file gives.
constexpr char16_t kStandInMark = u'\uE010';

bool isPageScope(const ReportObject* band) {
    if (!band) {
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

void AggregateTotals::Total::reset() {
    sum = 0;
    count = 0;
    extreme = script::Value();
}

std::u16string AggregateTotals::add(const AggregateCall& call, const ReportObject& dataBand,
                                    const ReportObject* scopeBand) {
    m_totals.push_back({call, &dataBand, scopeBand, 0, 0, script::Value()});
    auto number = std::to_string(m_totals.size() - 1);
    std::u16string name(1, kStandInMark);
    name.append(number.begin(), number.end());
    return name;
}

void AggregateTotals::resetScope(const ReportObject& scopeBand) {
    for (auto& total : m_totals) {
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
    for (auto& total : m_totals) {
        if (total.dataBand != &dataBand ||
            (!shown && !(total.call.flags & kAggregateCountsHiddenRows))) {
            continue;
        }
        ++total.count;
        if (total.call.function == AggregateFunction::Count) {
            continue;
        }
        auto value = evaluate(total.call.expression);
        if (total.call.function == AggregateFunction::Min ||
            total.call.function == AggregateFunction::Max) {
            if (value.type() == script::ValueType::Null ||
                value.type() == script::ValueType::Unassigned) {
                continue;
            }
            const bool first = total.extreme.type() == script::ValueType::Unassigned;
            const int order = first ? 0 : compareValues(value, total.extreme);
            if (first || (total.call.function == AggregateFunction::Min ? order < 0 : order > 0)) {
                total.extreme = std::move(value);
            }
            continue;
        }
        if (value.type() != script::ValueType::Null) {
            total.sum += value.toDouble();
        }
    }
}

std::optional<script::Value> AggregateTotals::valueOf(std::u16string_view name) const {
    if (name.size() < 2 || name[0] != kStandInMark) {
        return std::nullopt;
    }
    std::size_t index = 0;
    for (char16_t c : name.substr(1)) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        index = index * 10 + static_cast<std::size_t>(c - u'0');
    }
    if (index >= m_totals.size()) {
        return std::nullopt;
    }
    const auto& total = m_totals[index];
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
