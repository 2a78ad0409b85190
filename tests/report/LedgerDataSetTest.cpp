// Tests of the ledger data set over real data files in temporary folders: its rows against
// Load_Data and the record rules, the edge cases of reading, its fields and its properties.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "RecordFiles.h"
#include "engine/report/ReportObject.h"
#include "fakes/LedgerOracle.h"
#include "fakes/TempFolder.h"
#include "platform/TextCodec.h"
#include "report/AccountingData.h"
#include "report/AccountingRecord.h"
#include "report/LedgerDataSet.h"
#include "report/LedgerGenerator.h"
#include "report/ReportModule.h"

namespace tarn::report {
namespace {

using fakes::TempFolder;
using script::Value;
using script::ValueType;
namespace rules = fakes::ledger_rules;

using Properties = std::vector<std::pair<std::u16string, std::u16string>>;

// One day and its two neighbours, for checking that date bounds are inclusive.
constexpr PackedJalaliDate kDay = packDate(105, 9, 22);  // 1405/09/22
constexpr PackedJalaliDate kDayBefore = packDate(105, 9, 21);
constexpr PackedJalaliDate kDayAfter = packDate(105, 9, 23);

// A record as the test writes it. The defaults, kind 1 on kDay with both codes 0 and amount 1,
// make {} a record that every case without a filter or date bound reads.
struct Rec {
    std::uint8_t kindByte = 1;
    PackedJalaliDate date = kDay;
    std::uint32_t kal = 0;
    std::uint32_t shs = 0;
    double amount = 1.0;
};

// A data file's content: absent, or records followed by extra bytes (a trailing fragment).
struct FileContent {
    bool present = true;
    std::vector<Rec> records;
    std::size_t extraBytes = 0;
};
// Not present, so writeFile leaves the file absent rather than empty.
const FileContent kMissing{false, {}, 0};

void writeFile(const std::filesystem::path& file, const FileContent& content) {
    if (content.present) {
        writeRecordFile(file, content.records, content.extraBytes);
    }
}

// The path as UTF-16 text, the form the element's properties take.
std::u16string u16(const std::filesystem::path& path) {
    return platform::utf8ToUtf16(path.string());
}

// A file that does not open reads as no bytes.
std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A TLedgerDataSet element named Ledger1, with the given attributes set in order.
std::unique_ptr<engine::ReportObject> element(const Properties& properties) {
    auto object = std::make_unique<engine::ReportObject>(u"TLedgerDataSet");
    object->setAttribute(u"Name", u"Ledger1");
    for (const auto& [name, value] : properties) {
        object->setAttribute(name, value);
    }
    return object;
}

// The set as a data band opens it: through the registered kind, from the element.
std::unique_ptr<engine::DataSet> openSet(const std::filesystem::path& folder,
                                         Properties properties) {
    // Folder always comes first and points the set at the temporary folder.
    properties.insert(properties.begin(), {u"Folder", u16(folder)});
    // Opening through the registered kind takes the same path a report takes, with the properties
    // parsed from the element's attributes.
    return ledgerDataSetKind().open(*element(properties));
}

// Throws instead of returning a value, so a missing field stops the test rather than reading a
// wrong column.
std::size_t field(const engine::DataSet& set, std::u16string_view name) {
    const auto index = set.fieldIndex(name);
    if (!index) {
        throw std::logic_error("no field " + platform::utf16ToUtf8(name));
    }
    return *index;
}

// Each row as "raz2" (file and record number), in the set's order.
std::vector<std::string> rowKeys(engine::DataSet& set) {
    // Each row's key is its file name plus RecNo, e.g. the second record of raz.dat gives "raz2".
    // RecNo counts skipped records too. The loop leaves the set at its end.
    const std::size_t file = field(set, u"File");
    const std::size_t recNo = field(set, u"RecNo");
    std::vector<std::string> keys;
    for (set.first(); !set.eof(); set.next()) {
        keys.push_back(platform::utf16ToUtf8(set.value(file).toText()) +
                       std::to_string(set.value(recNo).toInt64()));
    }
    return keys;
}

// --- against Load_Data and the record rules on generated ledgers ---

// Row 1 of the sum table rebuilt from the set's rows: each row's amount to its kind, and the
// derived columns by the record rules (cuts from the oracle) and the row's Flagged field.
std::array<double, 100> withinTotalsOfRows(engine::DataSet& set) {
    const std::size_t file = field(set, u"File");
    const std::size_t kind = field(set, u"Kind");
    const std::size_t kal = field(set, u"kal_code");
    const std::size_t shs = field(set, u"shs_code");
    const std::size_t amount = field(set, u"Amount");
    const std::size_t flagged = field(set, u"Flagged");
    // Row kinds stay below 70, so using the kind as an index stays within the 100 columns.
    std::array<double, 100> totals{};
    for (set.first(); !set.eof(); set.next()) {
        const auto k = static_cast<std::size_t>(set.value(kind).toInt32());
        const double a = set.value(amount).toDouble();
        // rbz rows add kind 52's amount to column 72 as well, and get no columns derived from
        // codes.
        if (set.value(file).toText() == u"rbz") {
            if (k == 52) {
                totals[72] += a;
            }
            totals[k] += a;
            continue;
        }
        totals[k] += a;
        const bool flaggedRow = set.value(flagged).toBoolean();
        // shs codes are cut to level 1 and kal codes to level 2 before comparing. A flagged row
        // adds to the first column of each pair, any other row to the second.
        const auto shsCut =
            rules::cutToLevel(static_cast<std::uint32_t>(set.value(shs).toInt64()), 1);
        const auto kalCut =
            rules::cutToLevel(static_cast<std::uint32_t>(set.value(kal).toInt64()), 2);
        if (shsCut == 986) {
            totals[flaggedRow ? 3 : 4] += a;
        }
        if (kalCut == 999140 || kalCut == 999141) {
            totals[flaggedRow ? 70 : 71] += a;
        }
        if (shsCut == 990) {
            totals[flaggedRow ? 72 : 73] += a;
        }
    }
    return totals;
}

// The records the rules count within the range, in the files of the folder.
std::size_t countedRecords(const std::filesystem::path& folder, std::int32_t shs, std::int32_t kal,
                           PackedJalaliDate from, PackedJalaliDate to) {
    // The same selection as the set's, counted straight from the bytes. raz.dat is checked against
    // both code filters, and rbz.dat is read only when neither filter is set, without code checks.
    // periodOf gives 1 for a date within the range.
    std::size_t count = 0;
    const auto countFile = [&](const std::string& bytes, bool withCodes) {
        for (std::size_t at = 0; at + rules::kRecordBytes <= bytes.size();
             at += rules::kRecordBytes) {
            const rules::Record r = rules::recordAt(bytes.data() + at);
            const bool codes =
                !withCodes || (rules::passes(kal, r.kal) && rules::passes(shs, r.shs));
            if (rules::isUsedKind(r.kind) && codes && rules::periodOf(r.date, from, to) == 1) {
                ++count;
            }
        }
    };
    countFile(fileBytes(folder / "raz.dat"), true);
    if (shs == 0 && kal == 0) {
        countFile(fileBytes(folder / "rbz.dat"), false);
    }
    return count;
}

// The texts go to the element's properties and the numbers to Load_Data and the oracle, so each
// case states one filter both ways. A date of 0 means no bound.
struct GeneratedCase {
    const char* name;
    std::uint64_t seed;
    std::uint64_t skippedPercent;
    std::u16string shsText;
    std::u16string kalText;
    std::u16string fromText;
    std::u16string toText;
    std::int32_t shs;
    std::int32_t kal;
    PackedJalaliDate from;
    PackedJalaliDate to;
};

constexpr PackedJalaliDate kToday = packDate(103, 5, 10);  // 1403/05/10

TEST(LedgerDataSetTest, RowsGiveLoadDataWithinRangeTotalsOnGeneratedLedgers) {
    // The cases cover no filter, one day, each bound alone, an empty range, each code filter at
    // its level, and all of them together.
    const GeneratedCase cases[] = {
        {"whole ledger", 1, 0, u"", u"", u"", u"", 0, 0, 0, 0},
        {"skipped kinds, one day", 2, 10, u"0", u"0", u"1403/05/10", u"1403/05/10", 0, 0, kToday,
         kToday},
        {"from only", 3, 5, u"", u"", u"1403/05/10", u"", 0, 0, kToday, 0},
        {"to only", 4, 5, u"", u"", u"", u"1403/05/10", 0, 0, 0, kToday},
        {"from after to", 5, 0, u"", u"", u"1403/05/11", u"1403/05/09", 0, 0, packDate(103, 5, 11),
         packDate(103, 5, 9)},
        {"shs 986 (level 1)", 6, 5, u"986", u"", u"", u"", 986, 0, 0, 0},
        {"kal 999140 (level 2)", 7, 5, u"", u"999140", u"", u"", 0, 999140, 0, 0},
        {"shs 990, kal 999141, range", 8, 5, u"990", u"999141", u"1403/05/01", u"1403/05/20", 990,
         999141, packDate(103, 5, 1), packDate(103, 5, 20)},
        {"kal 999 (level 1 of 9-digit codes)", 9, 0, u"", u"999", u"", u"", 0, 999, 0, 0},
    };
    // Each case gets a fresh folder and its own generated ledger.
    for (const GeneratedCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        LedgerOptions options;
        options.razRecords = 4000;
        options.rbzRecords = 1000;
        options.seed = c.seed;
        options.today = kToday;
        options.skippedPercent = c.skippedPercent;
        writeLedger(folder.path(), options);

        SumTable table;
        // Load_Data fills the sum table from the same files; row 1 holds the totals within the
        // range.
        Load_Data(table, u16(folder.path()), c.shs, c.kal, c.from, c.to);
        const auto oracle =
            fakes::ledgerTotals(fileBytes(folder / "raz.dat"), false, fileBytes(folder / "rbz.dat"),
                                c.shs, c.kal, c.from, c.to);
        auto set = openSet(folder.path(), {{u"ShsCode", c.shsText},
                                           {u"KalCode", c.kalText},
                                           {u"DateFrom", c.fromText},
                                           {u"DateTo", c.toText}});
        const auto totals = withinTotalsOfRows(*set);
        // Compared exactly, so the rows must add the same amounts as Load_Data and the oracle.
        for (int column = 0; column < SumTable::kColumns; ++column) {
            EXPECT_EQ(totals[column], table.at(1, column)) << "Load_Data column " << column;
            EXPECT_EQ(totals[column], oracle[1][column]) << "rules column " << column;
        }
        const std::size_t expectedRows = countedRecords(folder.path(), c.shs, c.kal, c.from, c.to);
        EXPECT_EQ(set->rowCount(), expectedRows);
        // Every case but the empty range has rows, so that none passes for want of them.
        EXPECT_EQ(expectedRows == 0, c.from != 0 && c.to != 0 && c.from > c.to);
        // The rows take no more room than a record each, reserved space included.
        const auto* ledger = dynamic_cast<const LedgerDataSet*>(set.get());
        ASSERT_NE(ledger, nullptr);
        EXPECT_LE(ledger->rowBytes(), expectedRows * 27 + 24) << "rows " << expectedRows;
    }
}

// --- edge cases of reading, through the element's properties ---

struct EdgeCase {
    const char* name;
    FileContent raz;
    FileContent rbz;
    Properties properties;
    std::vector<std::string> rows;
};

TEST(LedgerDataSetTest, ReadsTheRecordsLoadDataCountsWithinItsRange) {
    // One default record. twoRecords and threeDays follow the same pattern, with threeDays on the
    // day before, kDay and the day after.
    const std::vector<Rec> oneEach{{}};
    // The negative filter -5 passes neither code 5 nor 4294967291, which is 2^32 − 5. Any code
    // filter, even one no record passes, leaves rbz.dat out.
    const std::vector<Rec> twoRecords{{}, {}};
    // Date bounds include the days they name. Eight- and six-digit date texts are read as
    // Load_Data reads them, and DateFrom after DateTo leaves no row.
    const std::vector<Rec> threeDays{{1, kDayBefore}, {1, kDay}, {1, kDayAfter}};
    // In the first case, only the low 7 bits give the kind. 0x81 is kind 1 and kept, 0xC6 is 70
    // and skipped, 0x45 is 69 and kept, and 0x8A is 10 and kept, so raz2, raz5 and raz8 remain; in
    // rbz.dat only 0x34, kind 52, is kept. Bytes after the last whole record are ignored. Files is
    // read without regard to case.
    const EdgeCase cases[] = {
        {"kinds 0 and above 69 skipped, bit 7 ignored",
         {true, {{0x00}, {0x81}, {0x80}, {0xC6}, {0x45}, {0x46}, {0xFF}, {0x8A}}},
         {true, {{0x00}, {0x34}, {0x7F}}},
         {},
         {"raz2", "raz5", "raz8", "rbz2"}},
        {"trailing fragment ignored",
         {true, twoRecords, 10},
         {true, oneEach, 74},
         {},
         {"raz1", "raz2", "rbz1"}},
        {"missing raz.dat: no rows, rbz.dat not read", kMissing, {true, twoRecords}, {}, {}},
        {"missing rbz.dat: raz.dat rows stand", {true, twoRecords}, kMissing, {}, {"raz1", "raz2"}},
        {"empty raz.dat: rbz.dat still read", {true, {}}, {true, oneEach}, {}, {"rbz1"}},
        {"kal 12 (level 1)",
         {true, {{1, kDay, 12}, {1, kDay, 12345678}, {1, kDay, 12345}, {1, kDay, 120000}}},
         kMissing,
         {{u"KalCode", u"12"}},
         {"raz1", "raz2"}},
        {"shs 5000 (level 1)",
         {true,
          {{1, kDay, 0, 5000},
           {1, kDay, 0, 5000123},
           {1, kDay, 0, 5000999},
           {1, kDay, 0, 50001234}}},
         kMissing,
         {{u"ShsCode", u"5000"}},
         {"raz1", "raz2", "raz3"}},
        {"kal 999140 (level 2)",
         {true, {{1, kDay, 999140}, {1, kDay, 999140250}, {1, kDay, 999141}, {1, kDay, 99914}}},
         kMissing,
         {{u"KalCode", u"999140"}},
         {"raz1", "raz2"}},
        {"shs 1234567 (level 3)",
         {true, {{1, kDay, 0, 1234567}, {1, kDay, 0, 1234567890}, {1, kDay, 0, 1234}}},
         kMissing,
         {{u"ShsCode", u" +1234567 "}},
         {"raz1"}},
        {"both filters",
         {true, {{1, kDay, 12, 5000}, {1, kDay, 12, 6000}, {1, kDay, 13, 5000}}},
         kMissing,
         {{u"KalCode", u"12"}, {u"ShsCode", u"5000"}},
         {"raz1"}},
        {"negative filter passes no record",
         {true, {{1, kDay, 5}, {1, kDay, 4294967291u}}},
         {true, oneEach},
         {{u"KalCode", u"-5"}},
         {}},
        {"a filter leaves rbz.dat out",
         {true, {{1, kDay, 7}, {1, kDay, 8}}},
         {true, twoRecords},
         {{u"KalCode", u"7"}},
         {"raz1"}},
        {"a filter no record passes still leaves rbz.dat out",
         {true, {{1, kDay, 7}}},
         {true, twoRecords},
         {{u"ShsCode", u"8"}},
         {}},
        {"one day, bounds inclusive",
         {true, threeDays},
         {true, threeDays},
         {{u"DateFrom", u"1405/09/22"}, {u"DateTo", u"1405/09/22"}},
         {"raz2", "rbz2"}},
        {"from only",
         {true, threeDays},
         kMissing,
         {{u"DateFrom", u"1405/09/22"}},
         {"raz2", "raz3"}},
        {"to only", {true, threeDays}, kMissing, {{u"DateTo", u"1405/09/22"}}, {"raz1", "raz2"}},
        {"short date texts as Load_Data reads them",
         {true, threeDays},
         kMissing,
         {{u"DateFrom", u"14050922"}, {u"DateTo", u"050922"}},
         {"raz2"}},
        {"from after to: none within",
         {true, threeDays},
         {true, threeDays},
         {{u"DateFrom", u"1405/09/23"}, {u"DateTo", u"1405/09/21"}},
         {}},
        {"Files=raz", {true, oneEach}, {true, oneEach}, {{u"Files", u"raz"}}, {"raz1"}},
        {"Files=rbz", {true, oneEach}, {true, twoRecords}, {{u"Files", u"RBZ"}}, {"rbz1", "rbz2"}},
        {"Files=rbz without raz.dat: none, as Load_Data reads no rbz.dat then",
         kMissing,
         {true, oneEach},
         {{u"Files", u"rbz"}},
         {}},
        {"Files=rbz with a filter: none",
         {true, oneEach},
         {true, oneEach},
         {{u"Files", u"rbz"}, {u"KalCode", u"1"}},
         {}},
        {"empty properties take their defaults",
         {true, oneEach},
         {true, oneEach},
         {{u"Files", u""}, {u"ShsCode", u""}, {u"KalCode", u" "}, {u"DateFrom", u""}},
         {"raz1", "rbz1"}},
    };
    // Each case writes into a new folder, so a file absent in one case is truly absent.
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        writeFile(folder / "raz.dat", c.raz);
        writeFile(folder / "rbz.dat", c.rbz);
        auto set = openSet(folder.path(), c.properties);
        EXPECT_EQ(rowKeys(*set), c.rows);
        EXPECT_EQ(set->rowCount(), c.rows.size());
    }
}

TEST(LedgerDataSetTest, EmptyFolderIsTheCurrentFolder) {
    TempFolder folder;
    writeFile(folder / "raz.dat", {true, {{}, {}}});
    // The set is opened in the temporary folder, and the old folder is restored before the rows
    // are read back.
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    auto set = ledgerDataSetKind().open(*element({{u"Folder", u""}}));
    std::filesystem::current_path(before);
    EXPECT_EQ(rowKeys(*set), (std::vector<std::string>{"raz1", "raz2"}));
}

TEST(LedgerDataSetTest, PropertiesThatDoNotReadAreErrorsNamingTheProperty) {
    // 2147483648 is one past the largest signed 32-bit value. Persian digits, though read in date
    // texts, are refused here, and the message quotes them as UTF-8. Files takes only the three
    // spellings named, so a reordered pair or another separator fails.
    const std::pair<Properties, std::string> cases[] = {
        {{{u"ShsCode", u"12x"}}, "ShsCode: \"12x\" is not a whole number within 32 bits"},
        {{{u"KalCode", u"2147483648"}},
         "KalCode: \"2147483648\" is not a whole number within 32 bits"},
        {{{u"KalCode", u"1.5"}}, "KalCode: \"1.5\" is not a whole number within 32 bits"},
        {{{u"ShsCode", u"+-5"}}, "ShsCode: \"+-5\" is not a whole number within 32 bits"},
        {{{u"ShsCode", u"\u06F1\u06F2"}},
         "ShsCode: \"\xDB\xB1\xDB\xB2\" is not a whole number within 32 bits"},
        {{{u"Files", u"raz;rbz"}}, "Files: \"raz;rbz\" is none of raz,rbz, raz and rbz"},
        {{{u"Files", u"rbz,raz"}}, "Files: \"rbz,raz\" is none of raz,rbz, raz and rbz"},
        {{{u"Files", u"dat"}}, "Files: \"dat\" is none of raz,rbz, raz and rbz"},
    };
    TempFolder folder;
    for (const auto& [properties, message] : cases) {
        SCOPED_TRACE(message);
        // Any other exception type would escape the loop and fail the whole test.
        try {
            openSet(folder.path(), properties);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), message);
        }
    }
}

