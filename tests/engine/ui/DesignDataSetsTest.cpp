// What the designer's data tree holds: the data page's user data sets with their fields and the
// elements of registered kinds with the kind's fields, then the sets only named elsewhere; the
// field list as stored and shown; what a dragged field carries and the text it becomes.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/ui/DesignDataSets.h"
#include "fakes/TempFolder.h"

namespace tarn::ui {
namespace {

using Fields = std::vector<std::u16string>;

// Field lists are stored with CR LF between names, written &#13;&#10; in the attributes; one set
// uses Fields and another Fields.Text, and Plain has no UserName at all.
constexpr const char* kReportFile = R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport Version="4.15" ScriptLanguage="PascalScript" ScriptText.Text="begin&#13;&#10;end.">
  <Datasets>
    <item DataSet="UserDataSet1" DataSetName="Rows"/>
    <item DataSet="frxDBDataset1" DataSetName="frxDBDataset1"/>
  </Datasets>
  <TfrxDataPage Name="Data" Height="1000" Width="1000">
    <TfrxUserDataSet Name="UserDataSet1" UserName="Rows" Fields="Code&#13;&#10;Title&#13;&#10;Sum"/>
    <TLedgerDataSet Name="LedgerDataSet1" UserName="Ledger" Folder="x"/>
    <TfrxUserDataSet Name="Plain" Fields.Text="One&#13;&#10;Two"/>
    <TUnknownSet Name="Mystery" UserName="Mystery"/>
  </TfrxDataPage>
  <TfrxReportPage Name="Page1"/>
</TfrxReport>
)";

engine::DataSetKind ledgerKind() {
    // A kind naming the class TLedgerDataSet with its description and three field names; elements
    // of that class get these fields.
    return {u"TLedgerDataSet", u"Ledger records", {u"File", u"RecNo", u"Amount"}, {}, {}};
}

TEST(DesignDataSetsTest, ListsTheDataPagesSetsThenTheListedAndTheHostsOwn) {
    fakes::TempFolder folder;
    const auto file = folder.path() / "sets.fr3";
    std::ofstream(file, std::ios::binary) << kReportFile;
    engine::Report report;
    report.loadFromFile(file);
    // The kind is registered after loading and the ledger element still counts, so kinds are
    // looked up when the list is built.
    report.registerDataSetKind(ledgerKind());
    // The host's own set, and one it offers that the report already has.
    const std::u16string extra[] = {u"HostSet", u"rows"};
    const std::vector<DesignDataSet> sets = designDataSetsOf(report, extra);
    struct Expected {
        std::u16string name;
        std::u16string userName;
        DataSetOrigin origin;
        Fields fields;
    };
    // Order: the data page's sets in file order, then names from the Datasets list not already
    // present, then the host's extras. Plain, lacking UserName, shows its Name as its user name;
    // frxDBDataset1 and HostSet carry no fields.
    const Expected expected[] = {
        {u"UserDataSet1", u"Rows", DataSetOrigin::UserDataSet, {u"Code", u"Title", u"Sum"}},
        {u"LedgerDataSet1",
         u"Ledger",
         DataSetOrigin::RegisteredKind,
         {u"File", u"RecNo", u"Amount"}},
        {u"Plain", u"Plain", DataSetOrigin::UserDataSet, {u"One", u"Two"}},
        {u"frxDBDataset1", u"frxDBDataset1", DataSetOrigin::Listed, {}},
        {u"HostSet", u"HostSet", DataSetOrigin::Listed, {}},
    };
    ASSERT_EQ(sets.size(), std::size(expected));
    for (std::size_t index = 0; index < sets.size(); ++index) {
        // Narrows each UTF-16 unit to a char, which is enough for these ASCII names.
        SCOPED_TRACE(std::string(expected[index].name.begin(), expected[index].name.end()));
        EXPECT_EQ(sets[index].name, expected[index].name);
        EXPECT_EQ(sets[index].userName, expected[index].userName);
        EXPECT_EQ(sets[index].origin, expected[index].origin);
        EXPECT_EQ(sets[index].fields, expected[index].fields);
    }
    EXPECT_EQ(sets[1].description, u"Ledger records");
    EXPECT_EQ(sets[1].className, u"TLedgerDataSet");

    // An element of a kind not registered is no data set of the tree.
    engine::Report bare;
    bare.loadFromFile(file);
    const std::vector<DesignDataSet> without = designDataSetsOf(bare, {});
    // Without registration neither Ledger nor the unknown Mystery appears.
    EXPECT_TRUE(std::none_of(without.begin(), without.end(), [](const DesignDataSet& set) {
        return set.userName == u"Ledger" || set.userName == u"Mystery";
    }));
    // isDataSetElement agrees with the list: true for the ledger element only once its kind is
    // registered, false for an unknown kind or a page.
    EXPECT_TRUE(isDataSetElement(report, *report.findObject(u"LedgerDataSet1")));
    EXPECT_FALSE(isDataSetElement(bare, *bare.findObject(u"LedgerDataSet1")));
    EXPECT_FALSE(isDataSetElement(report, *report.findObject(u"Mystery")));
    EXPECT_FALSE(isDataSetElement(report, *report.findObject(u"Page1")));
}

TEST(DesignDataSetsTest, FieldListsAsStoredAndAsShown) {
    struct Case {
        std::u16string_view stored;
        std::u16string_view shown;
    };
    // Stored lists split on CR LF or a bare LF, drop empty lines such as the trailing pair, and
    // are shown joined by "; ".
    const Case cases[] = {
        {u"", u""},
        {u"Code", u"Code"},
        {u"Code\r\nTitle\r\nSum", u"Code; Title; Sum"},
        {u"Code\nTitle\r\n\r\n", u"Code; Title"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fieldsForDisplay(c.stored), c.shown)
            << std::string(c.stored.begin(), c.stored.end());
    }
    // The reverse splits on ; and , trims spaces and drops empty names: " Code ;Title,, Sum ;"
    // becomes Code, Title and Sum joined with CR LF.
    EXPECT_EQ(fieldsForFile(u" Code ;Title,, Sum ;"), u"Code\r\nTitle\r\nSum");
    EXPECT_EQ(fieldsForFile(u""), u"");
    EXPECT_EQ(fieldNamesOf(u"A\r\nB"), (Fields{u"A", u"B"}));
}

TEST(DesignDataSetsTest, ADraggedFieldCarriesItsSetAndBecomesTheFieldsText) {
    // A field expression puts the set's user name and the quoted field name inside brackets.
    EXPECT_EQ(fieldExpression(u"Ledger", u"Amount"), u"[Ledger.\"Amount\"]");
    const std::u16string text = dragTextOf({u"Ledger", u"kal_code"});
    const std::optional<DraggedField> back = draggedFieldOf(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->dataSet, u"Ledger");
    EXPECT_EQ(back->field, u"kal_code");
    // Refused texts: empty, no line feed, an empty set or an empty field around the line feed, and
    // three parts.
    for (std::u16string_view other : {u"", u"Ledger", u"\nAmount", u"Ledger\n", u"a\nb\nc"}) {
        EXPECT_FALSE(draggedFieldOf(other).has_value()) << std::string(other.begin(), other.end());
    }
    const DesignDataSet sets[] = {
        {u"L", u"Ledger", {}, {}, {u"Kind", u"Date"}, DataSetOrigin::RegisteredKind},
        {u"H", u"HostSet", {}, {}, {}, DataSetOrigin::Listed},
    };
    // Choices are built from the user name, Ledger rather than L, one for each field in order;
    // HostSet, with no fields, adds none.
    EXPECT_EQ(conditionChoicesOf(sets), (Fields{u"Ledger.\"Kind\"", u"Ledger.\"Date\""}));
}

}  // namespace
}  // namespace tarn::ui
