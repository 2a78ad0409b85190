// The script-facing members of TStringList: properties, indexed properties and methods found
// by case-insensitive name and mapped onto the list's operations.
#include <array>
#include <utility>

#include "engine/builtins/StringList.h"
#include "engine/value/ScriptError.h"
#include "platform/TextCodec.h"

namespace tarn::script {
namespace {

// The names hasProperty accepts. They must match the branches of getProperty and setProperty;
// Count is read-only.
constexpr std::array<std::u16string_view, 10> kProperties = {
    u"Count",     u"Text",          u"CommaText", u"Sorted",          u"CaseSensitive",
    u"Delimiter", u"DelimitedText", u"QuoteChar", u"StrictDelimiter", u"NameValueSeparator"};

using Method = Value (*)(StringList& list, std::span<Value> args);

// callMethod checks argumentCount exactly before `call` runs, so the lambdas index their arguments
// without checks.
struct MethodEntry {
    std::u16string_view name;
    std::size_t argumentCount;
    Method call;
};

// Only converts the value. The list's checkIndex does the range check.
int indexArgument(const Value& v) {
    return v.toInt32();
}

// Keep in step with the members documented in StringList.h.
const MethodEntry kMethods[] = {
    {u"Add", 1, [](StringList& l, std::span<Value> a) { return Value(l.add(a[0].toText())); }},
    {u"Insert", 2,
     [](StringList& l, std::span<Value> a) {
         l.insert(indexArgument(a[0]), a[1].toText());
         return Value();
     }},
    {u"Delete", 1,
     [](StringList& l, std::span<Value> a) {
         l.remove(indexArgument(a[0]));
         return Value();
     }},
    {u"Clear", 0,
     [](StringList& l, std::span<Value>) {
         l.clear();
         return Value();
     }},
    {u"Count", 0, [](StringList& l, std::span<Value>) { return Value(l.count()); }},
    {u"IndexOf", 1,
     [](StringList& l, std::span<Value> a) { return Value(l.indexOf(a[0].toText())); }},
    {u"IndexOfName", 1,
     [](StringList& l, std::span<Value> a) { return Value(l.indexOfName(a[0].toText())); }},
    {u"Exchange", 2,
     [](StringList& l, std::span<Value> a) {
         // Both items are copied before either is written, so the swap is correct even when i
         // equals j. Because it uses set, Exchange on a sorted list raises the sorted-list error.
         const int i = indexArgument(a[0]);
         const int j = indexArgument(a[1]);
         std::u16string first = l.at(i);
         std::u16string second = l.at(j);
         l.set(i, std::move(second));
         l.set(j, std::move(first));
         return Value();
     }},
    {u"Sort", 0,
     [](StringList& l, std::span<Value>) {
         l.sort();
         return Value();
     }},
    {u"LoadFromFile", 1,
     [](StringList& l, std::span<Value> a) {
         l.loadFromFile(a[0].toText());
         return Value();
     }},
    {u"SaveToFile", 1,
     [](StringList& l, std::span<Value> a) {
         l.saveToFile(a[0].toText());
         return Value();
     }},
    {u"Free", 0,
     [](StringList& l, std::span<Value>) {
         // Free only clears the items through release. A list used after Free acts as an empty
         // list.
         l.release();
         return Value();
     }},
};

// A case-insensitive linear search where the first entry wins. Count is found here as a method and
// in kProperties as a property.
const MethodEntry* findMethod(std::u16string_view name) {
    for (const auto& entry : kMethods) {
        if (sameName(entry.name, name)) {
            return &entry;
        }
    }
    return nullptr;
}

[[noreturn]] void noMember(const char* kind, std::u16string_view name) {
    throw ScriptError("TStringList has no " + std::string(kind) + " '" +
                      platform::utf16ToUtf8(name) + "'");
}

// Exactly one index is required. An empty name is the default property and is reported as Strings.
const Value& singleIndex(std::u16string_view name, std::span<const Value> index) {
    if (index.size() != 1) {
        throw ScriptError("TStringList." + platform::utf16ToUtf8(name.empty() ? u"Strings" : name) +
                          " takes one index");
    }
    return index[0];
}

}  // namespace

bool StringList::hasProperty(std::u16string_view name) const {
    for (const auto property : kProperties) {
        if (sameName(property, name)) {
            return true;
        }
    }
    return false;
}

Value StringList::getProperty(std::u16string_view name) {
    if (sameName(name, u"Count")) {
        return Value(count());
    }
    if (sameName(name, u"Text")) {
        return Value(text());
    }
    if (sameName(name, u"CommaText")) {
        return Value(commaText());
    }
    if (sameName(name, u"Sorted")) {
        return Value(m_sorted);
    }
    if (sameName(name, u"CaseSensitive")) {
        return Value(m_caseSensitive);
    }
    if (sameName(name, u"DelimitedText")) {
        return Value(delimitedText());
    }
    if (sameName(name, u"StrictDelimiter")) {
        return Value(m_strictDelimiter);
    }
    // Char settings come back as one-character texts. A #0 setting gives a text holding the null
    // character.
    for (const auto& [property, character] :
         {std::pair{u"Delimiter", m_delimiter}, std::pair{u"QuoteChar", m_quoteChar},
          std::pair{u"NameValueSeparator", m_nameValueSeparator}}) {
        if (sameName(name, property)) {
            return Value(std::u16string(1, character));
        }
    }
    noMember("property", name);
}

void StringList::setProperty(std::u16string_view name, const Value& value) {
    if (sameName(name, u"Text")) {
        setText(value.toText());
    } else if (sameName(name, u"CommaText")) {
        setCommaText(value.toText());
    } else if (sameName(name, u"Sorted")) {
        setSorted(value.toBoolean());
    } else if (sameName(name, u"CaseSensitive")) {
        // Re-sorting under the new comparison keeps add's binary search valid. Items that now
        // compare equal are kept, not merged.
        m_caseSensitive = value.toBoolean();
        if (m_sorted) {
            sort();
        }
    } else if (sameName(name, u"DelimitedText")) {
        setDelimitedText(value.toText());
    } else if (sameName(name, u"StrictDelimiter")) {
        // Affects only later reads and writes of DelimitedText. The current items are not split
        // again.
        m_strictDelimiter = value.toBoolean();
    } else if (sameName(name, u"Delimiter")) {
        setSpecialCharacter(m_delimiter, value);
    } else if (sameName(name, u"QuoteChar")) {
        setSpecialCharacter(m_quoteChar, value);
    } else if (sameName(name, u"NameValueSeparator")) {
        setSpecialCharacter(m_nameValueSeparator, value);
    } else if (sameName(name, u"Count")) {
        throw ScriptError("TStringList.Count cannot be written");
    } else {
        noMember("property", name);
    }
}

// A Char property: one character (an empty text is #0, as Delphi's Char reads it).
void StringList::setSpecialCharacter(char16_t& character, const Value& value) {
    // ";" sets ';', "" sets #0, and ";;" raises an error.
    const std::u16string text = value.toText();
    if (text.size() > 1) {
        throw ScriptError("TStringList needs one character, not '" + platform::utf16ToUtf8(text) +
                          "'");
    }
    character = text.empty() ? u'\0' : text[0];
}

// Names and ValueFromIndex can only be read; setIndexed refuses them.
bool StringList::hasIndexedProperty(std::u16string_view name) const {
    return sameName(name, u"Strings") || sameName(name, u"Values") || sameName(name, u"Names") ||
           sameName(name, u"ValueFromIndex");
}

Value StringList::getIndexed(std::u16string_view name, std::span<const Value> index) {
    const Value& key = singleIndex(name, index);
    // An empty name is the default indexed property, so list[i] reads the same item as Strings[i].
    if (name.empty() || sameName(name, u"Strings")) {
        return Value(at(key.toInt32()));
    }
    if (sameName(name, u"Values")) {
        return Value(value(key.toText()));
    }
    if (sameName(name, u"Names")) {
        return Value(nameAt(key.toInt32()));
    }
    if (sameName(name, u"ValueFromIndex")) {
        // The text after the item's first separator, or "" without one. "a=b=c" gives "b=c".
        const std::u16string& item = at(key.toInt32());
        const std::size_t separator = separatorIn(item);
        return Value(separator == std::u16string::npos ? std::u16string()
                                                       : item.substr(separator + 1));
    }
    noMember("indexed property", name);
}

void StringList::setIndexed(std::u16string_view name, std::span<const Value> index,
                            const Value& v) {
    const Value& key = singleIndex(name, index);
    if (name.empty() || sameName(name, u"Strings")) {
        set(key.toInt32(), v.toText());
    } else if (sameName(name, u"Values")) {
        setValue(key.toText(), v.toText());
    } else {
        noMember("writable indexed property", name);
    }
}

bool StringList::hasMethod(std::u16string_view name) const {
    return findMethod(name) != nullptr;
}

// Looks the method up, checks the argument count, then dispatches. Insert called with one argument
// raises "TStringList.Insert takes 2 argument(s), not 1".
Value StringList::callMethod(std::u16string_view name, std::span<Value> args) {
    const MethodEntry* entry = findMethod(name);
    if (!entry) {
        noMember("method", name);
    }
    if (args.size() != entry->argumentCount) {
        throw ScriptError("TStringList." + platform::utf16ToUtf8(entry->name) + " takes " +
                          std::to_string(entry->argumentCount) + " argument(s), not " +
                          std::to_string(args.size()));
    }
    return entry->call(*this, args);
}

}  // namespace tarn::script