// --- the fields of hand-made records ---

bool sameValue(const Value& a, const Value& b) {
    // Types must match first, so Int32 37 and Int64 37 differ even though both compare through
    // toInt64. Values of other types count as equal once their types match.
    if (a.type() != b.type()) {
        return false;
    }
    switch (a.type()) {
        case ValueType::Text:
            return a.toText() == b.toText();
        case ValueType::Boolean:
            return a.toBoolean() == b.toBoolean();
        case ValueType::Int32:
        case ValueType::Int64:
            return a.toInt64() == b.toInt64();
        case ValueType::Double:
            return a.toDouble() == b.toDouble();
        default:
            return true;
    }
}

// Failure text that names the value's type along with its value.
std::string describe(const Value& v) {
    switch (v.type()) {
        case ValueType::Text:
            return "text \"" + platform::utf16ToUtf8(v.toText()) + "\"";
        case ValueType::Boolean:
            return v.toBoolean() ? "true" : "false";
        case ValueType::Int32:
            return "Int32 " + std::to_string(v.toInt64());
        case ValueType::Int64:
            return "Int64 " + std::to_string(v.toInt64());
        case ValueType::Double:
            return "Double " + std::to_string(v.toDouble());
        default:
            return "type " + std::to_string(static_cast<int>(v.type()));
    }
}

