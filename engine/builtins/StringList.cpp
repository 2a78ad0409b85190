// TStringList: list operations with the original class's rules (sorted lists ignore
// duplicates and refuse Insert, searches ignore case) and its script members.
#include "engine/builtins/StringList.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/value/ExceptionClasses.h"
#include "engine/value/ScriptError.h"
#include "platform/CaseMapping.h"
#include "platform/TextCodec.h"
#include "platform/WindowsPath.h"

namespace tarn::script {
namespace {

// text() writes this break after every item, the last included. Items "a" and "b" give
// "a\r\nb\r\n".
constexpr std::u16string_view kLineBreak = u"\r\n";

// Wraps the item in the quote and doubles each quote inside it. a"b with '"' becomes "a""b".
std::u16string quotedItem(std::u16string_view item, char16_t quote) {
    std::u16string out(1, quote);
    for (const char16_t c : item) {
        out += c;
        if (c == quote) {
            out += c;
        }
    }
    return out + quote;
}

// Codes 1 through 32 (space) count as blank. The null character 0 does not.
bool isBlank(char16_t c) {
    return c >= 1 && c <= u' ';
}

// Reads a quoted item starting at the quote; doubled quotes stand for one. Returns the end.
std::size_t readQuoted(std::u16string_view text, std::size_t i, char16_t quote,
                       std::u16string& item) {
    // Steps past the opening quote. An unclosed quote takes the rest of the text and returns
    // text.size().
    ++i;
    while (i < text.size()) {
        if (text[i] == quote) {
            if (i + 1 < text.size() && text[i + 1] == quote) {
                item += quote;
                i += 2;
                continue;
            }
            // Returns the position just after the closing quote.
            return i + 1;
        }
        item += text[i++];
    }
    return i;
}

// The flag is set true first and cleared only on the unmarked path. A UTF-16 mark therefore also
// sets it, and a later save writes a UTF-8 mark. An odd last byte of UTF-16 text is dropped.
std::u16string decodeFileText(const std::string& bytes, bool& hadByteOrderMark) {
    const auto starts = [&](std::string_view mark) { return bytes.starts_with(mark); };
    hadByteOrderMark = true;
    if (starts("\xEF\xBB\xBF")) {
        return platform::utf8ToUtf16(std::string_view(bytes).substr(3));
    }
    if (starts("\xFF\xFE") || starts("\xFE\xFF")) {
        // FF first means little-endian. Bytes 0x41 0x00 then give code 0x0041.
        const bool little = bytes[0] == '\xFF';
        std::u16string text;
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
            const auto a = static_cast<unsigned char>(bytes[i]);
            const auto b = static_cast<unsigned char>(bytes[i + 1]);
            text += static_cast<char16_t>(little ? (b << 8 | a) : (a << 8 | b));
        }
        return text;
    }
    hadByteOrderMark = false;
    return platform::utf8ToUtf16(bytes);
}

}  // namespace

// Code-unit order when case-sensitive, otherwise the platform's case-insensitive order. add,
// indexOf, indexOfName and sort all use it, so CaseSensitive affects all of them.
int StringList::compare(std::u16string_view a, std::u16string_view b) const {
    return m_caseSensitive ? a.compare(b) : platform::compareIgnoringCase(a, b);
}

// allowEnd admits index == count, for appending. With count 3, insert accepts 0..3, and at, set
// and remove accept 0..2.
void StringList::checkIndex(int index, bool allowEnd) const {
    if (index < 0 || index > count() || (index == count() && !allowEnd)) {
        throw ScriptError(exception_class::kStringListError,
                          "List index out of bounds (" + std::to_string(index) + ")");
    }
}

void StringList::checkUnsorted() const {
    if (m_sorted) {
        throw ScriptError(exception_class::kStringListError,
                          "Operation not allowed on sorted list");
    }
}

