// Reads Rich Text Format: groups and their character formats, the font and colour tables,
// paragraphs, Unicode and code-page characters; skips what a plain reader may skip.
#include "engine/report/RtfText.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/report/PictureData.h"

namespace tarn::engine {
namespace {

// The upper halves of the two code pages report files bring rich text in, byte 0x80 first, as
// Windows decodes them (bytes it leaves undefined keep their own code).
constexpr std::array<char16_t, 128> kWindows1252{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039,
    0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, 0x00A0, 0x00A1, 0x00A2, 0x00A3,
    0x00A4, 0x00A5, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00BA, 0x00BB,
    0x00BC, 0x00BD, 0x00BE, 0x00BF, 0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF, 0x00D0, 0x00D1, 0x00D2, 0x00D3,
    0x00D4, 0x00D5, 0x00D6, 0x00D7, 0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7, 0x00E8, 0x00E9, 0x00EA, 0x00EB,
    0x00EC, 0x00ED, 0x00EE, 0x00EF, 0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};
// byte() indexes this table with the byte minus 0x80 when the code page in force is 1256. Every
// other code page goes to kWindows1252.
constexpr std::array<char16_t, 128> kWindows1256{
    0x20AC, 0x067E, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0679, 0x2039,
    0x0152, 0x0686, 0x0698, 0x0688, 0x06AF, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x06A9, 0x2122, 0x0691, 0x203A, 0x0153, 0x200C, 0x200D, 0x06BA, 0x00A0, 0x060C, 0x00A2, 0x00A3,
    0x00A4, 0x00A5, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x06BE, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x061B, 0x00BB,
    0x00BC, 0x00BD, 0x00BE, 0x061F, 0x06C1, 0x0621, 0x0622, 0x0623, 0x0624, 0x0625, 0x0626, 0x0627,
    0x0628, 0x0629, 0x062A, 0x062B, 0x062C, 0x062D, 0x062E, 0x062F, 0x0630, 0x0631, 0x0632, 0x0633,
    0x0634, 0x0635, 0x0636, 0x00D7, 0x0637, 0x0638, 0x0639, 0x063A, 0x0640, 0x0641, 0x0642, 0x0643,
    0x00E0, 0x0644, 0x00E2, 0x0645, 0x0646, 0x0647, 0x0648, 0x00E7, 0x00E8, 0x00E9, 0x00EA, 0x00EB,
    0x0649, 0x064A, 0x00EE, 0x00EF, 0x064B, 0x064C, 0x064D, 0x064E, 0x00F4, 0x064F, 0x0650, 0x00F7,
    0x0651, 0x00F9, 0x0652, 0x00FB, 0x00FC, 0x200E, 0x200F, 0x06D2,
};

// Deeper nesting than this is read as if flat: no real document comes near it.
constexpr std::size_t kMaxDepth = 512;

// Where a group's content goes. Text goes into the result, Skip goes nowhere, FontTable goes into
// the last font entry's name, and in ColorTable only ';' matters, closing an entry.
enum class Destination : std::uint8_t { Text, Skip, FontTable, ColorTable };

// Copied from the enclosing group on '{' and discarded on '}', so a format set inside a group ends
// with it. halfPoints 24 is 12 pt, which currentFont turns into 24 / 2 * 96 / 72 = 16 pixels.
struct GroupState {
    Destination destination = Destination::Text;
    int font = -1;  // -1: the document's default font (\deff)
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool hidden = false;
    // Index into m_colors. Index 0, and any index without an entry, keeps the base font's colour.
    int color = 0;
    int unicodeSkip = 1;
    // Unset until \ql, \qr, \qc or \qj, and \pard unsets it again.
    std::optional<HorizontalAlign> align;
    bool rightToLeft = false;
};

// One font-table entry. number comes from \fN and is matched by fontEntry, and name collects the
// table's text up to ';'.
struct FontEntry {
    int number = 0;
    std::u16string name;
    int codePage = 0;  // 0: the document's (\ansicpg)
};

// The code page \fcharset names; 0 for the document's own.
int codePageOfCharset(int charset) {
    // Example: \fcharset178 gives 1256, read with the Arabic table; \fcharset204 gives 1251, which
    // byte() reads with the 1252 table and notes as dropped. Unlisted charsets give 0, so the
    // document's \ansicpg applies.
    switch (charset) {
        case 0:
            return 1252;
        case 178:
        case 179:
        case 180:
            return 1256;
        case 161:
            return 1253;
        case 162:
            return 1254;
        case 177:
            return 1255;
        case 186:
            return 1257;
        case 204:
            return 1251;
        case 238:
            return 1250;
        default:
            return 0;
    }
}

// Groups whose content is not text of the document.
constexpr std::string_view kSkipped[] = {"stylesheet",
                                         "info",
                                         "header",
                                         "headerl",
                                         "headerr",
                                         "headerf",
                                         "footer",
                                         "footerl",
                                         "footerr",
                                         "footerf",
                                         "footnote",
                                         "pict",
                                         "object",
                                         "listtable",
                                         "listoverridetable",
                                         "revtbl",
                                         "rsidtbl",
                                         "xmlnstbl",
                                         "generator",
                                         "fldinst",
                                         "themedata",
                                         "colorschememapping",
                                         "latentstyles",
                                         "datastore",
                                         "nonshppict",
                                         "filetbl",
                                         "annotation",
                                         "atnid",
                                         "atnauthor",
                                         "bkmkstart",
                                         "bkmkend",
                                         "xe",
                                         "tc",
                                         "txe",
                                         "userprops",
                                         "docvar",
                                         "template",
                                         "mmathPr",
                                         "pn",
                                         "falt",
                                         "panose",
                                         "fname"};

// What the reader leaves out, by the word that starts it. Keep in step with the messages the
// designer translates (engine/ui/EngineMessages.cpp).
struct DroppedPart {
    std::string_view word;
    std::string_view what;
};
// controlWord checks every word against these before anything else, even inside skipped groups,
// and adds each message once. The word is then handled as usual: pict and object are also skipped
// destinations, while a table's cell text is still read.
constexpr DroppedPart kDropped[] = {
    {"pict", "its pictures are not drawn"},
    {"object", "its embedded objects are not drawn"},
    {"shp", "its drawing objects are not drawn"},
    {"trowd", "its tables are drawn as plain text, a cell after another"}};

// Characters named by a control word.
struct NamedCharacter {
    std::string_view word;
    char16_t character;
};
// documentWord appends the listed character for a matching word. line, sect, page and row give
// '\n' without ending a paragraph, so they never decide the text's alignment; cell gives a tab.
constexpr NamedCharacter kNamedCharacters[] = {
    {"tab", u'\t'},           {"line", u'\n'},        {"sect", u'\n'},
    {"page", u'\n'},          {"row", u'\n'},         {"cell", u'\t'},
    {"emdash", u'\u2014'},    {"endash", u'\u2013'},  {"bullet", u'\u2022'},
    {"lquote", u'\u2018'},    {"rquote", u'\u2019'},  {"ldblquote", u'\u201C'},
    {"rdblquote", u'\u201D'}, {"emspace", u'\u2003'}, {"enspace", u'\u2002'},
    {"zwj", u'\u200D'},       {"zwnj", u'\u200C'},    {"ltrmark", u'\u200E'},
    {"rtlmark", u'\u200F'}};

template <typename Table>
bool listed(const Table& table, std::string_view word) {
    for (const auto& entry : table) {
        if (entry == word) {
            return true;
        }
    }
    return false;
}

class RtfReader {
public:
    RtfReader(std::string_view rtf, const FontSpec& base) : m_rtf(rtf), m_base(base) {}
    RtfText read();

private:
    // Never empty: closeGroup refuses to pop the last entry.
    GroupState& state() { return m_stack.back(); }
    void openGroup();
    bool closeGroup();  // false once the document's group closed
    void control();
    void controlWord(std::string_view word, std::optional<int> parameter);
    void controlSymbol(char symbol);
    void hexByte();
    void documentWord(std::string_view word, int value);
    bool destinationWord(std::string_view word);
    bool characterFormat(std::string_view word, std::optional<int> parameter);
    bool paragraphFormat(std::string_view word);
    bool tableWord(std::string_view word, int value);
    void text(char c);
    void byte(unsigned char value);
    void character(char16_t c);
    void endParagraph();
    FontSpec currentFont() const;
    const FontEntry* fontEntry(int number) const;
    void drop(std::string_view what);
    void finish();

