// The report's data sets as the designer's data tree and inspector see them.
#include "engine/ui/DesignDataSets.h"

#include <algorithm>

#include "engine/report/UserDataSet.h"
#include "platform/AsciiText.h"

namespace tarn::ui {
namespace {

using engine::ObjectKind;
using engine::ReportObject;

// Splits at any of the separators, dropping empty pieces.
std::vector<std::u16string> split(std::u16string_view text, std::u16string_view separators) {
    // Each piece runs from start to the next separator or the end and is trimmed; e.g. u"A; B,,C"
    // with separators ";," gives A, B and C, and the empty piece between the commas is dropped.
    std::vector<std::u16string> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of(separators, start);
        if (end == std::u16string_view::npos) {
            end = text.size();
        }
        std::u16string piece(platform::trimmed(text.substr(start, end - start)));
        if (!piece.empty()) {
            out.push_back(std::move(piece));
        }
        // end + 1 steps over the separator; after the last piece start is size + 1, which ends the
        // loop.
        start = end + 1;
    }
    return out;
}

// The separator goes only between parts: {A, B} with "; " gives "A; B", and no parts give an empty
// string.
std::u16string joined(const std::vector<std::u16string>& parts, std::u16string_view separator) {
    std::u16string out;
    for (const std::u16string& part : parts) {
        if (!out.empty()) {
            out += separator;
        }
        out += part;
    }
    return out;
}

// Whether a set with this user name is already in the list, compared by engine::sameObjectName
// rather than by ==.
bool listed(const std::vector<DesignDataSet>& sets, std::u16string_view userName) {
    return std::any_of(sets.begin(), sets.end(), [userName](const DesignDataSet& set) {
        return engine::sameObjectName(set.userName, userName);
    });
}

// Only pages of kind DataPage are read, and each of their direct children yields at most one set.
void addDataPageSets(const engine::Report& report, std::vector<DesignDataSet>& out) {
    for (const ReportObject* page : report.document().pages()) {
        if (page->kind() != ObjectKind::DataPage) {
            continue;
        }
        for (const auto& element : page->children()) {
            DesignDataSet set{
                element->name(),           userNameOf(*element), element->className(), {}, {},
                DataSetOrigin::UserDataSet};
            // A user data set's fields come from its stored field text; a registered kind's
            // description and fields come from the kind itself, not from the element; any other
            // child is skipped.
            if (element->className() == kUserDataSetClass) {
                set.fields = fieldNamesOf(engine::fieldsTextOf(*element));
            } else if (const engine::DataSetKind* kind = registeredKindOf(report, *element)) {
                set.origin = DataSetOrigin::RegisteredKind;
                set.description = kind->description;
                set.fields = kind->fieldNames;
            } else {
                continue;
            }
            // A set with no user name is left out, and a user name already listed keeps the first
            // set found.
            if (!set.userName.empty() && !listed(out, set.userName)) {
                out.push_back(std::move(set));
            }
        }
    }
}

}  // namespace

std::vector<DesignDataSet> designDataSetsOf(const engine::Report& report,
                                            std::span<const std::u16string> extra) {
    std::vector<DesignDataSet> out;
    // Data page sets go in first, so a set that is on the page and also in Datasets or extra keeps
    // its page entry with its fields.
    addDataPageSets(report, out);
    std::vector<std::pair<std::u16string, std::u16string>> others;
    if (const ReportObject* list = report.document().root().child(u"Datasets")) {
        for (const auto& item : list->children()) {
            // Each Datasets item gives its DataSet and DataSetName attributes as a (name, user
            // name) pair.
            others.emplace_back(item->attribute(u"DataSet"), item->attribute(u"DataSetName"));
        }
    }
    for (const std::u16string& name : extra) {
        // A name the host offers serves as both name and user name.
        others.emplace_back(name, name);
    }
    for (auto& [name, userName] : others) {
        if (!userName.empty() && !listed(out, userName)) {
            out.push_back(
                {name.empty() ? userName : name, userName, {}, {}, {}, DataSetOrigin::Listed});
        }
    }
    return out;
}

const engine::DataSetKind* registeredKindOf(const engine::Report& report,
                                            const ReportObject& element) {
    // The first kind whose class name equals the element's exactly; the pointer points into
    // report.dataSetKinds().
    for (const engine::DataSetKind& kind : report.dataSetKinds()) {
        if (kind.className == element.className()) {
            return &kind;
        }
    }
    return nullptr;
}

bool isDataSetElement(const engine::Report& report, const ReportObject& object) {
    // The parent must be a data page as well as the class matching, so the same class elsewhere
    // does not count.
    return object.parent() != nullptr && object.parent()->kind() == ObjectKind::DataPage &&
           (object.className() == kUserDataSetClass || registeredKindOf(report, object) != nullptr);
}

std::u16string userNameOf(const ReportObject& element) {
    // An empty UserName attribute falls back to Name.
    std::u16string userName = element.attribute(u"UserName");
    return userName.empty() ? element.name() : userName;
}

std::vector<std::u16string> fieldNamesOf(std::u16string_view stored) {
    return engine::fieldListOf(stored);
}

std::u16string fieldsForDisplay(std::u16string_view stored) {
    return joined(fieldNamesOf(stored), u"; ");
}

std::u16string fieldsForFile(std::u16string_view shown) {
    // Inspector text back to file form: "A; B" is split at ';', ',', CR or LF, trimmed, stripped
    // of empties and becomes "A\r\nB".
    return joined(split(shown, u";,\r\n"), u"\r\n");
}

std::u16string fieldExpression(std::u16string_view dataSet, std::u16string_view field) {
    // ("Orders", "Total") gives [Orders."Total"]: the field is quoted, the set name is not.
    return u"[" + std::u16string(dataSet) + u".\"" + std::u16string(field) + u"\"]";
}

std::vector<std::u16string> conditionChoicesOf(std::span<const DesignDataSet> dataSets) {
    std::vector<std::u16string> out;
    for (const DesignDataSet& set : dataSets) {
        for (const std::u16string& field : set.fields) {
            // Sets are named by user name; fields keep each set's order, and sets keep the span's
            // order.
            out.push_back(set.userName + u".\"" + field + u"\"");
        }
    }
    return out;
}

std::u16string dragTextOf(const DraggedField& field) {
    // A line feed separates set and field, which draggedFieldOf reads back.
    return field.dataSet + u"\n" + field.field;
}

std::optional<DraggedField> draggedFieldOf(std::u16string_view text) {
    const std::size_t cut = text.find(u'\n');
    // Refused: no line feed, an empty set name (cut at 0), an empty field (feed at the end) or a
    // second line feed; "Orders\nTotal" passes as {Orders, Total}.
    if (cut == std::u16string_view::npos || cut == 0 || cut + 1 == text.size() ||
        text.find(u'\n', cut + 1) != std::u16string_view::npos) {
        return std::nullopt;
    }
    return DraggedField{std::u16string(text.substr(0, cut)), std::u16string(text.substr(cut + 1))};
}

}  // namespace tarn::ui
