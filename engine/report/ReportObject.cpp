// One element of a report with its properties and children.
#include "engine/report/ReportObject.h"

#include <algorithm>
#include <cmath>

#include "engine/report/FileNumberFormat.h"

namespace tarn::engine {

namespace {

// Only a-z are folded, to A-Z; every other code unit, including letters outside ASCII, is compared
// exactly.
char16_t foldAscii(char16_t c) {
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

}  // namespace

bool sameObjectName(std::u16string_view a, std::u16string_view b) noexcept {
    // The sizes are compared first, so the three-iterator std::equal never reads past b; for
    // example "memo1" and "MEMO1" match.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](auto x, auto y) {
               return foldAscii(x) == foldAscii(y);
           });
}

// The kind and band kind are derived once from the class name, which never changes afterwards.
// m_className is declared before m_kind in the class, so it is already set when objectKindOf reads
// it.
ReportObject::ReportObject(std::u16string className)
    : m_className(std::move(className)),
      m_kind(objectKindOf(m_className)),
      m_bandKind(bandKindOf(m_className)) {}

bool ReportObject::isView() const noexcept {
    switch (m_kind) {
        case ObjectKind::Memo:
        case ObjectKind::SysMemo:
        case ObjectKind::Line:
        case ObjectKind::Shape:
        case ObjectKind::Picture:
        case ObjectKind::Barcode:
        case ObjectKind::CheckBox:
        case ObjectKind::RichText:
        case ObjectKind::OtherView:
            return true;
        default:
            return false;
    }
}

// This is a linear search for the first exact, case-sensitive name match. The returned pointer
// points into m_attributes, so an append by setAttribute or a removeAttribute can invalidate it.
const std::u16string* ReportObject::findAttribute(std::u16string_view name) const {
    for (const auto& a : m_attributes) {
        if (a.name == name) {
            return &a.value;
        }
    }
    return nullptr;
}

std::u16string ReportObject::attribute(std::u16string_view name,
                                       std::u16string_view fallback) const {
    const auto* value = findAttribute(name);
    // A value that is present but empty is returned as it is; the fallback is used only for a
    // missing property.
    return value ? *value : std::u16string(fallback);
}

double ReportObject::number(std::u16string_view name, double fallback) const {
    const auto* value = findAttribute(name);
    if (!value) {
        return fallback;
    }
    // A value that does not parse as a number gives the fallback, just like a missing property.
    return parseNumberText(*value).value_or(fallback);
}

long long ReportObject::integer(std::u16string_view name, long long fallback) const {
    const auto* value = findAttribute(name);
    if (!value) {
        return fallback;
    }
    // Whole-number text is taken exactly; anything else is read as a real number and rounded to
    // the nearest integer, with halves rounded away from zero, so "12.5" gives 13.
    if (auto whole = parseIntegerText(*value)) {
        return *whole;
    }
    auto real = parseNumberText(*value);
    return real ? static_cast<long long>(std::llround(*real)) : fallback;
}

bool ReportObject::boolean(std::u16string_view name, bool fallback) const {
    const auto* value = findAttribute(name);
    if (!value) {
        return fallback;
    }
    // Only "True" and "False", in any ASCII case, are recognised; values such as "1" or "yes" give
    // the fallback.
    if (sameObjectName(*value, u"True")) {
        return true;
    }
    if (sameObjectName(*value, u"False")) {
        return false;
    }
    return fallback;
}

// Names are matched exactly, so "font.name" would become a second entry beside "Font.Name"; an
// existing property keeps its position in the list.
void ReportObject::setAttribute(std::u16string_view name, std::u16string value) {
    for (auto& a : m_attributes) {
        if (a.name == name) {
            a.value = std::move(value);
            return;
        }
    }
    m_attributes.push_back({std::u16string(name), std::move(value)});
}

void ReportObject::setNumber(std::u16string_view name, double value) {
    setAttribute(name, formatNumberText(value));
}

void ReportObject::setInteger(std::u16string_view name, long long value) {
    auto text = std::to_string(value);
    // std::to_string produces only ASCII digits and a minus sign, so widening each char to
    // char16_t is exact.
    setAttribute(name, std::u16string(text.begin(), text.end()));
}

void ReportObject::setBoolean(std::u16string_view name, bool value) {
    setAttribute(name, value ? u"True" : u"False");
}

// Only the first property with the name is removed.
bool ReportObject::removeAttribute(std::u16string_view name) {
    auto it = std::find_if(m_attributes.begin(), m_attributes.end(),
                           [&](const Attribute& a) { return a.name == name; });
    if (it == m_attributes.end()) {
        return false;
    }
    m_attributes.erase(it);
    return true;
}

ReportObject& ReportObject::addChild(std::unique_ptr<ReportObject> child) {
    // The parent is set before ownership moves into the vector. The returned reference stays valid
    // as the vector grows, because only the unique_ptrs move.
    child->m_parent = this;
    m_children.push_back(std::move(child));
    return *m_children.back();
}

bool ReportObject::moveChildToEnd(const ReportObject& child, bool toEnd) {
    const auto found = std::find_if(m_children.begin(), m_children.end(),
                                    [&](const auto& c) { return c.get() == &child; });
    if (found == m_children.end()) {
        return false;
    }
    if (toEnd) {
        // The rotations keep the order of the other children: for A B C, moving B to the end gives
        // A C B, and moving B to the start gives B A C.
        std::rotate(found, found + 1, m_children.end());
    } else {
        std::rotate(m_children.begin(), found, found + 1);
    }
    return true;
}

// The class name is matched exactly, and the first match is returned.
ReportObject* ReportObject::child(std::u16string_view className) const {
    for (const auto& c : m_children) {
        if (c->className() == className) {
            return c.get();
        }
    }
    return nullptr;
}

std::unique_ptr<ReportObject> ReportObject::deepCopy() const {
    // The copy keeps the source line, the properties in order and the content. Its root has no
    // parent, and addChild sets the parent of every copied child.
    auto copy = std::make_unique<ReportObject>(m_className);
    copy->m_sourceLine = m_sourceLine;
    copy->m_attributes = m_attributes;
    copy->m_content = m_content;
    for (const auto& c : m_children) {
        copy->addChild(c->deepCopy());
    }
    return copy;
}

ReportObject* ReportObject::findObject(std::u16string_view name) {
    // An empty name returns at once, so an object whose Name is empty is never found.
    if (name.empty()) {
        return nullptr;
    }
    // Preorder: an object is tested before its children, so the first match in document order
    // wins.
    if (const auto* own = findAttribute(u"Name"); own && sameObjectName(*own, name)) {
        return this;
    }
    for (const auto& c : m_children) {
        if (auto* found = c->findObject(name)) {
            return found;
        }
    }
    return nullptr;
}

void ReportObject::forEach(const std::function<void(ReportObject&)>& visit) {
    // Parents are visited before their children, and the children are visited in z-order.
    visit(*this);
    for (const auto& c : m_children) {
        c->forEach(visit);
    }
}

}  // namespace tarn::engine
