// Built-in text functions with the original run-time library's behaviour: positions count
// from 1, out-of-range positions clip rather than fail, trimming removes blanks and controls.
#include "engine/builtins/TextFunctions.h"

#include <algorithm>

#include "engine/value/ExceptionClasses.h"
#include "engine/value/NumberText.h"
#include "engine/value/ScriptError.h"
#include "platform/CaseMapping.h"

namespace tarn::script {
namespace {

// A position or count argument; numbers beyond the 32-bit range clip to it.
std::int64_t position(const Value& v) {
    return v.toInt64();
}

// Skips blanks from the front and returns the rest; a text made only of blanks gives an empty
// view.
std::u16string_view trimmedLeft(std::u16string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) {
        ++i;
    }
    return text.substr(i);
}

// Moves the end back over trailing blanks, so "ab  " ends at 2 and gives "ab".
std::u16string_view trimmedRight(std::u16string_view text) {
    std::size_t end = text.size();
    while (end > 0 && isBlank(text[end - 1])) {
        --end;
    }
    return text.substr(0, end);
}

// Counts as a letter any character whose upper and lower forms differ, so digits, punctuation and
// characters without case are not letters.
bool isLetter(char16_t c) {
    return platform::unicodeUpper(c) != platform::unicodeLower(c);
}

}  // namespace

// Arrays give their element count and texts their UTF-16 length; any other value is measured by
// the length of its text form.
Value lengthFunction(BuiltinContext&, std::span<Value> args) {
    const Value& v = args[0];
    if (v.type() == ValueType::Array) {
        return Value(static_cast<std::int32_t>(v.items().size()));
    }
    const std::size_t size = v.isText() ? v.text().size() : v.toText().size();
    return Value(static_cast<std::int32_t>(size));
}

Value copyFunction(BuiltinContext&, std::span<Value> args) {
    const std::u16string text = args[0].toText();
    const std::int64_t size = static_cast<std::int64_t>(text.size());
    // Positions below 1 count as 1, so Copy('hello', 0, 2) gives 'he'.
    const std::int64_t index = std::max<std::int64_t>(position(args[1]), 1);
    // Copy(s, i) without a count takes the rest, as later run-time libraries allow.
    const std::int64_t count = args.size() > 2 ? position(args[2]) : size;
    // A start past the end or a count of zero or less gives an empty text rather than an error.
    if (index > size || count <= 0) {
        return Value(std::u16string());
    }
    // The count is clipped to what remains from the start: Copy('hello', 2, 10) takes min(10, 5 -
    // 2 + 1) = 4 and gives 'ello'.
    const std::int64_t taken = std::min(count, size - index + 1);
    return Value(text.substr(static_cast<std::size_t>(index - 1), static_cast<std::size_t>(taken)));
}

Value posFunction(BuiltinContext&, std::span<Value> args) {
    const std::u16string part = args[0].toText();
    const std::u16string text = args[1].toText();
    // An empty part gives 0 here, though find would report it at offset 0.
    if (part.empty()) {
        return Value(0);
    }
    const std::size_t at = text.find(part);
    // The 0-based offset becomes a 1-based position, and no match gives 0: Pos('lo', 'hello')
    // finds offset 3 and returns 4.
    return Value(at == std::u16string::npos ? 0 : static_cast<std::int32_t>(at + 1));
}

Value deleteFunction(BuiltinContext&, std::span<Value> args) {
    std::u16string text = args[0].toText();
    const std::int64_t size = static_cast<std::int64_t>(text.size());
    const std::int64_t index = position(args[1]);
    const std::int64_t count = position(args[2]);
    // Outside the text or with a count of zero or less, nothing is removed, but the variable still
    // gets the text form of its value.
    if (index >= 1 && index <= size && count > 0) {
        // Delete('hello', 4, 10) removes min(10, 5 - 4 + 1) = 2 characters and leaves 'hel'.
        text.erase(static_cast<std::size_t>(index - 1),
                   static_cast<std::size_t>(std::min(count, size - index + 1)));
    }
    // The first argument is a var parameter, so the result is written back through args and the
    // call itself returns an empty Value.
    args[0] = Value(std::move(text));
    return Value();
}

