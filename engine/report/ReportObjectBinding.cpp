// Report objects as the script sees them.
#include "engine/report/ReportObjectBinding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/report/FileNumberFormat.h"
#include "engine/value/ScriptError.h"
#include "platform/TextCodec.h"

namespace tarn::engine {
namespace {

using script::sameName;
using script::ScriptError;
using script::Value;

// The position in this array is the numeric HAlign value: 0 is haLeft, 1 haRight, 2 haCenter and 3
// haBlock.
constexpr std::array<std::u16string_view, 4> kAlignNames{u"haLeft", u"haRight", u"haCenter",
                                                         u"haBlock"};
// These spellings are the exact names written to the file. Color and Tag are handled as integers
// before the number branch is reached, so only the first four are actually read and written as
// doubles.
constexpr std::array<std::u16string_view, 6> kNumberProperties{u"Left",   u"Top",   u"Width",
                                                               u"Height", u"Color", u"Tag"};

// Used only to put names into UTF-8 error messages.
std::string narrow(std::u16string_view text) {
    return platform::utf16ToUtf8(text);
}

// CR LF, a lone CR and a lone LF each end a line, and a break at the very end adds no empty line.
// For example, "a\r\nb\r\n" gives [a, b], "a\n\nb" gives [a, "", b], and an empty text gives no
// lines.
std::vector<std::u16string> splitLines(std::u16string_view text) {
    std::vector<std::u16string> lines;
    if (text.empty()) {
        return lines;
    }
    std::size_t start = 0;
    while (start <= text.size()) {
        auto end = text.find_first_of(u"\r\n", start);
        if (end == std::u16string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        // A CR is taken together with a following LF as one break; any other break character is
        // one unit long.
        start =
            end + ((text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n') ? 2 : 1);
        // Stopping here stops a trailing break from adding an empty last line.
        if (start == text.size()) {
            break;
        }
    }
    return lines;
}

// Lines are joined with CR LF between them and no break after the last one, the form the file
// keeps.
std::u16string joinLines(const std::vector<std::u16string>& lines) {
    std::u16string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) {
            text += u"\r\n";
        }
        text += lines[i];
    }
    return text;
}

// A property group such as Font or Frame: `Memo1.Font.Size = 12` writes "Font.Size".
class PropertyGroup : public script::ScriptObject {
public:
    // The group holds only a reference to the report object, so it must not outlive that object.
    PropertyGroup(ReportObject& object, std::u16string prefix)
        : m_object(object), m_prefix(std::move(prefix)) {}
    std::u16string_view className() const override { return m_prefix; }
    // Every member name is accepted; a name the object does not have reads as an empty string.
    bool hasProperty(std::u16string_view) const override { return true; }
    Value getProperty(std::u16string_view name) override {
        auto key = m_prefix + u"." + std::u16string(name);
        if (sameName(key, u"Font.Size")) {
            // Font.Height holds the negative pixel height at 96 dpi; Size is in points.
            return Value(static_cast<std::int32_t>(std::lround(
                -static_cast<double>(m_object.integer(u"Font.Height", -13)) * 72 / 96)));
        }
        auto text = m_object.attribute(canonical(key));
        // Values that parse as whole numbers become int64 values, and everything else stays text,
        // so "True" under a group is returned as text.
        if (auto whole = parseIntegerText(text)) {
            return Value(static_cast<std::int64_t>(*whole));
        }
        return Value(std::move(text));
    }
    void setProperty(std::u16string_view name, const Value& value) override {
        auto key = m_prefix + u"." + std::u16string(name);
        if (sameName(key, u"Font.Size")) {
            // For example, a Size of 12 gives -lround(12 × 96 / 72) = -16, and reading that back
            // gives 16 × 72 / 96 = 12.
            m_object.setInteger(u"Font.Height", -std::lround(value.toDouble() * 96 / 72));
            return;
        }
        // An existing property is written under the spelling it already has; a new one is appended
        // as prefix plus the name as the script wrote it.
        m_object.setAttribute(canonical(key), value.toText());
    }

private:
    // The spelling the file uses, when the object already has the property.
    std::u16string canonical(const std::u16string& key) const {
        for (const auto& a : m_object.attributes()) {
            if (sameName(a.name, key)) {
                return a.name;
            }
        }
        return key;
    }
    ReportObject& m_object;
    std::u16string m_prefix;
};

// Nothing is cached: every call rereads the memo's Text and writes the whole text back, so changes
// made through other bindings are always seen.
class LinesBinding : public script::ScriptObject {
public:
    explicit LinesBinding(ReportObject& memo) : m_memo(memo) {}
    std::u16string_view className() const override { return u"TStrings"; }
    bool hasProperty(std::u16string_view name) const override {
        return sameName(name, u"Count") || sameName(name, u"Text");
    }
    Value getProperty(std::u16string_view name) override {
        auto lines = splitLines(memoText(m_memo));
        if (sameName(name, u"Count")) {
            return Value(static_cast<std::int32_t>(lines.size()));
        }
        if (sameName(name, u"Text")) {
            // For example, a memo holding "a\nb" reads as "a\r\nb\r\n", with a CR LF after every
            // line; an empty memo reads as an empty string.
            return Value(lines.empty() ? std::u16string() : joinLines(lines) + u"\r\n");
        }
        return ScriptObject::getProperty(name);
    }
    void setProperty(std::u16string_view name, const Value& value) override {
        if (!sameName(name, u"Text")) {
            ScriptObject::setProperty(name, value);
            return;
        }
        // Assigning Text turns every break into CR LF and drops one trailing break, so "x\r\n" is
        // stored as "x".
        setMemoText(m_memo, joinLines(splitLines(value.toText())));
    }
    Value getIndexed(std::u16string_view name, std::span<const Value> index) override {
        auto lines = splitLines(memoText(m_memo));
        // checkedIndex has already checked the index, so at() never throws here.
        return Value(lines.at(checkedIndex(name, index, lines.size())));
    }
    void setIndexed(std::u16string_view name, std::span<const Value> index,
                    const Value& value) override {
        auto lines = splitLines(memoText(m_memo));
        // Rewriting one line rejoins every line, so breaks in the rest of the text are turned into
        // CR LF as well.
        lines.at(checkedIndex(name, index, lines.size())) = value.toText();
        setMemoText(m_memo, joinLines(lines));
    }
    bool hasMethod(std::u16string_view name) const override {
        return sameName(name, u"Add") || sameName(name, u"Clear");
    }
    Value callMethod(std::u16string_view name, std::span<Value> args) override {
        auto lines = splitLines(memoText(m_memo));
        if (sameName(name, u"Clear")) {
            // Clear ignores any arguments.
            setMemoText(m_memo, {});
            return {};
        }
        // Add takes exactly one argument and returns the new line's index; for example, a memo
        // with 2 lines returns 2.
        if (sameName(name, u"Add") && args.size() == 1) {
            lines.push_back(args[0].toText());
            setMemoText(m_memo, joinLines(lines));
            return Value(static_cast<std::int32_t>(lines.size() - 1));
        }
        // Any other method name, or Add with a different number of arguments, goes to the base
        // class.
        return ScriptObject::callMethod(name, args);
    }

private:
    static std::size_t checkedIndex(std::u16string_view name, std::span<const Value> index,
                                    std::size_t size) {
        // Only the default indexed property (an empty name) and Strings are accepted, each with
        // exactly one index.
        if (!(name.empty() || sameName(name, u"Strings")) || index.size() != 1) {
            throw ScriptError("TStrings has no indexed property " + narrow(name));
        }
        auto i = index[0].toInt64();
        // Negative indexes and indexes at or past the line count raise a script error that names
        // the index.
        if (i < 0 || static_cast<std::size_t>(i) >= size) {
            throw ScriptError("list index out of bounds (" + std::to_string(i) + ")");
        }
        return static_cast<std::size_t>(i);
    }
    ReportObject& m_memo;
};

bool isNumberProperty(std::u16string_view name) {
    for (auto known : kNumberProperties) {
        if (sameName(known, name)) {
            return true;
        }
    }
    return false;
}

std::u16string alignName(const Value& value) {
    // Text is stored as it is, without checking it against the four names; numbers are clamped
    // first, so 7 gives haBlock and -1 gives haLeft.
    if (value.isText()) {
        return value.text();
    }
    auto i = value.toInt32();
    return std::u16string(kAlignNames.at(static_cast<std::size_t>(std::clamp(i, 0, 3))));
}

}  // namespace

std::u16string memoText(const ReportObject& memo) {
    // A memo without a Text attribute has an empty text.
    return memo.attribute(u"Text");
}

void setMemoText(ReportObject& memo, std::u16string text) {
    memo.setAttribute(u"Text", std::move(text));
}

bool ReportObjectBinding::hasProperty(std::u16string_view name) const {
    // Besides these built-in names and the number properties, any property the object already has
    // is accepted.
    static constexpr std::array<std::u16string_view, 10> kBuiltIn{
        u"Name", u"Visible", u"Text",   u"TagStr", u"Lines",
        u"Font", u"Frame",   u"HAlign", u"Left",   u"Memo"};
    for (auto known : kBuiltIn) {
        if (sameName(known, name)) {
            return true;
        }
    }
    if (isNumberProperty(name)) {
        return true;
    }
    for (const auto& a : m_object.attributes()) {
        if (sameName(a.name, name)) {
            return true;
        }
    }
    return false;
}

script::Value ReportObjectBinding::getProperty(std::u16string_view name) {
    if (sameName(name, u"Font") || sameName(name, u"Frame")) {
        // Each read creates a new group bound to the same object, so writes through it change the
        // document itself.
        return Value(std::make_shared<PropertyGroup>(m_object,
                                                     sameName(name, u"Font") ? u"Font" : u"Frame"));
    }
    if (sameName(name, u"Lines") || sameName(name, u"Memo")) {
        return Value(std::make_shared<LinesBinding>(m_object));
    }
    if (sameName(name, u"Visible")) {
        // An object without a Visible property reads as visible.
        return Value(m_object.visible());
    }
    if (sameName(name, u"Text")) {
        return Value(memoText(m_object));
    }
    if (sameName(name, u"HAlign")) {
        // The alignment is returned as its name, not as a number; an object without HAlign reads
        // as haLeft.
        return Value(m_object.attribute(u"HAlign", u"haLeft"));
    }
    if (sameName(name, u"Tag") || sameName(name, u"Color")) {
        // Color falls back to this fixed constant when absent and Tag falls back to 0; both are
        // read as integers.
        auto fallback = sameName(name, u"Color") ? 536870911LL : 0LL;
        return Value(static_cast<std::int64_t>(
            m_object.integer(sameName(name, u"Tag") ? u"Tag" : u"Color", fallback)));
    }
    if (isNumberProperty(name)) {
        // The loop finds the spelling from kNumberProperties, so the attribute lookup itself is
        // exact.
        for (auto known : kNumberProperties) {
            if (sameName(known, name)) {
                return Value(m_object.number(known));
            }
        }
    }
    // Any other property: a value that is exactly "True" or "False" becomes a boolean, and all
    // other values, numbers included, stay text.
    for (const auto& a : m_object.attributes()) {
        if (sameName(a.name, name)) {
            if (a.value == u"True" || a.value == u"False") {
                return Value(a.value == u"True");
            }
            return Value(a.value);
        }
    }
    // A missing Name or TagStr reads as an empty string rather than raising the unknown-member
    // error.
    if (sameName(name, u"Name") || sameName(name, u"TagStr")) {
        return Value(std::u16string());
    }
    return ScriptObject::getProperty(name);
}

void ReportObjectBinding::setProperty(std::u16string_view name, const script::Value& value) {
    // The branches follow the same order as getProperty, so each name is written in the form it is
    // read back in.
    if (sameName(name, u"Visible")) {
        m_object.setBoolean(u"Visible", value.toBoolean());
    } else if (sameName(name, u"Text")) {
        setMemoText(m_object, value.toText());
    } else if (sameName(name, u"HAlign")) {
        m_object.setAttribute(u"HAlign", alignName(value));
    } else if (sameName(name, u"Tag") || sameName(name, u"Color")) {
        // The value is converted with toInt64 and stored as decimal text.
        m_object.setInteger(sameName(name, u"Tag") ? u"Tag" : u"Color", value.toInt64());
    } else if (isNumberProperty(name)) {
        for (auto known : kNumberProperties) {
            if (sameName(known, name)) {
                // The value is stored under the file's spelling of the name.
                m_object.setNumber(known, value.toDouble());
            }
        }
    } else if (sameName(name, u"Font") || sameName(name, u"Frame") || sameName(name, u"Lines")) {
        // These names are objects made on each read and cannot be replaced; their members are
        // assigned through them instead.
        throw ScriptError("cannot assign to " + narrow(m_object.className()) + "." + narrow(name));
    } else {
        for (const auto& a : m_object.attributes()) {
            if (sameName(a.name, name)) {
                // The existing spelling is reused, so the object keeps a single entry for the
                // property.
                auto key = a.name;
                m_object.setAttribute(key,
                                      value.type() == script::ValueType::Boolean
                                          ? std::u16string(value.toBoolean() ? u"True" : u"False")
                                          : value.toText());
                return;
            }
        }
        // Only Name and TagStr may be created when absent; any other unknown name goes to the base
        // class.
        if (!sameName(name, u"TagStr") && !sameName(name, u"Name")) {
            ScriptObject::setProperty(name, value);  // raises the unknown-member error
            return;
        }
        m_object.setAttribute(sameName(name, u"TagStr") ? u"TagStr" : u"Name", value.toText());
    }
}

}  // namespace tarn::engine
