// The five values of the settings file, in line order, and the defaults of each program.
#pragma once

#include <cstdint>
#include <string>

namespace tarn {

struct BackupSettings {
    std::u16string tempCopyFolder;
    std::u16string dataFolder;
    std::u16string archiveFolder;
    std::u16string ledgerName;
    std::int32_t intervalMinutes = 1;

    bool operator==(const BackupSettings&) const = default;
};

inline constexpr char16_t kSettingsFileName[] = u"setup.txt";
inline constexpr int kSettingsLineCount = 5;

// The service's defaults: one tick a minute.
BackupSettings serviceDefaultSettings();
// The panel's defaults: the same folders, 60 minutes.
BackupSettings panelDefaultSettings();

}  // namespace tarn