Value insertFunction(BuiltinContext&, std::span<Value> args) {
    const std::u16string part = args[0].toText();
    std::u16string text = args[1].toText();
    const std::int64_t size = static_cast<std::int64_t>(text.size());
    // The position is clamped so the part always goes in: Insert('X', 'abc', 0) gives 'Xabc' and
    // Insert('X', 'abc', 99) gives 'abcX'.
    const std::int64_t index = std::clamp<std::int64_t>(position(args[2]), 1, size + 1);
    text.insert(static_cast<std::size_t>(index - 1), part);
    // The second argument is the var text here, and it gets the result.
    args[1] = Value(std::move(text));
    return Value();
}

Value trimFunction(BuiltinContext&, std::span<Value> args) {
    const std::u16string text = args[0].toText();
    // The left trim runs first and the right trim works on what is left.
    return Value(trimmedRight(trimmedLeft(text)));
}

Value trimLeftFunction(BuiltinContext&, std::span<Value> args) {
    const std::u16string text = args[0].toText();
    return Value(trimmedLeft(text));
}

Value trimRightFunction(BuiltinContext&, std::span<Value> args) {
    const std::u16string text = args[0].toText();
    return Value(trimmedRight(text));
}

Value upperCaseFunction(BuiltinContext&, std::span<Value> args) {
    // UpperCase and LowerCase map through the ASCII mapping; the Ansi variants below use the
    // Unicode mapping.
    return Value(platform::asciiUpper(args[0].toText()));
}

Value lowerCaseFunction(BuiltinContext&, std::span<Value> args) {
    return Value(platform::asciiLower(args[0].toText()));
}

Value ansiUpperCaseFunction(BuiltinContext&, std::span<Value> args) {
    return Value(platform::unicodeUpper(args[0].toText()));
}

Value ansiLowerCaseFunction(BuiltinContext&, std::span<Value> args) {
    return Value(platform::unicodeLower(args[0].toText()));
}

Value compareTextFunction(BuiltinContext&, std::span<Value> args) {
    // The difference of the first unequal characters (ASCII case folded), else of the lengths.
    const std::u16string a = args[0].toText();
    const std::u16string b = args[1].toText();
    // Only the common prefix is compared character by character; after it, the shorter text is the
    // smaller.
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int x = platform::asciiUpper(a[i]);
        const int y = platform::asciiUpper(b[i]);
        if (x != y) {
            // Only the sign is meaningful to callers: CompareText('abc', 'ABD') compares 'C' (67)
            // with 'D' (68) and returns -1.
            return Value(x - y);
        }
    }
    // Equal prefixes fall back to the length difference, so 'ab' against 'abc' gives -1 and equal
    // texts give 0.
    return Value(static_cast<std::int32_t>(a.size()) - static_cast<std::int32_t>(b.size()));
}

Value stringOfCharFunction(BuiltinContext&, std::span<Value> args) {
    const Value& c = args[0];
    // A text argument supplies its first code unit, or '\0' when empty; a number supplies its low
    // 16 bits, so 0x10041 gives 'A'.
    const char16_t ch = c.isText() ? (c.text().empty() ? u'\0' : c.text()[0])
                                   : static_cast<char16_t>(c.toInt32() & 0xFFFF);
    const std::int64_t count = args[1].toInt64();
    if (count <= 0) {
        return Value(std::u16string());
    }
    // Counts above 2^30 raise the script's out-of-memory error instead of allocating.
    if (count > (std::int64_t{1} << 30)) {
        throw ScriptError(exception_class::kOutOfMemory, "Out of memory");
    }
    return Value(std::u16string(static_cast<std::size_t>(count), ch));
}

Value chrFunction(BuiltinContext&, std::span<Value> args) {
    // Only the low 16 bits of the number are kept, so the result is always a single UTF-16 code
    // unit.
    return Value(std::u16string(1, static_cast<char16_t>(args[0].toInt32() & 0xFFFF)));
}

Value ordFunction(BuiltinContext&, std::span<Value> args) {
    const Value& v = args[0];
    // Booleans give 1 or 0, and other non-text values give their 32-bit integer form.
    if (v.type() == ValueType::Boolean) {
        return Value(v.booleanUnchecked() ? 1 : 0);
    }
    if (!v.isText()) {
        return Value(v.toInt32());
    }
    if (v.text().empty()) {
        throw ScriptError("Ord needs a character, not an empty text");
    }
    // A text of several characters gives the code of its first one.
    return Value(static_cast<std::int32_t>(v.text()[0]));
}

Value quotedStrFunction(BuiltinContext&, std::span<Value> args) {
    const std::u16string text = args[0].toText();
    std::u16string out = u"'";
    for (const char16_t c : text) {
        out += c;
        // Each apostrophe is doubled inside the added quotes: it's becomes 'it''s'.
        if (c == u'\'') {
            out += c;
        }
    }
    out += u'\'';
    return Value(std::move(out));
}

