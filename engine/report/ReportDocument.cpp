// A whole report as a file holds it.
#include "engine/report/ReportDocument.h"

namespace tarn::engine {

// The default report has only a TfrxReport root: it has no pages or Variables list, and
// scriptLanguage() falls back to PascalScript.
ReportDocument::ReportDocument() : m_root(std::make_unique<ReportObject>(u"TfrxReport")) {}

ReportDocument::ReportDocument(std::unique_ptr<ReportObject> root) : m_root(std::move(root)) {}

std::unique_ptr<ReportDocument> ReportDocument::deepCopy() const {
    // The copy owns a new object tree, so pointers taken from pages() or findObject() on this
    // document never point into the copy.
    return std::make_unique<ReportDocument>(m_root->deepCopy());
}

std::u16string ReportDocument::scriptLanguage() const {
    // The fallback applies only when ScriptLanguage is absent; a ScriptLanguage attribute that is
    // present but empty is returned as an empty string.
    return m_root->attribute(u"ScriptLanguage", kPascalScriptName);
}

void ReportDocument::setScriptLanguage(std::u16string_view language) {
    m_root->setAttribute(u"ScriptLanguage", std::u16string(language));
}

std::u16string ReportDocument::scriptText() const {
    return m_root->attribute(u"ScriptText.Text");
}

void ReportDocument::setScriptText(std::u16string text) {
    m_root->setAttribute(u"ScriptText.Text", std::move(text));
}

// Only direct children of the root count, kept in child order; data sets, the Variables list and
// any page nested deeper are left out.
std::vector<ReportObject*> ReportDocument::pages() const {
    std::vector<ReportObject*> out;
    for (const auto& c : m_root->children()) {
        auto k = c->kind();
        if (k == ObjectKind::DataPage || k == ObjectKind::ReportPage ||
            k == ObjectKind::DialogPage) {
            out.push_back(c.get());
        }
    }
    return out;
}

bool ReportDocument::hasDialogPages() const {
    // This builds the whole page list and then stops at the first dialog page.
    for (auto* page : pages()) {
        if (page->kind() == ObjectKind::DialogPage) {
            return true;
        }
    }
    return false;
}

ReportObject* ReportDocument::findObject(std::u16string_view name) const {
    // The root itself is tested first, then its descendants depth first; names match without
    // regard to ASCII case, and an empty name finds nothing.
    return m_root->findObject(name);
}

std::vector<ReportVariable> ReportDocument::variables() const {
    std::vector<ReportVariable> out;
    // The list is found by its exact class name, and a report without one has no variables.
    const auto* list = m_root->child(u"Variables");
    if (!list) {
        return out;
    }
    for (const auto& item : list->children()) {
        auto name = item->attribute(u"Name");
        // A heading of the designer's variable tree, not a variable.
        if (name.empty() || name.front() == u' ') {
            continue;
        }
        // A missing Value attribute gives an empty expression.
        out.push_back({std::move(name), item->attribute(u"Value")});
    }
    return out;
}

void ReportDocument::setVariable(std::u16string_view name, std::u16string expression) {
    // The Variables list is created on the first write. The name is matched without regard to
    // ASCII case, only the first matching item is updated, and a new item goes to the end with the
    // name spelled as given.
    auto* list = m_root->child(u"Variables");
    if (!list) {
        list = &m_root->addChild(u"Variables");
    }
    for (const auto& item : list->children()) {
        if (sameObjectName(item->attribute(u"Name"), name)) {
            item->setAttribute(u"Value", std::move(expression));
            return;
        }
    }
    auto& item = list->addChild(u"item");
    item.setAttribute(u"Name", std::u16string(name));
    item.setAttribute(u"Value", std::move(expression));
}

}  // namespace tarn::engine
