// The totals behind the aggregate calls of a report's memos: each call, the data band whose
// rows it adds up and the band it prints in, which decides when it starts again (a group
// footer with its group, a footer with its data band's rows, a page footer with each page, the
// summary never).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/report/AggregateCalls.h"
#include "engine/report/ReportObject.h"
#include "engine/value/Value.h"

namespace tarn::engine {

class AggregateTotals {
public:
    // Keeps a total for the call, over the rows of dataBand, printed in scopeBand (null for a
    // view outside bands); returns the name that stands for it in the rewritten expression.
    std::u16string add(const AggregateCall& call, const ReportObject& dataBand,
                       const ReportObject* scopeBand);
    // Starts the totals printed in the band again, except running totals.
    void resetScope(const ReportObject& scopeBand);
    // Starts the totals of page and column bands (and of views outside bands) again.
    void resetPage();
    // Adds the data band's current row to the totals over it; evaluate gives the value of an
    // aggregate's expression on that row. A hidden row counts only for totals that ask for it.
    void addRow(const ReportObject& dataBand, bool shown,
                const std::function<script::Value(std::u16string_view)>& evaluate);
    // The value a stand-in name stands for; nullopt for any other name.
    std::optional<script::Value> valueOf(std::u16string_view name) const;

private:
    struct Total {
        AggregateCall call;
        const ReportObject* dataBand = nullptr;
        const ReportObject* scopeBand = nullptr;
        double sum = 0;
        long long count = 0;
        script::Value extreme;  // MIN or MAX so far
        void reset();
    };
    std::vector<Total> m_totals;
};

}  // namespace tarn::engine