Value nameCaseFunction(BuiltinContext&, std::span<Value> args) {
    // Each word starts with a capital, the rest of it small.
    std::u16string text = args[0].toText();
    bool startOfWord = true;
    for (char16_t& c : text) {
        if (isLetter(c)) {
            c = startOfWord ? platform::unicodeUpper(c) : platform::unicodeLower(c);
            startOfWord = false;
        } else {
            // An apostrophe or a digit keeps the next letter small, and any other non-letter
            // starts a new word: "o'neil 2nd" becomes "O'neil 2nd".
            startOfWord = c != u'\'' && !(c >= u'0' && c <= u'9');
        }
    }
    return Value(std::move(text));
}

Value leftStrFunction(BuiltinContext&, std::span<Value> args) {
    const std::u16string text = args[0].toText();
    const std::int64_t count = position(args[1]);
    // A count of zero or less gives an empty text, and a count beyond the length takes the whole
    // text.
    if (count <= 0) {
        return Value(std::u16string());
    }
    return Value(
        text.substr(0, static_cast<std::size_t>(std::min<std::int64_t>(count, std::ssize(text)))));
}

Value rightStrFunction(BuiltinContext&, std::span<Value> args) {
    const std::u16string text = args[0].toText();
    // The count is clipped to the length before the test: RightStr('hello', 3) takes from offset 2
    // and gives 'llo'.
    const std::int64_t count = std::min<std::int64_t>(position(args[1]), std::ssize(text));
    if (count <= 0) {
        return Value(std::u16string());
    }
    return Value(text.substr(text.size() - static_cast<std::size_t>(count)));
}

Value midStrFunction(BuiltinContext& context, std::span<Value> args) {
    return copyFunction(context, args);  // MidStr is Copy under its StrUtils name
}

namespace {

constexpr std::int64_t kReplaceAll = 1;  // the set members' bits; keep in step with the flags
constexpr std::int64_t kIgnoreCase = 2;

// A set constructor is turned into a mask by OR-ing its members' values, so [rfReplaceAll,
// rfIgnoreCase] gives 1 | 2 = 3; any other value is taken as the mask itself.
std::int64_t replaceFlags(const Value& flags) {
    if (flags.type() != ValueType::Array) {
        return flags.toInt64();
    }
    std::int64_t bits = 0;
    for (const Value& item : flags.items()) {
        bits |= item.toInt64();
    }
    return bits;
}

// Upper-cases one code unit at a time, so the result has exactly the length of its input.
std::u16string folded(std::u16string_view text) {
    std::u16string result(text);
    for (char16_t& c : result) {
        c = platform::unicodeUpper(c);
    }
    return result;
}

}  // namespace

Value stringReplaceFunction(BuiltinContext&, std::span<Value> args) {
    const std::u16string text = args[0].toText();
    const std::u16string old = args[1].toText();
    const std::u16string replacement = args[2].toText();
    const std::int64_t flags = replaceFlags(args[3]);
    // An empty Old returns the text unchanged.
    if (old.empty()) {
        return Value(text);
    }
    // Matching with the case folded character by character keeps the positions of the
    // original text, so the unmatched parts come back unchanged.
    const bool ignoreCase = (flags & kIgnoreCase) != 0;
    const std::u16string haystack = ignoreCase ? folded(text) : text;
    const std::u16string needle = ignoreCase ? folded(old) : old;
    std::u16string result;
    std::size_t from = 0;
    // Matches are found in the folded copy but copied from the original, and the search resumes
    // after each match, so overlapping matches and the inserted replacement are never matched
    // again.
    for (std::size_t at = haystack.find(needle); at != std::u16string::npos;
         at = haystack.find(needle, from)) {
        result.append(text, from, at - from).append(replacement);
        from = at + needle.size();
        // Without rfReplaceAll, only the first match is replaced.
        if ((flags & kReplaceAll) == 0) {
            break;
        }
    }
    // The text after the last match is kept as it is.
    result.append(text, from);
    return Value(std::move(result));
}

// Returns the bit that replaceFlags looks for, so the flag works both in a set and in a sum.
Value replaceAllFlag(BuiltinContext&, std::span<Value>) {
    return Value(static_cast<std::int32_t>(kReplaceAll));
}

Value ignoreCaseFlag(BuiltinContext&, std::span<Value>) {
    return Value(static_cast<std::int32_t>(kIgnoreCase));
}

}  // namespace tarn::script
