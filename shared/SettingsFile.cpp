// The settings file on disk: decoding, the interval rule and the safe replacement on write.
#include "shared/SettingsFile.h"

#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/FileReplacement.h"
#include "platform/TextCodec.h"

namespace tarn {
namespace {

// Pairs of bytes become 16-bit units with no surrogate checks, and an odd final byte is dropped.
// In little-endian order, bytes 41 00 give u'A'.
std::u16string decodeUtf16(std::string_view bytes, bool bigEndian) {
    std::u16string out;
    out.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        out.push_back(static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a));
    }
    return out;
}

// The byte-order mark picks the decoding and is removed from the text. Without a mark, the bytes
// go through ansiToUtf16.
std::u16string decodeSettingsText(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        return platform::utf8ToUtf16(bytes.substr(3));
    }
    if (bytes.starts_with("\xFF\xFE")) {
        return decodeUtf16(bytes.substr(2), false);
    }
    if (bytes.starts_with("\xFE\xFF")) {
        return decodeUtf16(bytes.substr(2), true);
    }
    return platform::ansiToUtf16(bytes);
}

// Lines as a string list reads them: a final line break does not start another line.
std::vector<std::u16string> splitLines(std::u16string_view text) {
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n') {
            continue;
        }
        lines.emplace_back(text.substr(start, i - start));
        // CR LF counts as one break, and a lone CR or LF ends a line on its own. "a\r\nb\n" gives
        // {"a","b"}, and "a\n\nb" gives {"a","","b"}.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            ++i;
        }
        start = i + 1;
    }
    // Text after the last break becomes the final line, so empty text gives no lines at all.
    if (start < text.size()) {
        lines.emplace_back(text.substr(start));
    }
    return lines;
}

[[noreturn]] void throwFileError(std::error_code error, const std::filesystem::path& file,
                                 const char* what) {
    throw std::system_error(error, std::string(what) + " the settings file " + file.string());
}

[[noreturn]] void throwFileError(int error, const std::filesystem::path& file, const char* what) {
    throwFileError(std::error_code(error, std::generic_category()), file, what);
}

}  // namespace

std::optional<std::vector<std::u16string>> readSettingsLines(const std::filesystem::path& file) {
    std::error_code ec;
    // The error code is not checked, so a file whose existence cannot be determined is treated as
    // missing, and loadSettings falls back to its defaults.
    if (!std::filesystem::exists(file, ec)) {
        return std::nullopt;
    }
    if (std::filesystem::is_directory(file, ec)) {
        throwFileError(EISDIR, file, "cannot read");
    }
    std::ifstream in(file, std::ios::binary);
    // errno can be zero when the stream fails without a system error, so EIO is reported instead.
    if (!in) {
        throwFileError(errno ? errno : EIO, file, "cannot read");
    }
    std::string bytes;
    try {
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::exception&) {
        // The stream's own message names neither the file nor the cause.
        throwFileError(errno ? errno : EIO, file, "cannot read");
    }
    // The istreambuf_iterator copy stops quietly at a read error, so bad() is the only sign that
    // the bytes are incomplete.
    if (in.bad()) {
        throwFileError(EIO, file, "cannot read");
    }
    return settingsLinesFromBytes(bytes);
}

std::vector<std::u16string> settingsLinesFromBytes(std::string_view bytes) {
    return splitLines(decodeSettingsText(bytes));
}

// Accepts leading spaces, one sign, an optional '$' for hexadecimal, then digits only. " -$1F"
// gives -31, while "12 " and "" give nothing.
std::optional<std::int32_t> parseWholeNumber(std::u16string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == u' ') {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i++] == u'-';
    }
    const bool hex = i < text.size() && text[i] == u'$';
    if (hex) {
        ++i;
    }
    if (i == text.size()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i];
        int digit;
        if (c >= u'0' && c <= u'9') {
            digit = c - u'0';
        } else if (hex && (c | 0x20) >= u'a' && (c | 0x20) <= u'f') {
            digit = (c | 0x20) - u'a' + 10;
        } else {
            return std::nullopt;
        }
        value = value * (hex ? 16 : 10) + digit;
        // Stopping above 2^31 keeps the 64-bit value from overflowing on long digit strings while
        // still admitting 2147483648 for "-2147483648".
        if (value > 0x80000000LL) {
            return std::nullopt;
        }
    }
    if (negative) {
        value = -value;
    }
    // The magnitude 2147483648 passes the loop but fits only when negative, so "2147483648" is
    // rejected here.
    if (value > INT32_MAX || value < INT32_MIN) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

// Text that does not parse gives 1, and zero or negative values are raised to 1. "abc" gives 1,
// "-5" gives 1, and "15" gives 15.
std::int32_t intervalFromText(std::u16string_view text) {
    const std::int32_t value = parseWholeNumber(text).value_or(1);
    return value < 1 ? 1 : value;
}

BackupSettings loadSettings(const std::filesystem::path& file, const BackupSettings& defaults) {
    const auto lines = readSettingsLines(file);
    // With fewer than five lines the whole file is ignored, not just the missing fields. Lines
    // after the fifth are ignored.
    if (!lines || lines->size() < kSettingsLineCount) {
        return defaults;
    }
    return {(*lines)[0], (*lines)[1], (*lines)[2], (*lines)[3], intervalFromText((*lines)[4])};
}

void writeSettingsLines(const std::filesystem::path& file,
                        const std::vector<std::u16string>& lines) {
    std::u16string text;
    for (const auto& line : lines) {
        // Every line, the last included, ends in CR LF; splitLines reads this back without an
        // extra empty line.
        text += line + u"\r\n";
    }
    // The file is written in the ANSI code page with no byte-order mark, so reading it back takes
    // the ansiToUtf16 path.
    const std::string bytes = platform::utf16ToAnsi(text);
    const auto failure = platform::replaceFileContents(file, bytes);
    if (failure.error) {
        throwFileError(
            failure.error, file,
            failure.step == platform::ReplacementStep::write ? "cannot write" : "cannot replace");
    }
}

// Takes 64 bits so that any 32-bit value, and anything wider, clamps into the panel range instead
// of wrapping.
std::int32_t clampPanelInterval(std::int64_t minutes) {
    if (minutes < kPanelIntervalMinimum) {
        return kPanelIntervalMinimum;
    }
    if (minutes > kPanelIntervalMaximum) {
        return kPanelIntervalMaximum;
    }
    return static_cast<std::int32_t>(minutes);
}

std::int32_t panelIntervalFromText(std::u16string_view text) {
    const auto value = parseWholeNumber(text);
    return value ? clampPanelInterval(*value) : kPanelIntervalMinimum;
}

BackupSettings loadPanelSettings(const std::filesystem::path& file) {
    BackupSettings fields = loadSettings(file, panelDefaultSettings());
    // loadSettings has already raised the interval to at least 1. This step narrows it, and the
    // default of 60, to the panel's range.
    fields.intervalMinutes = clampPanelInterval(fields.intervalMinutes);
    return fields;
}

BackupSettings savePanelSettings(const std::filesystem::path& file, const BackupSettings& fields) {
    const std::u16string interval =
        platform::utf8ToUtf16(std::to_string(static_cast<long>(fields.intervalMinutes)));
    writeSettingsLines(file, {fields.tempCopyFolder, fields.dataFolder, fields.archiveFolder,
                              fields.ledgerName, interval});
    // Reading the file back hands the caller the values as a later load will see them, for example
    // with an out-of-range interval already clamped.
    return loadPanelSettings(file);
}

}  // namespace tarn