    // A view: the caller's bytes must outlive read(). readRtf uses the reader within one
    // expression.
    std::string_view m_rtf;
    std::size_t m_at = 0;
    FontSpec m_base;
    // The first entry stands for outside any group. The document's own '{' pushes the second.
    std::vector<GroupState> m_stack{GroupState{}};
    std::size_t m_flattened = 0;  // groups opened past kMaxDepth
    int m_skipCharacters = 0;     // the stand-ins after a \u character
    // Stays 1252 unless \ansicpg sets it. It is used when the current font has no code page of its
    // own.
    int m_codePage = 1252;
    int m_defaultFont = 0;
    std::vector<FontEntry> m_fonts;
    // nullopt for an empty ("auto") entry, which keeps the base colour.
    std::vector<std::optional<Rgb>> m_colors;
    // Channels gather here until the ';' that closes the colour entry.
    Rgb m_pendingColor;
    bool m_pendingColorSet = false;
    // The result's alignment and direction are taken once, when the first paragraph ends.
    bool m_firstParagraphEnded = false;
    RtfText m_result;
};

RtfText RtfReader::read() {
    // Reading stops when the document's outermost group closes; bytes after it are ignored. Raw CR
    // and LF are line breaks of the file, not of the text.
    while (m_at < m_rtf.size()) {
        const char c = m_rtf[m_at];
        if (c == '{') {
            ++m_at;
            openGroup();
        } else if (c == '}') {
            ++m_at;
            if (!closeGroup()) {
                break;
            }
        } else if (c == '\\') {
            ++m_at;
            control();
        } else {
            ++m_at;
            if (c != '\r' && c != '\n') {
                text(c);
            }
        }
    }
    finish();
    return std::move(m_result);
}

// Past kMaxDepth, groups are only counted. Formats inside them then change the deepest kept state
// and are not undone when they close.
void RtfReader::openGroup() {
    m_skipCharacters = 0;
    if (m_stack.size() >= kMaxDepth) {
        ++m_flattened;
        return;
    }
    m_stack.push_back(m_stack.back());
}

// Example: "{\rtf1 Hi}". The '{' makes the stack two entries, and the '}' pops back to one and
// returns false, which ends read().
bool RtfReader::closeGroup() {
    m_skipCharacters = 0;
    if (m_flattened > 0) {
        --m_flattened;
        return true;
    }
    if (m_stack.size() <= 1) {
        return false;  // a '}' with no group open: nothing of the document follows
    }
    m_stack.pop_back();
    return m_stack.size() > 1;
}

// A backslash followed by a non-letter is a control symbol. Otherwise at most 32 letters form the
// word, and further letters are read as text. An optional '-' and digits form the parameter, and
// one following space is its delimiter.
void RtfReader::control() {
    if (m_at >= m_rtf.size()) {
        return;
    }
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!isLetter(m_rtf[m_at])) {
        controlSymbol(m_rtf[m_at++]);
        return;
    }
    const std::size_t start = m_at;
    while (m_at < m_rtf.size() && isLetter(m_rtf[m_at]) && m_at - start < 32) {
        ++m_at;
    }
    const std::string_view word = m_rtf.substr(start, m_at - start);
    std::optional<int> parameter;
    const bool negative = m_at < m_rtf.size() && m_rtf[m_at] == '-';
    std::size_t digits = m_at + (negative ? 1 : 0);
    long long value = 0;
    while (digits < m_rtf.size() && m_rtf[digits] >= '0' && m_rtf[digits] <= '9') {
        // The value is capped at 1000000000, so a long digit string cannot overflow. Example:
        // \fs99999999999 gives fs 1000000000.
        value = std::min<long long>(value * 10 + (m_rtf[digits] - '0'), 1000000000);
        ++digits;
    }
    // A '-' with no digit after it is not consumed and leaves the word without a parameter.
    if (digits > m_at + (negative ? 1 : 0)) {
        parameter = static_cast<int>(negative ? -value : value);
        m_at = digits;
    }
    if (m_at < m_rtf.size() && m_rtf[m_at] == ' ') {
        ++m_at;
    }
    controlWord(word, parameter);
}

// \'hh: a byte in the code page of the text's font.
void RtfReader::hexByte() {
    // Returns -1 for anything that is not a hex digit.
    const auto hex = [](char c) {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    };
    const int high = m_at < m_rtf.size() ? hex(m_rtf[m_at]) : -1;
    const int low = m_at + 1 < m_rtf.size() ? hex(m_rtf[m_at + 1]) : -1;
    // Both digits are needed. Otherwise nothing is consumed, and what follows is read as text.
    if (high >= 0 && low >= 0) {
        m_at += 2;
        byte(static_cast<unsigned char>(high * 16 + low));
    }
}

void RtfReader::controlSymbol(char symbol) {
    if (symbol == '\'') {
        hexByte();
        return;
    }
    if (m_skipCharacters > 0) {
        --m_skipCharacters;
        return;
    }
    switch (symbol) {
        // \* marks the group as skipped, so unknown destinations drop out with their content.
        case '*':
            state().destination = Destination::Skip;
            break;
        case '~':
            character(u'\u00A0');
            break;
        case '_':
            character(u'\u2011');
            break;
        case '\\':
        case '{':
        case '}':
            // Escaped braces and backslash go through text(), so they follow the destination like
            // any other text.
            text(symbol);
            break;
        // A backslash before a line break ends a paragraph, as \par does.
        case '\r':
        case '\n':
            endParagraph();
            break;
        default:
            break;  // \- (optional hyphen), \: and the rest draw nothing
    }
}

void RtfReader::controlWord(std::string_view word, std::optional<int> parameter) {
    for (const auto& part : kDropped) {
        if (part.word == word) {
            drop(part.what);
        }
    }
    if (word == "bin" && parameter && *parameter > 0) {
        // Raw bytes (of a picture) that may hold braces and backslashes of no meaning.
        m_at += std::min(static_cast<std::size_t>(*parameter), m_rtf.size() - m_at);
        return;
    }
    if (word == "u" && parameter) {
        character(static_cast<char16_t>(*parameter < 0 ? *parameter + 65536 : *parameter));
        m_skipCharacters = state().unicodeSkip;
        return;
    }
    if (m_skipCharacters > 0) {
        --m_skipCharacters;
        return;
    }
    if (destinationWord(word)) {
        return;
    }
    // A word without a parameter counts as 1, so \b alone turns bold on.
    const int value = parameter.value_or(1);
    if (state().destination == Destination::FontTable ||
        state().destination == Destination::ColorTable) {
        // Inside the font and colour tables every word ends here, so \fN there starts an entry
        // instead of changing the current font.
        tableWord(word, value);
        return;
    }
    // In a skipped group formatting words change nothing.
    if (state().destination == Destination::Skip || characterFormat(word, parameter) ||
        paragraphFormat(word)) {
        return;
    }
    documentWord(word, value);
}

void RtfReader::documentWord(std::string_view word, int value) {
    if (word == "ansicpg") {
        m_codePage = value;
    } else if (word == "deff") {
        m_defaultFont = value;
    } else if (word == "uc") {
        state().unicodeSkip = std::max(0, value);
    } else if (word == "par") {
        endParagraph();
    } else {
        for (const auto& named : kNamedCharacters) {
            if (named.word == word) {
                character(named.character);
            }
        }
    }
}

// The destination belongs to the current group, so it holds for nested groups and ends with the
// group's '}'.
bool RtfReader::destinationWord(std::string_view word) {
    if (word == "fonttbl") {
        state().destination = Destination::FontTable;
    } else if (word == "colortbl") {
        state().destination = Destination::ColorTable;
    } else if (listed(kSkipped, word)) {
        state().destination = Destination::Skip;
    } else {
        return false;
    }
    return true;
}

bool RtfReader::characterFormat(std::string_view word, std::optional<int> parameter) {
    auto& s = state();
    // \b0, \i0 and similar turn the format off; any other parameter, or none, turns it on.
    const bool on = parameter.value_or(1) != 0;
    if (word == "plain") {
        const auto keep = s;
        s = GroupState{};
        s.destination = keep.destination;
        s.unicodeSkip = keep.unicodeSkip;
        s.align = keep.align;
        s.rightToLeft = keep.rightToLeft;
    } else if (word == "b") {
        s.bold = on;
    } else if (word == "i") {
        s.italic = on;
    } else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw" ||
               word == "uldash") {
        s.underline = on;
    } else if (word == "ulnone") {
        s.underline = false;
    } else if (word == "strike" || word == "striked") {
        s.strikeOut = on;
    } else if (word == "v") {
        s.hidden = on;
    } else if (word == "fs") {
        // A missing or non-positive size falls back to 24 half-points.
        s.halfPoints = parameter && *parameter > 0 ? *parameter : 24;
    } else if (word == "f") {
        s.font = parameter.value_or(0);
    } else if (word == "cf") {
        s.color = parameter.value_or(0);
    } else {
        return false;
    }
    return true;
}