TEST(LedgerDataSetTest, FieldsOfHandMadeRecords) {
    TempFolder folder;
    // 0x00 is skipped, so rows start at raz2. 0xA5 keeps kind 37 in its low 7 bits. The kal code
    // 4000000000 lies beyond the signed 32-bit range, which is why the code fields come as Int64.
    writeFile(folder / "raz.dat", {true,
                                   {{0x00},
                                    {0xA5, packDate(105, 9, 22), 4000000000u, 986456, -1234.5},
                                    {36, packDate(100, 1, 1), 7, 0, 0.25},
                                    {36, packDate(127, 12, 30), 7, 986, 3.0}}});
    writeFile(folder / "rbz.dat", {true, {{0x34, packDate(105, 1, 1), 7, 0, 250.0}}});
    auto set = openSet(folder.path(), {});
    ASSERT_EQ(set->fieldNames(),
              (std::vector<std::u16string>{u"File", u"RecNo", u"Kind", u"Date", u"PackedDate",
                                           u"kal_code", u"shs_code", u"Amount", u"Flagged"}));
    using I64 = std::int64_t;
    using I32 = std::int32_t;
    // PackedDate agrees with offset × 512 + month × 32 + day, e.g. 105 × 512 + 9 × 32 + 22 =
    // 54070. Date gives the year as 1300 plus the offset, so 127 becomes 1427.
    const std::vector<std::vector<Value>> expected{
        {u"raz", I64{2}, I32{37}, u"1405/09/22", I32{54070}, I64{4000000000}, I64{986456}, -1234.5,
         true},
        {u"raz", I64{3}, I32{36}, u"1400/01/01", I32{51233}, I64{7}, I64{0}, 0.25, true},
        {u"raz", I64{4}, I32{36}, u"1427/12/30", I32{65438}, I64{7}, I64{986}, 3.0, false},
        {u"rbz", I64{1}, I32{52}, u"1405/01/01", I32{53793}, I64{7}, I64{0}, 250.0, false},
    };
    ASSERT_EQ(set->rowCount(), expected.size());
    set->first();
    for (std::size_t row = 0; row < expected.size(); ++row, set->next()) {
        ASSERT_FALSE(set->eof());
        EXPECT_EQ(set->rowIndex(), row);
        for (std::size_t f = 0; f < expected[row].size(); ++f) {
            const Value actual = set->value(f);
            EXPECT_TRUE(sameValue(actual, expected[row][f]))
                << "row " << row << " field " << platform::utf16ToUtf8(set->fieldNames()[f]) << ": "
                << describe(actual) << ", expected " << describe(expected[row][f]);
        }
    }
    // After the last row eof holds, and a value read there is null.
    EXPECT_TRUE(set->eof());
    EXPECT_TRUE(set->value(0).isNull());
}

