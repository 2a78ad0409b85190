// Objects that scripts reach through references: built-in classes (TStringList), report
// objects, the report itself. Members are found by case-insensitive name at run time.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "engine/value/Value.h"

namespace tarn::script {

class ScriptObject : public std::enable_shared_from_this<ScriptObject> {
public:
    virtual ~ScriptObject() = default;

    virtual std::u16string_view className() const = 0;

    // Each member operation throws ScriptError naming the class and member when absent.
    virtual bool hasProperty(std::u16string_view name) const;
    virtual Value getProperty(std::u16string_view name);
    virtual void setProperty(std::u16string_view name, const Value& value);
    // Indexed properties such as Strings[i], Values['k'], Variables['name']; an empty name is
    // the default indexed property (`list[i]`).
    virtual bool hasIndexedProperty(std::u16string_view name) const;
    virtual Value getIndexed(std::u16string_view name, std::span<const Value> index);
    virtual void setIndexed(std::u16string_view name, std::span<const Value> index,
                            const Value& value);
    virtual bool hasMethod(std::u16string_view name) const;
    // Arguments are mutable so that methods with var parameters can write back.
    virtual Value callMethod(std::u16string_view name, std::span<Value> args);
    // `delete obj` and `obj.Free`: release what the object holds; the reference stays valid.
    virtual void release() {}
};

// Case-insensitive comparison of member and variable names (ASCII letters fold; others exact).
bool sameName(std::u16string_view a, std::u16string_view b) noexcept;

}  // namespace tarn::script