// Parameters are ignored here, and \pard clears both alignment and direction.
bool RtfReader::paragraphFormat(std::string_view word) {
    auto& s = state();
    if (word == "pard") {
        s.align.reset();
        s.rightToLeft = false;
    } else if (word == "ql") {
        s.align = HorizontalAlign::Left;
    } else if (word == "qr") {
        s.align = HorizontalAlign::Right;
    } else if (word == "qc") {
        s.align = HorizontalAlign::Center;
    } else if (word == "qj") {
        s.align = HorizontalAlign::Block;
    } else if (word == "rtlpar") {
        s.rightToLeft = true;
    } else if (word == "ltrpar") {
        s.rightToLeft = false;
    } else {
        return false;
    }
    return true;
}

// Font table: \fN starts an entry, \fcharsetN gives its code page, its text up to ';' its name.
// Colour table: \redN \greenN \blueN, each entry ended by ';' (an empty one is "auto").
bool RtfReader::tableWord(std::string_view word, int value) {
    // Channels are clamped, so \red300 gives 255.
    const auto channel = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
    if (state().destination == Destination::FontTable) {
        if (word == "f") {
            m_fonts.push_back({value, {}, 0});
        } else if (word == "fcharset" && !m_fonts.empty()) {
            m_fonts.back().codePage = codePageOfCharset(value);
        }
    } else if (word == "red") {
        m_pendingColor.red = channel;
        m_pendingColorSet = true;
    } else if (word == "green") {
        m_pendingColor.green = channel;
        m_pendingColorSet = true;
    } else if (word == "blue") {
        m_pendingColor.blue = channel;
        m_pendingColorSet = true;
    }
    return true;
}