TEST(LedgerDataSetTest, SeeksAnyRowAndStaysAtTheEnd) {
    TempFolder folder;
    writeFile(folder / "raz.dat", {true, {{1}, {2}, {3}}});
    auto set = openSet(folder.path(), {});
    ASSERT_TRUE(set->canSeek());
    const std::size_t kind = field(*set, u"kind");  // names are found without regard to case
    set->seek(2);
    EXPECT_EQ(set->rowIndex(), 2u);
    EXPECT_EQ(set->value(kind).toInt32(), 3);
    set->seek(0);
    EXPECT_EQ(set->value(kind).toInt32(), 1);
    // Seeking to rowCount, 3, is the end. next there leaves the index at 3, and first returns to
    // row 0.
    set->seek(3);
    EXPECT_TRUE(set->eof());
    set->next();
    EXPECT_EQ(set->rowIndex(), 3u);
    set->first();
    EXPECT_FALSE(set->eof());
    EXPECT_EQ(set->value(kind).toInt32(), 1);
}

TEST(LedgerDataSetTest, ReportModuleRegistersTheLedgerKind) {
    ReportModule module;
    const auto& kinds = module.report.dataSetKinds();
    const auto it = std::find_if(kinds.begin(), kinds.end(), [](const engine::DataSetKind& k) {
        return k.className == u"TLedgerDataSet";
    });
    ASSERT_NE(it, kinds.end());
    // Nine fields, as listed in FieldsOfHandMadeRecords, and six properties in this order with
    // these defaults; each property must carry a description.
    EXPECT_EQ(it->fieldNames.size(), 9u);
    std::vector<std::pair<std::u16string, std::u16string>> properties;
    for (const auto& property : it->properties) {
        properties.emplace_back(property.name, property.defaultValue);
        EXPECT_FALSE(property.description.empty()) << platform::utf16ToUtf8(property.name);
    }
    EXPECT_EQ(properties, (Properties{{u"Folder", u""},
                                      {u"DateFrom", u""},
                                      {u"DateTo", u""},
                                      {u"ShsCode", u"0"},
                                      {u"KalCode", u"0"},
                                      {u"Files", u"raz,rbz"}}));
}

}  // namespace
}  // namespace tarn::report
