// TStringList for scripts: an ordered list of texts with the original class's members
// (Add, Insert, Delete, Clear, Count, Strings[i], Text, CommaText, DelimitedText, Delimiter,
// QuoteChar, StrictDelimiter, NameValueSeparator, IndexOf, Sort, Sorted, Values[name],
// Names[i], LoadFromFile, SaveToFile, Free).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/builtins/Builtins.h"
#include "engine/value/ScriptObject.h"

namespace tarn::script {

class StringList final : public ScriptObject {
public:
    std::u16string_view className() const override { return u"TStringList"; }

    bool hasProperty(std::u16string_view name) const override;
    Value getProperty(std::u16string_view name) override;
    void setProperty(std::u16string_view name, const Value& value) override;
    Value getIndexed(std::u16string_view name, std::span<const Value> index) override;
    void setIndexed(std::u16string_view name, std::span<const Value> index,
                    const Value& value) override;
    bool hasIndexedProperty(std::u16string_view name) const override;
    bool hasMethod(std::u16string_view name) const override;
    Value callMethod(std::u16string_view name, std::span<Value> args) override;
    void release() override { clear(); }

    // The same operations for C++ callers. Indexes are 0-based; ScriptError when out of range.
    int add(std::u16string text);
    void insert(int index, std::u16string text);
    void remove(int index);
    void clear() { m_items.clear(); }
    int count() const { return static_cast<int>(m_items.size()); }
    const std::u16string& at(int index) const;
    void set(int index, std::u16string text);
    int indexOf(std::u16string_view text) const;
    int indexOfName(std::u16string_view name) const;
    void sort();
    bool sorted() const { return m_sorted; }
    void setSorted(bool sorted);

    // Each line followed by CR LF; setting splits at CR LF, LF or CR.
    std::u16string text() const;
    void setText(std::u16string_view text);
    // Items separated by commas, quoted with '"' when they hold blanks, commas or quotes.
    std::u16string commaText() const;
    void setCommaText(std::u16string_view text);
    // The same with the list's Delimiter and QuoteChar. Unless StrictDelimiter is set, blanks
    // and control characters also end an item when read and are quoted when written.
    std::u16string delimitedText() const;
    void setDelimitedText(std::u16string_view text);
    // "name=value" lines (NameValueSeparator instead of '='): the value of the first line with
    // that name ("" when none); setting an empty value removes the line. A sorted list
    // refuses the setting as it refuses Strings[i] := s.
    std::u16string value(std::u16string_view name) const;
    void setValue(std::u16string_view name, std::u16string_view value);
    std::u16string nameAt(int index) const;

    // UTF-8 files (a byte-order mark for UTF-8 or UTF-16 is honoured when reading); the path
    // may be in Windows form. ScriptError naming the file when it cannot be read or written.
    void loadFromFile(std::u16string_view path);
    void saveToFile(std::u16string_view path) const;

private:
    int compare(std::u16string_view a, std::u16string_view b) const;
    void checkIndex(int index, bool allowEnd) const;
    void checkUnsorted() const;
    std::u16string joined(char16_t delimiter, char16_t quote) const;
    void split(std::u16string_view text, char16_t delimiter, char16_t quote);
    void setSpecialCharacter(char16_t& character, const Value& value);
    std::size_t separatorIn(std::u16string_view item) const;

    std::vector<std::u16string> m_items;
    bool m_sorted = false;
    bool m_caseSensitive = false;
    bool m_writeByteOrderMark = false;
    char16_t m_delimiter = u',';
    char16_t m_quoteChar = u'"';
    char16_t m_nameValueSeparator = u'=';
    bool m_strictDelimiter = false;
};

ObjectRef createStringList(BuiltinContext& context, std::span<Value> args);

}  // namespace tarn::script