void RtfReader::text(char c) {
    if (m_skipCharacters > 0) {
        --m_skipCharacters;
        return;
    }
    const auto destination = state().destination;
    if (destination == Destination::FontTable) {
        // A raw byte enters the font name as its own value; \'hh bytes go through byte() and its
        // code page.
        if (c != ';' && !m_fonts.empty()) {
            m_fonts.back().name += static_cast<char16_t>(static_cast<unsigned char>(c));
        }
        return;
    }
    if (destination == Destination::ColorTable) {
        // Example: "{\colortbl;\red255\green0\blue0;}" gives [auto, (255,0,0)], so \cf1 is red and
        // \cf0 keeps the base colour.
        if (c == ';') {
            m_colors.push_back(m_pendingColorSet ? std::optional(m_pendingColor) : std::nullopt);
            m_pendingColor = {};
            m_pendingColorSet = false;
        }
        return;
    }
    // Bytes from 0x80 upward map through the code page; lower ones are taken as they are.
    if (static_cast<unsigned char>(c) >= 0x80) {
        byte(static_cast<unsigned char>(c));
    } else {
        character(static_cast<char16_t>(c));
    }
}

void RtfReader::byte(unsigned char value) {
    if (m_skipCharacters > 0) {
        --m_skipCharacters;
        return;
    }
    // A \'hh below 0x80 is read as text, so \'3b closes a table entry just as ';' does.
    if (value < 0x80) {
        text(static_cast<char>(value));
        return;
    }
    const auto* font = fontEntry(state().font);
    // The current font's own code page wins; otherwise the document's applies.
    const int codePage = font && font->codePage != 0 ? font->codePage : m_codePage;
    // Code pages without a table are noted once, and only for document text.
    if (codePage != 1252 && codePage != 1256 && state().destination == Destination::Text) {
        drop("its characters of code page " + std::to_string(codePage) +
             " are read as code page 1252");
    }
    const auto& table = codePage == 1256 ? kWindows1256 : kWindows1252;
    const char16_t c = table[value - 0x80];
    // In the font table the decoded character joins the entry's name rather than the text.
    if (state().destination == Destination::FontTable && !m_fonts.empty()) {
        m_fonts.back().name += c;
    } else {
        character(c);
    }
}

