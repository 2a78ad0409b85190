// Reading and writing the settings file "setup.txt": five lines beside the program.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/BackupSettings.h"

namespace tarn {

// The lines of a settings file, or nullopt when it does not exist. A UTF-8 or UTF-16 byte-order
// mark selects that encoding, otherwise the narrow code page; lines end at CR LF, CR or LF.
// Throws std::system_error naming the file when it exists but cannot be read.
std::optional<std::vector<std::u16string>> readSettingsLines(const std::filesystem::path& file);

// The lines of a settings file's bytes, decoded as readSettingsLines decodes them.
std::vector<std::u16string> settingsLinesFromBytes(std::string_view bytes);

// The interval rule of line 5: a whole number gives its value, anything else 1; below 1 gives 1.
std::int32_t intervalFromText(std::u16string_view text);

// The whole-number reading with a default (blanks before the number allowed, nothing after it).
std::optional<std::int32_t> parseWholeNumber(std::u16string_view text);

// The settings in `file` over `defaults`; a missing file or fewer than five lines leaves the
// defaults as a whole. Texts are taken as they stand (nothing trimmed).
BackupSettings loadSettings(const std::filesystem::path& file, const BackupSettings& defaults);

// Writes the five lines, each ended by CR LF, in the narrow code page without a byte-order mark.
// The file is replaced through a temporary file beside it, so a failed write keeps the old one.
// Throws std::system_error naming the file on failure.
void writeSettingsLines(const std::filesystem::path& file,
                        const std::vector<std::u16string>& lines);

// The panel's interval field: 10 to 1000000 minutes; a value outside goes to the nearer bound.
inline constexpr std::int32_t kPanelIntervalMinimum = 10;
inline constexpr std::int32_t kPanelIntervalMaximum = 1000000;
std::int32_t clampPanelInterval(std::int64_t minutes);
// A text in the interval field that is not a whole number reads as the minimum.
std::int32_t panelIntervalFromText(std::u16string_view text);

// LoadSettings of the panel: the panel's defaults, then the file's five lines when it has them,
// with the interval brought into the interval field's range.
BackupSettings loadPanelSettings(const std::filesystem::path& file);
// SaveSettings of the panel: writes the five values ("%ld" for the interval), then loads them
// back, so the fields show what was written.
BackupSettings savePanelSettings(const std::filesystem::path& file, const BackupSettings& fields);

}  // namespace tarn
