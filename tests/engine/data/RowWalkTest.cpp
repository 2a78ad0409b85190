// The rows a band prints: filter, stable sort on several keys, group starts and ends, and a set
// that only goes forward.
#include <gtest/gtest.h>

#include "engine/data/RowWalk.h"
#include "engine/data/TableDataSet.h"

namespace tarn::engine {
namespace {

using script::Value;

TableDataSet cities() {
    TableDataSet set({u"Region", u"City", u"Amount"});
    const struct {
        const char16_t* region;
        const char16_t* city;
        int amount;
    } rows[] = {{u"South", u"Cary", 7}, {u"North", u"Ames", 20}, {u"North", u"Bly", 5},
                {u"South", u"Cary", 3}, {u"North", u"Ames", 10}, {u"West", u"Dale", 7}};
    for (const auto& r : rows) {
        set.addRow(
            {Value(std::u16string(r.region)), Value(std::u16string(r.city)), Value(r.amount)});
    }
    return set;
}

// Each printed row as "row:groupStart:groupEndAfter".
std::vector<std::string> walked(DataSet& set, RowSelection selection) {
    RowWalk walk(set, std::move(selection));
    std::vector<std::string> rows;
    for (bool more = walk.start(); more; more = walk.advance()) {
        rows.push_back(std::to_string(set.rowIndex()) + ":" + std::to_string(walk.groupStart()) +
                       ":" + std::to_string(walk.groupEndAfterCurrent()));
    }
    return rows;
}

TEST(RowWalkTest, SortsStablyOnSeveralKeysAndMarksGroups) {
    auto set = cities();
    RowSelection selection;
    selection.sort = {{0, false}, {2, true}};  // Region, then Amount largest first
    selection.groupLevels = 2;
    selection.condition = [&](std::size_t level) { return set.value(level); };  // Region, City
    // North: Ames 20 (1), Ames 10 (4), Bly 5 (2); South: Cary 7 (0), Cary 3 (3); West: Dale (5).
    EXPECT_EQ(walked(set, selection),
              (std::vector<std::string>{"1:0:2", "4:2:1", "2:1:0", "0:0:2", "3:2:0", "5:0:0"}));
}

TEST(RowWalkTest, EqualKeysKeepTheSetsOrder) {
    auto set = cities();
    RowSelection selection;
    selection.sort = {{2, false}};  // rows 0 and 5 both have 7
    EXPECT_EQ(walked(set, selection),
              (std::vector<std::string>{"3:0:0", "2:0:0", "0:0:0", "5:0:0", "4:0:0", "1:0:0"}));
}

// A set that reaches its rows only one after another, as a script-filled set does.
class ForwardOnly final : public DataSet {
public:
    explicit ForwardOnly(TableDataSet rows) : m_rows(std::move(rows)) {}
    const std::vector<std::u16string>& fieldNames() const override { return m_rows.fieldNames(); }
    void first() override {
        ++firsts;
        m_rows.first();
    }
    void next() override { m_rows.next(); }
    bool eof() const override { return m_rows.eof(); }
    std::size_t rowIndex() const override { return m_rows.rowIndex(); }
    Value value(std::size_t field) const override { return m_rows.value(field); }
    int firsts = 0;

private:
    TableDataSet m_rows;
};

TEST(RowWalkTest, FiltersAndGroupsASetThatOnlyGoesForward) {
    ForwardOnly set(cities());
    RowSelection selection;
    selection.filter = [&] { return set.value(2).toInt32() > 4; };
    selection.groupLevels = 1;
    selection.condition = [&](std::size_t) { return set.value(0); };
    // Unsorted groups start wherever the condition changes; row 3 is left out, so the groups are
    // South (0), North (1, 2, 4) and West (5).
    EXPECT_EQ(walked(set, selection),
              (std::vector<std::string>{"0:0:0", "1:0:1", "2:1:1", "4:1:0", "5:0:0"}));
    EXPECT_EQ(set.firsts, 2);  // one pass to plan the groups, one to print
    RowSelection sorting;
    sorting.sort = {{0, false}};
    EXPECT_THROW(RowWalk(set, sorting), std::logic_error);
}

}  // namespace
}  // namespace tarn::engine