void RtfReader::character(char16_t c) {
    const auto& s = state();
    // Hidden text (\v) and anything outside the Text destination add nothing.
    if (s.destination != Destination::Text || s.hidden) {
        return;
    }
    auto& result = m_result;
    const std::size_t at = result.text.size();
    result.text += c;
    const FontSpec font = currentFont();
    // A character extends the last run when the font is equal and the run ends right here.
    // Example: "ab" in one font gives one run {0, 2}, and a bold "c" after it starts {2, 1}.
    if (!result.runs.empty() && result.runs.back().font == font &&
        result.runs.back().start + result.runs.back().length == at) {
        ++result.runs.back().length;
    } else {
        result.runs.push_back({at, 1, font});
    }
}

void RtfReader::endParagraph() {
    // The first paragraph to end sets the result's alignment even when its text is hidden, since
    // the flag is set before character() drops anything.
    if (state().destination != Destination::Text) {
        return;
    }
    if (!m_firstParagraphEnded) {
        m_firstParagraphEnded = true;
        m_result.align = state().align;
        m_result.rightToLeft = state().rightToLeft;
    }
    character(u'\n');
}

const FontEntry* RtfReader::fontEntry(int number) const {
    // A negative number means the \deff font. The first entry with the number wins. nullptr leaves
    // the document's code page and the base family in force.
    const int wanted = number < 0 ? m_defaultFont : number;
    for (const auto& font : m_fonts) {
        if (font.number == wanted) {
            return &font;
        }
    }
    return nullptr;
}