// An unsorted list appends and returns the last index. A sorted list relies on its items already
// being in compare order, which lower_bound needs.
int StringList::add(std::u16string text) {
    if (!m_sorted) {
        m_items.push_back(std::move(text));
        return count() - 1;
    }
    const auto at = std::lower_bound(
        m_items.begin(), m_items.end(), text,
        [this](const std::u16string& a, const std::u16string& b) { return compare(a, b) < 0; });
    const int index = static_cast<int>(at - m_items.begin());
    // Sorted case-insensitive ["a","c"]: adding "B" goes in at 1. Adding "A" meets the equal "a"
    // and returns 0 without inserting.
    if (at != m_items.end() && compare(*at, text) == 0) {
        return index;  // a sorted list ignores duplicates
    }
    m_items.insert(at, std::move(text));
    return index;
}

void StringList::insert(int index, std::u16string text) {
    checkUnsorted();
    checkIndex(index, true);
    m_items.insert(m_items.begin() + index, std::move(text));
}

void StringList::remove(int index) {
    checkIndex(index, false);
    m_items.erase(m_items.begin() + index);
}

const std::u16string& StringList::at(int index) const {
    checkIndex(index, false);
    return m_items[static_cast<std::size_t>(index)];
}

// Refused on sorted lists, like insert. A replaced item could break the order that add's binary
// search needs.
void StringList::set(int index, std::u16string text) {
    checkUnsorted();
    checkIndex(index, false);
    m_items[static_cast<std::size_t>(index)] = std::move(text);
}

// A linear scan even on sorted lists. It returns the first item equal under compare, or -1.
int StringList::indexOf(std::u16string_view text) const {
    for (int i = 0; i < count(); ++i) {
        if (compare(m_items[static_cast<std::size_t>(i)], text) == 0) {
            return i;
        }
    }
    return -1;
}

// Items without the separator are skipped. The name before the first separator is matched with
// compare, so case-insensitively by default.
int StringList::indexOfName(std::u16string_view name) const {
    for (int i = 0; i < count(); ++i) {
        const std::u16string& item = m_items[static_cast<std::size_t>(i)];
        const std::size_t separator = separatorIn(item);
        if (separator != std::u16string::npos &&
            compare(std::u16string_view(item).substr(0, separator), name) == 0) {
            return i;
        }
    }
    return -1;
}

// The stable sort keeps items that compare equal, such as "a" and "A" ignoring case, in their
// current order.
void StringList::sort() {
    std::stable_sort(
        m_items.begin(), m_items.end(),
        [this](const std::u16string& a, const std::u16string& b) { return compare(a, b) < 0; });
}

// Switching Sorted on sorts the items. Switching it off keeps their order.
void StringList::setSorted(bool sorted) {
    if (sorted && !m_sorted) {
        sort();
    }
    m_sorted = sorted;
}

std::u16string StringList::text() const {
    std::u16string out;
    for (const auto& item : m_items) {
        out += item;
        out += kLineBreak;
    }
    return out;
}

// A final line break adds no empty item, because the loop stops when start reaches the end.
// "a\r\n\r\nb" gives "a", "", "b". Items go through add, so a sorted list orders them and drops
// duplicates.
void StringList::setText(std::u16string_view text) {
    clear();
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of(u"\r\n", start);
        if (end == std::u16string_view::npos) {
            add(std::u16string(text.substr(start)));
            break;
        }
        add(std::u16string(text.substr(start, end - start)));
        start =
            end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
    }
}

std::u16string StringList::commaText() const {
    return joined(u',', u'"');
}

void StringList::setCommaText(std::u16string_view text) {
    split(text, u',', u'"');
}

std::u16string StringList::delimitedText() const {
    return joined(m_delimiter, m_quoteChar);
}

void StringList::setDelimitedText(std::u16string_view text) {
    split(text, m_delimiter, m_quoteChar);
}

std::u16string StringList::joined(char16_t delimiter, char16_t quote) const {
    // A lone empty item is written as two quotes, so it reads back as one empty item, not as an
    // empty list.
    if (count() == 1 && m_items[0].empty()) {
        return std::u16string(2, quote);
    }
    // With StrictDelimiter set, only the delimiter and the quote itself force quoting.
    const auto needsQuotes = [&](char16_t c) {
        return c == quote || c == delimiter || (!m_strictDelimiter && isBlank(c));
    };
    std::u16string out;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (i > 0) {
            out += delimiter;
        }
        const std::u16string& item = m_items[i];
        out += std::any_of(item.begin(), item.end(), needsQuotes) ? quotedItem(item, quote) : item;
    }
    return out;
}

