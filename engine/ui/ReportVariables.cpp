// Editing the report's Variables list through the designer's model.
#include "engine/ui/ReportVariables.h"

#include <utility>

namespace tarn::ui {
namespace {

using engine::ReportObject;

constexpr std::u16string_view kListClass = u"Variables";

// The list's item of the variable; null when there is none. Headings are never found.
ReportObject* itemOf(DesignerModel& model, std::u16string_view name) {
    // Looks in the document the model currently holds, so each call sees the latest undo or redo.
    const ReportObject* list = model.report().document().root().child(kListClass);
    // A name with a leading blank is a heading, so it is never looked up. An empty name is never
    // looked up either.
    if (list == nullptr || name.empty() || name.front() == u' ') {
        return nullptr;
    }
    for (const auto& item : list->children()) {
        // Names are compared with sameObjectName, so the case of a name does not hide an existing
        // variable.
        if (engine::sameObjectName(item->attribute(u"Name"), name)) {
            return item.get();
        }
    }
    return nullptr;
}

// The same test as itemOf's refusal, kept apart so that add and rename can report BadName instead
// of NotFound.
bool isBadName(std::u16string_view name) {
    return name.empty() || name.front() == u' ';
}

}  // namespace

std::vector<engine::ReportVariable> reportVariables(const engine::Report& report) {
    return report.document().variables();
}

VariableEdit addVariable(DesignerModel& model, std::u16string_view name,
                         std::u16string expression) {
    // Every refusal comes before model.change, so a refused edit leaves no step in the history.
    if (isBadName(name)) {
        return VariableEdit::BadName;
    }
    if (itemOf(model, name) != nullptr) {
        return VariableEdit::NameTaken;
    }
    // The list is made inside the same change as its first item, so one undo removes both.
    model.change([&](ReportObject& root) {
        ReportObject* list = root.child(kListClass);
        if (list == nullptr) {
            list = &root.addChild(std::u16string(kListClass));
        }
        ReportObject& item = list->addChild(u"item");
        item.setAttribute(u"Name", std::u16string(name));
        item.setAttribute(u"Value", std::move(expression));
    });
    return VariableEdit::Done;
}

VariableEdit renameVariable(DesignerModel& model, std::u16string_view name,
                            std::u16string_view newName) {
    ReportObject* item = itemOf(model, name);
    if (item == nullptr) {
        return VariableEdit::NotFound;
    }
    if (isBadName(newName)) {
        return VariableEdit::BadName;
    }
    const ReportObject* other = itemOf(model, newName);
    // A match on the variable itself is allowed: renaming "total" to "Total" finds the same item
    // and goes on.
    if (other != nullptr && other != item) {
        return VariableEdit::NameTaken;
    }
    // Compared exactly, so a case-only rename still changes the name, while an unchanged name adds
    // no history step.
    if (item->attribute(u"Name") != newName) {
        model.setProperty(*item, u"Name", std::u16string(newName));
    }
    return VariableEdit::Done;
}

VariableEdit setVariableExpression(DesignerModel& model, std::u16string_view name,
                                   std::u16string expression) {
    ReportObject* item = itemOf(model, name);
    if (item == nullptr) {
        return VariableEdit::NotFound;
    }
    model.setProperty(*item, u"Value", std::move(expression));
    return VariableEdit::Done;
}

VariableEdit deleteVariable(DesignerModel& model, std::u16string_view name) {
    const ReportObject* item = itemOf(model, name);
    if (item == nullptr) {
        return VariableEdit::NotFound;
    }
    // The item is no longer used after this, since the deletion invalidates pointers into the
    // document.
    model.deleteObject(*item);
    return VariableEdit::Done;
}

}  // namespace tarn::ui
