// One element of a report: its class, its properties as ordered name/value pairs exactly as the
// file holds them, and its children in z-order. Unknown classes and properties live here too,
// so a load and save keeps everything the engine does not use.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/report/ObjectKind.h"

namespace tarn::engine {

struct Attribute {
    std::u16string name;  // dotted for nested properties: "Font.Name"
    std::u16string value;
    bool operator==(const Attribute&) const = default;
};

class ReportObject {
public:
    explicit ReportObject(std::u16string className);
    ReportObject(const ReportObject&) = delete;
    ReportObject& operator=(const ReportObject&) = delete;

    const std::u16string& className() const noexcept { return m_className; }
    ObjectKind kind() const noexcept { return m_kind; }
    BandKind bandKind() const noexcept { return m_bandKind; }
    bool isView() const noexcept;  // memo, line, shape, picture, other views
    // The line of the report file the element started on; 0 for objects made in code.
    int sourceLine() const noexcept { return m_sourceLine; }
    void setSourceLine(int line) noexcept { m_sourceLine = line; }

    // Properties, by exact name as written in files.
    const std::vector<Attribute>& attributes() const noexcept { return m_attributes; }
    const std::u16string* findAttribute(std::u16string_view name) const;
    std::u16string attribute(std::u16string_view name, std::u16string_view fallback = {}) const;
    bool hasAttribute(std::u16string_view name) const { return findAttribute(name) != nullptr; }
    // A number written with either decimal separator; fallback when absent or not a number.
    double number(std::u16string_view name, double fallback = 0) const;
    long long integer(std::u16string_view name, long long fallback = 0) const;
    bool boolean(std::u16string_view name, bool fallback = false) const;  // "True"/"False"
    // Replaces the value in place (keeping the order) or appends a new property.
    void setAttribute(std::u16string_view name, std::u16string value);
    void setNumber(std::u16string_view name, double value);
    void setInteger(std::u16string_view name, long long value);
    void setBoolean(std::u16string_view name, bool value);
    bool removeAttribute(std::u16string_view name);

    // Character data inside the element (rare; kept for unknown elements).
    const std::u16string& content() const noexcept { return m_content; }
    void setContent(std::u16string content) { m_content = std::move(content); }

    const std::vector<std::unique_ptr<ReportObject>>& children() const noexcept {
        return m_children;
    }
    ReportObject* parent() const noexcept { return m_parent; }
    ReportObject& addChild(std::unique_ptr<ReportObject> child);
    ReportObject& addChild(std::u16string className) {
        return addChild(std::make_unique<ReportObject>(std::move(className)));
    }
    // Moves a child to the end of the children (drawn last, on top) or to the start; false when
    // it is not a child of this object.
    bool moveChildToEnd(const ReportObject& child, bool toEnd);
    // The first child of the class, or null.
    ReportObject* child(std::u16string_view className) const;
    std::unique_ptr<ReportObject> deepCopy() const;

    // Common properties of named objects.
    std::u16string name() const { return attribute(u"Name"); }
    double left() const { return number(u"Left"); }
    double top() const { return number(u"Top"); }
    double width() const { return number(u"Width"); }
    double height() const { return number(u"Height"); }
    bool visible() const { return boolean(u"Visible", true); }

    // This object or a descendant whose Name matches without regard to case; null when none.
    ReportObject* findObject(std::u16string_view name);
    // Visits this object and every descendant, parents first.
    void forEach(const std::function<void(ReportObject&)>& visit);

private:
    std::u16string m_className;
    ObjectKind m_kind;
    BandKind m_bandKind;
    int m_sourceLine = 0;
    std::vector<Attribute> m_attributes;
    std::u16string m_content;
    std::vector<std::unique_ptr<ReportObject>> m_children;
    ReportObject* m_parent = nullptr;
};

// Case-insensitive comparison of object names (ASCII letters fold; others exact).
bool sameObjectName(std::u16string_view a, std::u16string_view b) noexcept;

}  // namespace tarn::engine