FontSpec RtfReader::currentFont() const {
    const auto& s = m_stack.back();
    FontSpec font = m_base;
    if (const auto* entry = fontEntry(s.font)) {
        auto name = std::u16string_view(entry->name);
        // The name is trimmed of surrounding spaces, and an empty name keeps the base family.
        while (!name.empty() && name.front() == u' ') {
            name.remove_prefix(1);
        }
        while (!name.empty() && name.back() == u' ') {
            name.remove_suffix(1);
        }
        if (!name.empty()) {
            font.family = std::u16string(name);
        }
    }
    // Half-points to pixels at 96 per inch: \fs21 is 10.5 pt, or 14 pixels.
    font.pixelHeight = s.halfPoints / 2.0 * 96 / 72;
    font.bold = s.bold;
    font.italic = s.italic;
    font.underline = s.underline;
    font.strikeOut = s.strikeOut;
    if (s.color > 0 && static_cast<std::size_t>(s.color) < m_colors.size() &&
        m_colors[static_cast<std::size_t>(s.color)]) {
        font.color = *m_colors[static_cast<std::size_t>(s.color)];
    }
    return font;
}

void RtfReader::drop(std::string_view what) {
    auto& dropped = m_result.dropped;
    // Each message is kept once, in the order first met.
    if (std::find(dropped.begin(), dropped.end(), what) == dropped.end()) {
        dropped.emplace_back(what);
    }
}

// A last paragraph mark ends the text rather than adding an empty line under it.
void RtfReader::finish() {
    // Without any paragraph end, alignment and direction come from whichever state is innermost
    // where reading stopped.
    if (!m_firstParagraphEnded) {
        m_result.align = state().align;
        m_result.rightToLeft = state().rightToLeft;
    }
    auto& text = m_result.text;
    // Example: the text "Hi\n" in one run {0, 3} becomes "Hi". The run's start 0 lies inside the
    // text, so it stays and is cut to length 2; runs starting past the end are removed.
    while (!text.empty() && text.back() == u'\n') {
        text.pop_back();
    }
    auto& runs = m_result.runs;
    while (!runs.empty() && runs.back().start >= text.size()) {
        runs.pop_back();
    }
    if (!runs.empty()) {
        runs.back().length = text.size() - runs.back().start;
    }
}

}  // namespace

RtfText readRtf(std::string_view rtf, const FontSpec& base) {
    // One reader per call, with its state starting fresh each time.
    return RtfReader(rtf, base).read();
}

std::string rtfFromPropData(std::u16string_view hex) {
    const auto bytes = bytesFromHex(hex);
    const auto start = bytes.find("{\\rtf");
    // Bytes before the first "{\rtf" are left out. Without one the result is empty, which reads as
    // empty text.
    return start == std::string::npos ? std::string() : bytes.substr(start);
}

}  // namespace tarn::engine
