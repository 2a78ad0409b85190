// A stand-in for a report memo as scripts see it: Text and Left properties, Lines[i] and a
// Clear method, with no report behind it.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/value/ScriptObject.h"
#include "engine/value/Value.h"

namespace tarn::fakes {

// Answers only Text and Left through sameName, so case is folded; getProperty and setProperty
// treat every name other than Text as Left, so they rely on hasProperty being checked first.
class FakeMemo final : public script::ScriptObject {
public:
    std::u16string_view className() const override { return u"TfrxMemoView"; }
    bool hasProperty(std::u16string_view name) const override {
        return script::sameName(name, u"Text") || script::sameName(name, u"Left");
    }
    script::Value getProperty(std::u16string_view name) override {
        return script::sameName(name, u"Text") ? script::Value(text) : script::Value(left);
    }
    void setProperty(std::u16string_view name, const script::Value& value) override {
        if (script::sameName(name, u"Text")) {
            text = value.toText();
        } else {
            left = value.toDouble();
        }
    }
    script::Value getIndexed(std::u16string_view, std::span<const script::Value> index) override {
        // Ignores the property name and uses only the first index: index 2 gives "line2".
        return script::Value(u"line" + index[0].toText());
    }
    bool hasMethod(std::u16string_view name) const override {
        return script::sameName(name, u"Clear");
    }
    // Every call clears the text, whatever the method name and arguments, and returns an
    // unassigned value.
    script::Value callMethod(std::u16string_view, std::span<script::Value>) override {
        text.clear();
        return script::Value();
    }

    std::u16string text;
    double left = 0;
};

}  // namespace tarn::fakes
