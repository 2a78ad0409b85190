// The data sets of one run of a report.
#include "engine/report/ReportDataSets.h"

#include <algorithm>
#include <stdexcept>

#include "engine/value/ScriptError.h"
#include "platform/AsciiText.h"
#include "platform/TextCodec.h"

namespace tarn::engine {
namespace {

using platform::trimmed;

// Narrows names for the std::runtime_error messages, which take narrow text.
std::string utf8(std::u16string_view text) {
    return platform::utf16ToUtf8(text);
}

}  // namespace

std::optional<DataFieldReference> parseDataFieldReference(std::u16string_view text) {
    text = trimmed(text);
    auto dot = text.find(u".\"");
    // The first `."` splits the set from the field. The text must end in a quote and leave room
    // for both quotes. For `Sales."Amount"` (14 units) the dot is at 5, and the field is the 6
    // units from 7.
    if (dot == std::u16string_view::npos || dot == 0 || text.size() < dot + 3 ||
        text.back() != u'"') {
        return std::nullopt;
    }
    auto field = text.substr(dot + 2, text.size() - dot - 3);
    auto dataSet = trimmed(text.substr(0, dot));
    // A set name holding quotes, brackets or operators is rejected, so a larger expression such as
    // `A + B."x"` is not read as one reference.
    if (field.empty() || field.find(u'"') != std::u16string_view::npos || dataSet.empty() ||
        dataSet.find_first_of(u"\"'()[]<>+-*/=,;") != std::u16string_view::npos) {
        return std::nullopt;
    }
    return DataFieldReference{std::u16string(dataSet), std::u16string(field)};
}

ReportDataSets::ReportDataSets(ReportDocument& document, std::vector<DataSetKind> kinds,
                               UserDataSetEvents& events)
    : m_kinds(std::move(kinds)), m_events(events) {
    // Only direct children of data pages are considered. An element becomes an entry when it has a
    // registered kind or is a TfrxUserDataSet.
    for (const auto& page : document.root().children()) {
        if (page->kind() != ObjectKind::DataPage) {
            continue;
        }
        for (const auto& element : page->children()) {
            const DataSetKind* kind = nullptr;
            // There is no break, so the last matching kind in m_kinds wins. The kind pointer
            // points into m_kinds, which is not changed after construction here.
            for (const auto& known : m_kinds) {
                if (sameObjectName(known.className, element->className())) {
                    kind = &known;
                }
            }
            if (!kind && element->className() != u"TfrxUserDataSet") {
                continue;
            }
            auto name = element->attribute(u"UserName");
            m_entries.push_back(
                {name.empty() ? element->name() : name, element.get(), kind, nullptr, nullptr});
        }
    }
}

ReportDataSets::Entry* ReportDataSets::find(std::u16string_view name) {
    for (auto& entry : m_entries) {
        // An entry answers to its UserName-or-Name and to its element's Name, so a set is found by
        // either. The first matching entry is returned.
        if (sameObjectName(entry.name, name) || sameObjectName(entry.element->name(), name)) {
            return &entry;
        }
    }
    return nullptr;
}

const ReportDataSets::Entry* ReportDataSets::find(std::u16string_view name) const {
    // Reuses the non-const lookup, which only reads.
    return const_cast<ReportDataSets*>(this)->find(name);
}

ReportObject* ReportDataSets::elementOf(std::u16string_view name) const {
    const auto* entry = find(name);
    return entry ? entry->element : nullptr;
}

std::optional<std::vector<std::u16string>> ReportDataSets::fieldNamesOf(
    std::u16string_view name) const {
    const auto* entry = find(name);
    if (!entry) {
        return std::nullopt;
    }
    // A registered kind declares its field names itself. A user data set takes them from its
    // element's field list.
    if (entry->kind) {
        return entry->kind->fieldNames;
    }
    return fieldListOf(fieldsTextOf(*entry->element));
}

DataSet& ReportDataSets::open(std::u16string_view name) {
    auto* entry = find(name);
    if (!entry) {
        throw std::runtime_error("the report has no data set " + utf8(name));
    }
    // shown is cleared before the old set is destroyed, because it may point at that set. If
    // opening fails, the entry is left closed, and field() then falls back to the declared names.
    entry->shown = nullptr;
    entry->opened.reset();
    try {
        if (entry->kind) {
            entry->opened = entry->kind->open(*entry->element);
        } else {
            entry->opened = std::make_unique<UserDataSet>(*entry->element, m_events);
        }
    } catch (const script::ScriptError&) {
        throw;
    } catch (const std::runtime_error& e) {
        throw std::runtime_error("the data set " + utf8(entry->name) + ": " + e.what());
    }
    // Until show() points elsewhere, such as at a sorted copy, reads come from the set just
    // opened.
    entry->shown = entry->opened.get();
    return *entry->opened;
}

void ReportDataSets::show(std::u16string_view name, DataSet& rows) {
    // An unknown name is ignored. rows is kept by pointer, so it must outlive its use or be
    // replaced by the next open or show.
    if (auto* entry = find(name)) {
        entry->shown = &rows;
    }
}

script::Value ReportDataSets::field(const DataFieldReference& reference) const {
    const auto* entry = find(reference.dataSet);
    if (!entry) {
        throw std::runtime_error("the report has no data set " + utf8(reference.dataSet));
    }
    if (entry->shown) {
        if (auto index = entry->shown->fieldIndex(reference.field)) {
            // A field the shown set lacks falls through to the error below. At end of data, a
            // known field reads as null.
            return entry->shown->eof() ? script::Value::null() : entry->shown->value(*index);
        }
    } else {
        // A set not yet opened still accepts its declared field names and gives null for them. Any
        // other field name throws.
        auto names = fieldNamesOf(reference.dataSet);
        if (std::any_of(names->begin(), names->end(), [&](const std::u16string& name) {
                return sameObjectName(name, reference.field);
            })) {
            return script::Value::null();  // the set stands on no row yet
        }
    }
    throw std::runtime_error("the data set " + utf8(reference.dataSet) + " has no field " +
                             utf8(reference.field));
}

}  // namespace tarn::engine