// Items end at the delimiter (and, unless strict, at a blank); quoted items may hold both; a
// delimiter at the very end adds an empty item.
void StringList::split(std::u16string_view text, char16_t delimiter, char16_t quote) {
    clear();
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (!m_strictDelimiter && i < text.size() && isBlank(text[i])) {
            ++i;
        }
    };
    skipBlanks();
    while (i < text.size()) {
        std::u16string item;
        // Text right after a closing quote starts a new item unless a delimiter follows. "ab"cd
        // gives ab and cd.
        if (text[i] == quote) {
            i = readQuoted(text, i, quote, item);
        } else {
            // Without StrictDelimiter a blank also ends an item, so "a b,c" gives a, b and c.
            while (i < text.size() && text[i] != delimiter &&
                   (m_strictDelimiter || text[i] > u' ')) {
                item += text[i++];
            }
        }
        add(std::move(item));
        skipBlanks();
        if (i < text.size() && text[i] == delimiter) {
            // "a," gives "a" and "". "a,,b" gives "a", "" and "b", because the empty item comes
            // from the loop finding the delimiter at once.
            if (i + 1 == text.size()) {
                add(std::u16string());
            }
            ++i;
            skipBlanks();
        }
    }
}

std::size_t StringList::separatorIn(std::u16string_view item) const {
    return item.find(m_nameValueSeparator);
}

std::u16string StringList::value(std::u16string_view name) const {
    const int index = indexOfName(name);
    if (index < 0) {
        return {};
    }
    const std::u16string& item = m_items[static_cast<std::size_t>(index)];
    // indexOfName found a separator in this item, so the offset is valid. The value is everything
    // after the first separator.
    return item.substr(separatorIn(item) + 1);
}

// As Delphi does it: a new name adds an empty line first, which a sorted list keeps when the
// line then refuses its text.
void StringList::setValue(std::u16string_view name, std::u16string_view value) {
    int index = indexOfName(name);
    if (value.empty()) {
        if (index >= 0) {
            remove(index);
        }
        return;
    }
    if (index < 0) {
        index = add(std::u16string());
    }
    set(index, std::u16string(name) + m_nameValueSeparator + std::u16string(value));
}

// Throws for a bad index through at(). Returns "" when the item has no separator.
std::u16string StringList::nameAt(int index) const {
    const std::u16string& item = at(index);
    const std::size_t separator = separatorIn(item);
    return separator == std::u16string::npos ? std::u16string() : item.substr(0, separator);
}

void StringList::loadFromFile(std::u16string_view path) {
    // The file is read whole, as raw bytes. Decoding records whether it had a byte-order mark, so
    // saveToFile writes one back.
    std::ifstream in(platform::toNativePath(path), std::ios::binary);
    if (!in) {
        throw ScriptError(exception_class::kFileOpenError,
                          "Cannot open file \"" + platform::utf16ToUtf8(path) + "\"");
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        throw ScriptError(exception_class::kFileOpenError,
                          "Cannot read file \"" + platform::utf16ToUtf8(path) + "\"");
    }
    const std::u16string text = decodeFileText(bytes, m_writeByteOrderMark);
    setText(text);
}

void StringList::saveToFile(std::u16string_view path) const {
    // Always written as UTF-8, with CR LF after each line. A failed open or write raises the same
    // create error, checked after the flush.
    std::ofstream out(platform::toNativePath(path), std::ios::binary | std::ios::trunc);
    if (out) {
        if (m_writeByteOrderMark) {
            out << "\xEF\xBB\xBF";
        }
        out << platform::utf16ToUtf8(text());
        out.flush();
    }
    if (!out) {
        throw ScriptError(exception_class::kFileCreateError,
                          "Cannot create file \"" + platform::utf16ToUtf8(path) + "\"");
    }
}

// The arguments are ignored. Each call gives a new empty list with the default settings.
ObjectRef createStringList(BuiltinContext&, std::span<Value>) {
    return std::make_shared<StringList>();
}

}  // namespace tarn::script
