// The data sets a report offers its author in the designer: the user data sets and the elements of
// registered kinds on its data page with their fields, the sets its Datasets list names, and those
// the host offers; what a field dragged from the data tree carries and the text it becomes.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/report/Report.h"

namespace tarn::ui {

// The element class of a data set whose rows the script supplies.
inline constexpr std::u16string_view kUserDataSetClass = u"TfrxUserDataSet";

enum class DataSetOrigin {
    UserDataSet,     // a TfrxUserDataSet on the data page
    RegisteredKind,  // an element of a kind the host registered
    Listed,          // named in Datasets or offered by the host, with nothing on the data page
};

struct DesignDataSet {
    std::u16string name;      // the element's Name, which bands store as DataSet
    std::u16string userName;  // how bands and expressions name it (DataSetName)
    std::u16string className;
    std::u16string description;  // a registered kind's description
    std::vector<std::u16string> fields;
    DataSetOrigin origin;
};

// In the order shown: the data page's sets as they stand, then those only the Datasets list
// names, then the host's own (extra), each user name once.
std::vector<DesignDataSet> designDataSetsOf(const engine::Report& report,
                                            std::span<const std::u16string> extra);
// The registered kind an element of the data page belongs to, or null.
const engine::DataSetKind* registeredKindOf(const engine::Report& report,
                                            const engine::ReportObject& element);
// Whether the object is a data set element (user data set or a registered kind).
bool isDataSetElement(const engine::Report& report, const engine::ReportObject& object);
// The name bands and expressions use: UserName, else Name.
std::u16string userNameOf(const engine::ReportObject& element);

// A user data set's field list as stored (names separated by CR LF) and as the inspector shows
// it on one line (separated by "; ").
std::vector<std::u16string> fieldNamesOf(std::u16string_view stored);
std::u16string fieldsForDisplay(std::u16string_view stored);
std::u16string fieldsForFile(std::u16string_view shown);

// The memo text that shows the field: [Set."Field"].
std::u16string fieldExpression(std::u16string_view dataSet, std::u16string_view field);
// What the group header's Condition offers: Set."Field" for every field of every set.
std::vector<std::u16string> conditionChoicesOf(std::span<const DesignDataSet> dataSets);

// A field dragged from the data tree, as its drag carries it.
struct DraggedField {
    std::u16string dataSet;  // user name
    std::u16string field;
};
inline constexpr char kFieldMimeType[] = "application/x-tarn-report-field";
std::u16string dragTextOf(const DraggedField& field);
// Nullopt when the text is no dragged field.
std::optional<DraggedField> draggedFieldOf(std::u16string_view text);

}  // namespace tarn::ui
