// Paths given in Windows form ("C:\Tarn6\A1", or a folder joined with "\raz.dat") reach the
// Linux file system through the Wine prefix in which the user's Windows programs keep their drives.
#pragma once

#include <filesystem>
#include <string_view>

namespace tarn::platform {

// Maps a whole joined path to the native file system. On Linux every backslash becomes a slash,
// and a leading drive letter "X:" is looked up as "$WINEPREFIX/dosdevices/x:" (else
// "~/.wine/dosdevices/x:"). Paths without a drive letter keep their form. On Windows the path
// is used as given.
std::filesystem::path toNativePath(std::u16string_view path);
std::filesystem::path toNativePath(std::string_view utf8Path);

}  // namespace tarn::platform
