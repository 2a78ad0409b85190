// The ledger data set: the records Load_Data would count within its range, read once in blocks
// into packed rows, and the element properties that select them.
#include "report/LedgerDataSet.h"

#include <array>
#include <charconv>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/AsciiText.h"
#include "platform/TextCodec.h"
#include "report/AccountingData.h"
#include "report/AccountingRecord.h"
#include "report/JalaliCalendar.h"
#include "report/RecordFileReader.h"

namespace tarn::report {

using script::Value;

namespace {

using platform::trimmed;

static_assert(sizeof(LedgerDataSet::Row) == 24);

// Field indexes; keep in step with ledgerFieldNames.
enum LedgerField : std::size_t {
    kFileField,
    kRecNoField,
    kKindField,
    kDateField,
    kPackedDateField,
    kKalCodeField,
    kShsCodeField,
    kAmountField,
    kFlaggedField,
};

// Keep in step with LedgerField.
const std::vector<std::u16string>& ledgerFieldNames() {
    static const std::vector<std::u16string> names{u"File",     u"RecNo",      u"Kind",
                                                   u"Date",     u"PackedDate", u"kal_code",
                                                   u"shs_code", u"Amount",     u"Flagged"};
    return names;
}

constexpr std::u16string_view kClassName = u"TLedgerDataSet";
constexpr std::u16string_view kFolderProperty = u"Folder";
constexpr std::u16string_view kDateFromProperty = u"DateFrom";
constexpr std::u16string_view kDateToProperty = u"DateTo";
constexpr std::u16string_view kShsCodeProperty = u"ShsCode";
constexpr std::u16string_view kKalCodeProperty = u"KalCode";
constexpr std::u16string_view kFilesProperty = u"Files";
constexpr std::u16string_view kFilesDefault = u"raz,rbz";

struct FilesChoice {
    std::u16string_view text;
    bool raz;
    bool rbz;
};
constexpr std::array<FilesChoice, 3> kFilesChoices{{
    {kFilesDefault, true, true},
    {u"raz", true, false},
    {u"rbz", false, true},
}};

// Load_Data's account filter: 0 passes every record, any other code the records whose code cut
// to the filter's level equals it (a signed comparison, so a negative filter passes none).
class CodeFilter {
public:
    explicit CodeFilter(std::int32_t filter) : m_filter(filter), m_level(codeLevel(filter)) {}
    bool passes(std::uint32_t code) const {
        return m_filter == 0 || std::int64_t{codeAtLevel(code, m_level)} == m_filter;
    }

private:
    std::int32_t m_filter;
    int m_level;
};

bool isCountedKind(int kind) {
    return kind >= 1 && kind <= kMaxKind;
}

// Load_Data's period 1: not before from and not after to, each bound 0 when open.
bool isWithinRange(PackedJalaliDate date, PackedJalaliDate from, PackedJalaliDate to) {
    return !(from != 0 && date < from) && !(to != 0 && date > to);
}

// The whole records a file holds by its size, to reserve rows once; 0 when it cannot be sized.
std::size_t recordsIn(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    return error ? 0 : static_cast<std::size_t>(size / kRecordSize);
}

// Appends a row for every record of the file that counts, in file order; false when the file
// cannot be opened.
template <typename Counts>
bool appendRows(std::vector<LedgerDataSet::Row>& rows, const std::filesystem::path& file,
                bool fromRbz, Counts counts) {
    RecordFileReader reader(file);
    if (!reader.isOpen()) {
        return false;
    }
    std::uint32_t recordNumber = 0;
    for (auto block = reader.nextBlock(); !block.empty(); block = reader.nextBlock()) {
        for (std::size_t at = 0; at < block.size(); at += kRecordSize) {
            ++recordNumber;
            const AccountingRecord r = decodeRecord(block.data() + at);
            if (counts(r)) {
                rows.push_back({r.amount, r.kal_code, r.shs_code, recordNumber, r.date, r.kind,
                                static_cast<std::uint8_t>(fromRbz ? 1 : 0)});
            }
        }
    }
    return true;
}

std::string utf8(std::u16string_view text) {
    return platform::utf16ToUtf8(text);
}

// A property's text; an empty one takes the default, as an absent one does.
std::u16string propertyText(const engine::ReportObject& element, std::u16string_view name,
                            std::u16string_view fallback) {
    std::u16string text = element.attribute(name, fallback);
    return trimmed(text).empty() ? std::u16string(fallback) : text;
}

// An account filter property: a whole number within 32 bits, as Load_Data's shs and kal.
std::int32_t codeProperty(const engine::ReportObject& element, std::u16string_view name) {
    const std::u16string text = propertyText(element, name, u"0");
    const std::u16string_view digits = trimmed(text);
    std::string ascii;
    for (char16_t c : digits) {
        ascii += c < 0x80 ? static_cast<char>(c) : '?';
    }
    // from_chars takes a minus sign only; a plus sign before a digit is read as well.
    const std::size_t start = ascii.size() > 1 && ascii[0] == '+' && ascii[1] != '-' ? 1 : 0;
    std::int32_t value = 0;
    const auto [end, error] =
        std::from_chars(ascii.data() + start, ascii.data() + ascii.size(), value);
    if (error != std::errc{} || end != ascii.data() + ascii.size()) {
        throw std::runtime_error(utf8(name) + ": \"" + utf8(text) +
                                 "\" is not a whole number within 32 bits");
    }
    return value;
}

FilesChoice filesProperty(const engine::ReportObject& element) {
    const std::u16string text = propertyText(element, kFilesProperty, kFilesDefault);
    for (const FilesChoice& choice : kFilesChoices) {
        if (engine::sameObjectName(trimmed(text), choice.text)) {
            return choice;
        }
    }
    throw std::runtime_error(utf8(kFilesProperty) + ": \"" + utf8(text) +
                             "\" is none of raz,rbz, raz and rbz");
}

}  // namespace

LedgerDataSet::LedgerDataSet(const LedgerSelection& selection) {
    const auto raz = dataFilePath(selection.folder, u"\\raz.dat");
    const auto rbz = dataFilePath(selection.folder, u"\\rbz.dat");
    // As Load_Data: rbz.dat only without account filters, and only after raz.dat opened.
    const bool rbzRead = selection.rbzRows && selection.shs == 0 && selection.kal == 0;
    m_rows.reserve((selection.razRows ? recordsIn(raz) : 0) + (rbzRead ? recordsIn(rbz) : 0));
    const CodeFilter shs(selection.shs);
    const CodeFilter kal(selection.kal);
    const auto within = [&](PackedJalaliDate date) {
        return isWithinRange(date, selection.from, selection.to);
    };
    const bool razOpened =
        selection.razRows ? appendRows(m_rows, raz, false,
                                       [&](const AccountingRecord& r) {
                                           return isCountedKind(r.kind) && kal.passes(r.kal_code) &&
                                                  shs.passes(r.shs_code) && within(r.date);
                                       })
                          : RecordFileReader(raz).isOpen();
    if (razOpened && rbzRead) {
        appendRows(m_rows, rbz, true, [&](const AccountingRecord& r) {
            return isCountedKind(r.kind) && within(r.date);
        });
    }
    // Filters and a date range may keep few of the records reserved for.
    if (m_rows.capacity() - m_rows.size() > m_rows.size() / 8) {
        m_rows.shrink_to_fit();
    }
}

const std::vector<std::u16string>& LedgerDataSet::fieldNames() const {
    return ledgerFieldNames();
}

void LedgerDataSet::next() {
    if (!eof()) {
        ++m_current;
    }
}

void LedgerDataSet::seek(std::size_t row) {
    m_current = std::min(row, m_rows.size());
}

Value LedgerDataSet::value(std::size_t field) const {
    if (eof()) {
        return Value::null();
    }
    const Row& row = m_rows[m_current];
    switch (field) {
        case kFileField:
            return Value(row.fromRbz != 0 ? u"rbz" : u"raz");
        case kRecNoField:
            return Value(std::int64_t{row.recordNumber});
        case kKindField:
            return Value(std::int32_t{row.kind});
        case kDateField:
            return Value(formatJalaliDate(row.date));
        case kPackedDateField:
            return Value(std::int32_t{row.date});
        case kKalCodeField:  // unsigned 32-bit codes stay positive as Int64
            return Value(std::int64_t{row.kalCode});
        case kShsCodeField:
            return Value(std::int64_t{row.shsCode});
        case kAmountField:
            return Value(row.amount);
        case kFlaggedField:  // only raz.dat records are ever flagged
            return Value(row.fromRbz == 0 && isFlagged(row.kind, row.shsCode));
        default:
            throw std::out_of_range("the ledger data set has no field " + std::to_string(field));
    }
}

LedgerSelection ledgerSelectionOf(const engine::ReportObject& element) {
    LedgerSelection selection;
    // An empty folder is the current one: Load_Data would take "\raz.dat" from the root.
    selection.folder = propertyText(element, kFolderProperty, u".");
    selection.from = dateBoundOfText(propertyText(element, kDateFromProperty, u""));
    selection.to = dateBoundOfText(propertyText(element, kDateToProperty, u""));
    selection.shs = codeProperty(element, kShsCodeProperty);
    selection.kal = codeProperty(element, kKalCodeProperty);
    const FilesChoice files = filesProperty(element);
    selection.razRows = files.raz;
    selection.rbzRows = files.rbz;
    return selection;
}

engine::DataSetKind ledgerDataSetKind() {
    engine::DataSetKind kind;
    kind.className = kClassName;
    kind.description = u"Ledger records (raz.dat, rbz.dat) that Load_Data counts in its range";
    kind.fieldNames = ledgerFieldNames();
    kind.properties = {
        {std::u16string(kFolderProperty), u"", u"Data folder, as Load_Data's path; empty: current"},
        {std::u16string(kDateFromProperty), u"", u"First day, Jalali (1405/09/01); empty: open"},
        {std::u16string(kDateToProperty), u"", u"Last day, Jalali; empty: open"},
        {std::u16string(kShsCodeProperty), u"0", u"shs account filter, as Load_Data's; 0: none"},
        {std::u16string(kKalCodeProperty), u"0", u"kal account filter, as Load_Data's; 0: none"},
        {std::u16string(kFilesProperty), std::u16string(kFilesDefault),
         u"Files giving rows: raz,rbz, raz or rbz"},
    };
    kind.open = [](const engine::ReportObject& element) -> std::unique_ptr<engine::DataSet> {
        return std::make_unique<LedgerDataSet>(ledgerSelectionOf(element));
    };
    return kind;
}

}  // namespace tarn::report
